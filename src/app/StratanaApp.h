#pragma once

#include <QApplication>
#include <QStringList>
#include <optional>
#include <string>

// Loads Qt's German texts (standard buttons, shortcut names) into the application.
void InstallGermanTranslations(QCoreApplication& application);

// The program's font: the Arial-metric "Liberation Sans" at 9 pt, in which the default
// column widths of the lists fit their headers.
void ApplyProgramFont(QApplication& application);

// The value of "--db-dir DIR" (or "--db-dir=DIR"), if given.
std::optional<std::string> DatabaseDirectoryOption(const QStringList& arguments);

// The program's application object: an exception that escapes an event handler (a full
// memory, a file that fails in an unexpected way) is shown as a message and abandons only
// the action it interrupted, instead of ending the program with the work of the session.
class StratanaApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};

// "Ein unerwarteter Fehler ist aufgetreten: ..." for the text of an exception.
std::string UnexpectedFailureText(const std::string& what);

// The program: one instance per user, the document with its working copy, the main window.
// Returns the process's exit code.
class CStratanaApp {
public:
    explicit CStratanaApp(QApplication& application);
    int Run();

private:
    QApplication& application_;
};
