#include "app/StratanaApp.h"

#include <clocale>

int main(int argc, char* argv[]) {
    StratanaApplication application(argc, argv);
    // Qt adopts the user's locale for the C library; every number text of the program is
    // formatted with "." and localised afterwards, so printf must keep the "C" rules.
    std::setlocale(LC_NUMERIC, "C");
    return CStratanaApp(application).Run();
}
