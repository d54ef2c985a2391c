#include "app/StratanaApp.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    return CStratanaApp(application).Run();
}
