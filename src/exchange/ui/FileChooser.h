#pragma once

#include <QString>
#include <QStringList>

class QFileDialog;

// Every file dialog of the program asks through here, so that tests can script the file a
// user would choose: a scripted choice is taken by the next dialog, which is then not shown.
namespace file_chooser {

// Runs the dialog (or takes the scripted choice) and returns the chosen file; empty when the
// dialog was cancelled.
QString Choose(QFileDialog& dialog);

// The same for a dialog that takes several files.
QStringList ChooseFiles(QFileDialog& dialog);

// The next dialog returns `path` without being shown; an empty path cancels it.
void SetNextChoice(const QString& path);
// The next dialog of several files returns `paths` without being shown.
void SetNextChoices(const QStringList& paths);
// Whether a scripted choice is still waiting for its dialog.
bool HasNextChoice();

} // namespace file_chooser
