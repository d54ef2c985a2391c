/*
 * Implements the FrameTest fixture and sets up one application object for the whole test program.
 * SetUp gives each test its own settings directory and a fresh initial database. Start builds the
 * document on that directory with the recording prompter, and builds the main frame only if the
 * document started. Crash and Restart end the run in their own way and then call Start, so frame
 * and doc are rebuilt through it.
 */
#include "UiFixture.h"

#include "ModalDriver.h"

#include "app/StratanaApp.h"
#include "persistence/InitialDatabase.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/WorkingCopy.h"

#include <QApplication>
#include <QSettings>
#include <clocale>

namespace {

// One application object for the whole test program, with the program's names and Qt's
// German texts.
class ApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // argc and argv are static because a QApplication must be able to refer to them for as
        // long as it lives.
        static int argc = 1;
        static char name[] = "tests_ui";
        static char* argv[] = {name, nullptr};
        // Widget tests never need a display.
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application_ = std::make_unique<StratanaApplication>(argc, argv);
        std::setlocale(LC_NUMERIC, "C"); // as the program does after creating its application
        QCoreApplication::setOrganizationName(QStringLiteral("Stratana"));
        QCoreApplication::setApplicationName(QStringLiteral("Stratana"));
        InstallGermanTranslations(*application_);
        ApplyProgramFont(*application_);
    }
    void TearDown() override { application_.reset(); }

private:
    std::unique_ptr<QApplication> application_;
};

// Registering during static initialization makes gtest run SetUp before the first test; gtest
// takes ownership of the environment.
[[maybe_unused]] const auto* const environment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

} // namespace

void FrameTest::SetUp() {
    // Both settings formats point at the per-test directory, so values a test writes, such as the
    // last selection, reach neither the user's settings nor the next test.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(settingsDir.Path()));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromStdString(settingsDir.Path()));
    std::string error;
    ASSERT_TRUE(CreateInitialDatabase(DatabasePath(dbDir.Path()), error)) << error;
}

void FrameTest::TearDown() {
    // Every dialog handler the test registered must have run; a leftover count fails the test. The
    // frame is destroyed before the document it was built on.
    EXPECT_EQ(StopWaitingForModals(), 0) << "a window the test waited for never appeared";
    frame.reset();
    doc.reset();
}

bool FrameTest::Start() {
    // Drops any old frame before its document is replaced.
    frame.reset();
    doc = std::make_unique<CStratanaDoc>(prompter);
    if (doc->Start(dbDir.Path()) != CStratanaDoc::StartResult::Ok)
        return false;
    frame = std::make_unique<CMainFrame>(*doc);
    frame->ShowFirstTime();
    return true;
}

void FrameTest::Crash() {
    frame.reset();
    doc.reset();
    ASSERT_TRUE(Start());
}

bool FrameTest::Close() {
    // close() runs the close procedure, which may ask and may be cancelled; HasEnded reports the
    // outcome.
    frame->close();
    return frame->HasEnded();
}

void FrameTest::Restart() {
    ASSERT_TRUE(Close());
    frame.reset();
    doc.reset();
    ASSERT_TRUE(Start());
}

int FrameTest::SavedProjectCount() {
    // A separate silent prompter keeps this read from adding to the test's recorded messages.
    RecordingPrompter quiet;
    CDb reader(quiet);
    if (!reader.OpenReadOnly(DatabasePath(dbDir.Path())))
        return -1;
    return static_cast<int>(ListProjects(reader).size());
}
