/*
 * Holds at most one scripted single-file choice and one scripted list in file-local state. Each is
 * taken by the first matching call and then cleared; otherwise the dialog runs modally.
 */
#include "exchange/ui/FileChooser.h"

#include <QFileDialog>
#include <optional>

namespace {
std::optional<QString> nextChoice;
std::optional<QStringList> nextChoices;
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
    // value(0) gives an empty string when nothing was selected.
    return dialog.selectedFiles().value(0);
}

QStringList ChooseFiles(QFileDialog& dialog) {
    if (nextChoices) {
        const QStringList paths = *nextChoices;
        nextChoices.reset();
        return paths;
    }
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

void SetNextChoices(const QStringList& paths) {
    nextChoices = paths;
}

void SetNextChoice(const QString& path) {
    nextChoice = path;
}

bool HasNextChoice() {
    return nextChoice.has_value() || nextChoices.has_value();
}

} // namespace file_chooser
