#include "exchange/ui/FileChooser.h"

#include <QFileDialog>
#include <optional>

namespace {
std::optional<QString> nextChoice;
} // namespace

namespace file_chooser {

QString Choose(QFileDialog& dialog) {
    if (nextChoice) {
        const QString path = *nextChoice;
        nextChoice.reset();
        return path;
    }
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

void SetNextChoice(const QString& path) {
    nextChoice = path;
}

bool HasNextChoice() {
    return nextChoice.has_value();
}

} // namespace file_chooser
