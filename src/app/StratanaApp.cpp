/*
 * Starts and runs the program. Helpers install Qt's German texts and the program font, and read
 * the database directory option. Run takes the single-instance lock or wakes the running instance.
 * It then starts the document with its working copy and shows the main window before entering the
 * event loop. StratanaApplication::notify turns a std::exception that escapes event handling into
 * an error message.
 */
#include "app/StratanaApp.h"

#include "app/MainFrame.h"
#include "app/MessageBoxPrompter.h"
#include "app/SingleInstance.h"
#include "app/StratanaDoc.h"
#include "base/Files.h"
#include "base/Localise.h"
#include "persistence/DatabaseDirectory.h"
#include "reports/qt/ReportOutput.h"

#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>

void InstallGermanTranslations(QCoreApplication& application) {
    // The application owns the translator, so it lives as long as the texts are used; when loading
    // fails it is deleted at once.
    auto* translator = new QTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_de"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

void ApplyProgramFont(QApplication& application) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(9);
    application.setFont(font);
}

std::optional<std::string> DatabaseDirectoryOption(const QStringList& arguments) {
    std::optional<std::string> directory;
    // Index 0 is the program itself. A later option overrides an earlier one: "--db-dir a
    // --db-dir=b" yields "b".
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // A final "--db-dir" with no value after it is ignored. mid(9) skips the nine characters
        // of "--db-dir=".
        if (argument == QLatin1String("--db-dir") && i + 1 < arguments.size())
            directory = arguments[++i].toStdString();
        else if (argument.startsWith(QLatin1String("--db-dir=")))
            directory = argument.mid(9).toStdString();
    }
    return directory;
}

std::string UnexpectedFailureText(const std::string& what) {
    return "Ein unerwarteter Fehler ist aufgetreten:\n" + what +
           "\n\nDie Aktion wurde abgebrochen; die Arbeitskopie bleibt erhalten.";
}

bool StratanaApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        MessageBoxPrompter prompter;
        prompter.Show(UnexpectedFailureText(error.what()), MessageIcon::Error);
        // Only std::exception is caught, and the event then counts as not handled.
        return false;
    }
}

CStratanaApp::CStratanaApp(QApplication& application) : application_(application) {
    QCoreApplication::setOrganizationName(QStringLiteral("Stratana"));
    QCoreApplication::setApplicationName(QStringLiteral("Stratana"));
}

int CStratanaApp::Run() {
    InstallGermanTranslations(application_);
    ApplyProgramFont(application_);
    // Printed numbers carry the user's decimal separator.
    SetDecimalSeparator(SystemDecimalSeparator());

    // A second start only brings the running program to the front.
    SingleInstance instance;
    // A second start ends with 0 whether or not the running instance could be reached.
    if (!instance.Acquire()) {
        instance.ActivateRunning();
        return 0;
    }

    MessageBoxPrompter prompter;
    const auto option = DatabaseDirectoryOption(QCoreApplication::arguments());
    // An explicit option skips the directory resolution and its prompts.
    const std::string directory =
        option ? *option : ResolveDatabaseDirectory(ExecutableDirectory(), prompter);

    CStratanaDoc doc(prompter);
    // This value is only read if Start returns normally, which overwrites it.
    CStratanaDoc::StartResult started = CStratanaDoc::StartResult::OpenFailed;
    try {
        started = doc.Start(directory);
    } catch (const std::exception& error) {
        prompter.Show(UnexpectedFailureText(error.what()), MessageIcon::Error);
        // A working copy made by this start holds nothing new; a left-over stays.
        doc.EndUnchanged();
        return 1;
    }
    switch (started) {
    case CStratanaDoc::StartResult::Ok:
        break;
    case CStratanaDoc::StartResult::NoWorkingCopy:
        return 0;
    case CStratanaDoc::StartResult::OpenFailed:
        return 1;
    }

    CMainFrame frame(doc);
    // Until the frame exists, messages have no parent window.
    prompter.SetParent(&frame);
    QObject::connect(&instance, &SingleInstance::activationRequested, &frame,
                     &CMainFrame::BringToFront);
    frame.ShowFirstTime();
    // instance, doc and frame are locals of Run, so they outlive the event loop.
    return application_.exec();
}
