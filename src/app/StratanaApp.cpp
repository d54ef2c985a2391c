#include "app/StratanaApp.h"

#include "app/MainFrame.h"
#include "app/MessageBoxPrompter.h"
#include "app/SingleInstance.h"
#include "app/StratanaDoc.h"
#include "base/Files.h"
#include "persistence/DatabaseDirectory.h"

#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>

void InstallGermanTranslations(QCoreApplication& application) {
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
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--db-dir") && i + 1 < arguments.size())
            directory = arguments[++i].toStdString();
        else if (argument.startsWith(QLatin1String("--db-dir=")))
            directory = argument.mid(9).toStdString();
    }
    return directory;
}

CStratanaApp::CStratanaApp(QApplication& application) : application_(application) {
    QCoreApplication::setOrganizationName(QStringLiteral("Stratana"));
    QCoreApplication::setApplicationName(QStringLiteral("Stratana"));
}

int CStratanaApp::Run() {
    InstallGermanTranslations(application_);
    ApplyProgramFont(application_);

    // A second start only brings the running program to the front.
    SingleInstance instance;
    if (!instance.Acquire()) {
        instance.ActivateRunning();
        return 0;
    }

    MessageBoxPrompter prompter;
    const auto option = DatabaseDirectoryOption(QCoreApplication::arguments());
    const std::string directory =
        option ? *option : ResolveDatabaseDirectory(ExecutableDirectory(), prompter);

    CStratanaDoc doc(prompter);
    switch (doc.Start(directory)) {
    case CStratanaDoc::StartResult::Ok:
        break;
    case CStratanaDoc::StartResult::NoWorkingCopy:
        return 0;
    case CStratanaDoc::StartResult::OpenFailed:
        return 1;
    }

    CMainFrame frame(doc);
    prompter.SetParent(&frame);
    QObject::connect(&instance, &SingleInstance::activationRequested, &frame,
                     &CMainFrame::BringToFront);
    frame.ShowFirstTime();
    return application_.exec();
}
