/*
 * Drives the program's start and close procedures through the FrameTest fixture. Each test checks
 * what the user is asked, which files remain in the database directory and what a save has
 * written. Start and Close return whether the program came up or ended. The scripted prompter
 * supplies the queued answers and records every message shown, so each test sets prompter.answers
 * before the step that asks. Parameterized suites run one scenario per possible answer, and
 * SavedProjectCount reads the database file rather than the working copy.
 */
#include "UiFixture.h"

#include "base/Files.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/WorkingCopy.h"

#include <QGroupBox>
#include <QLabel>
#include <QSettings>
#include <QTest>
#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

// The add is a gtest assertion, so a failure returns from this helper only and the calling test
// goes on with its own checks.
void AddNamedProject(CDb& db, const std::string& name) {
    CBaumassnahme project;
    project.Name = name;
    ASSERT_TRUE(AddProject(db, project));
}

} // namespace

// After a normal start on the initial database, the selection view shows an empty project list.
// Nothing is unsaved, nothing was asked, and a working copy exists beside the database.
TEST_F(FrameTest, FreshStartShowsTheSelectionView) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Stratana 2.6.45 - Auswahl"));
    EXPECT_EQ(frame->ViewKind(), CMainFrame::Selection);
    EXPECT_EQ(Find<QLabel>("idleText")->text(), QStringLiteral("Bereit"));
    EXPECT_EQ(view()->ProjectList()->topLevelItemCount(), 0);
    EXPECT_FALSE(db().IsModified());
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_TRUE(FileExists(WorkingCopyPath(DbDir())));

    // The project list's font serves as the normal font. Each group box must be bold and 1.3 times
    // its point size within 0.01, e.g. 13 points beside a 10-point list.
    const QFont normal = view()->ProjectList()->font();
    for (const auto& [name, title] :
         {std::pair{"groupProject", " Baumaßnahme "}, std::pair{"groupLot", " Bauleistung "},
          std::pair{"groupSheet", " Aufmaßblatt "}}) {
        auto* group = Find<QGroupBox>(name);
        EXPECT_EQ(group->title(), QString::fromUtf8(title));
        EXPECT_TRUE(group->font().bold());
        EXPECT_NEAR(group->font().pointSizeF(), normal.pointSizeF() * 1.3, 0.01);
        EXPECT_FALSE(normal.bold());
    }
}

// Runs once answering Yes and once answering No to the question that comes when the database file
// is missing.
class FirstStartTest : public FrameTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FirstStartTest, AsksBeforeCreatingTheDatabase) {
    const bool create = GetParam();
    // Removes the database that SetUp created, so Start meets a directory without one.
    ASSERT_TRUE(RemoveFile(DatabasePath(DbDir())));
    prompter.answers = {create ? MessageAnswer::Yes : MessageAnswer::No};
    EXPECT_EQ(Start(), create);
    ASSERT_FALSE(prompter.messages.empty());
    EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Question);
    EXPECT_THAT(prompter.messages[0].text, ::testing::HasSubstr(DbDir()));
    if (create) {
        EXPECT_EQ(prompter.messages.size(), 1u);
        EXPECT_TRUE(FileExists(DatabasePath(DbDir())));
    } else {
        // On No, the question is followed by exactly one error naming the missing database path,
        // and Start reports failure.
        EXPECT_THAT(prompter.Texts(),
                    ElementsAre(prompter.messages[0].text,
                                "Es konnte keine temporäre Datenbank angelegt werden!\n"
                                "Die Anwendung wird geschlossen !!!\n"
                                "Existiert " +
                                    DatabasePath(DbDir()) + "?"));
        EXPECT_FALSE(FileExists(DatabasePath(DbDir())));
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, FirstStartTest, ::testing::Bool());

TEST_F(FrameTest, NoDatabaseIsOfferedBesideABackup) {
    // Only old.mdb left, as after a failed save of an earlier version: it may hold the only
    // copy of the data, so the program offers no new database.
    ASSERT_TRUE(RenameFile(DatabasePath(DbDir()), BackupPath(DbDir())));
    // Start fails with only the error message; unlike a plain missing database, no creation
    // question comes first.
    EXPECT_FALSE(Start());
    EXPECT_THAT(prompter.Texts(),
                ElementsAre("Es konnte keine temporäre Datenbank angelegt werden!\n"
                            "Die Anwendung wird geschlossen !!!\n"
                            "Existiert " +
                            DatabasePath(DbDir()) + "?"));
    EXPECT_FALSE(FileExists(DatabasePath(DbDir())));
    // The backup must survive the failed start untouched.
    EXPECT_TRUE(FileExists(BackupPath(DbDir())));
}

// What each answer to "Änderungen speichern?" does with unsaved work.
struct CloseCase {
    const char* name;
    MessageAnswer answer;
    // Whether Close reports that the program ended; the working copy and the visible window remain
    // only when it did not.
    bool ends;
    // Projects expected in the database file afterwards: 1 only when the answer saved the one
    // project added.
    int savedProjects;
};

// Lets gtest print a case by its name in test names and failure output instead of its raw bytes.
void PrintTo(const CloseCase& c, std::ostream* out) {
    *out << c.name;
}

class CloseAnswerTest : public FrameTest, public ::testing::WithParamInterface<CloseCase> {};

// Each case adds one unsaved project, so Close must ask exactly one YesNoCancel question. With
// Cancel, the window stays visible and the working copy is kept.
TEST_P(CloseAnswerTest, SaveQuestionDecides) {
    const CloseCase& c = GetParam();
    ASSERT_TRUE(Start());
    AddNamedProject(db(), "ungesichert");
    prompter.answers = {c.answer};
    EXPECT_EQ(Close(), c.ends);
    ASSERT_THAT(prompter.Texts(), ElementsAre("Änderungen speichern?"));
    EXPECT_EQ(prompter.messages[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Question);
    EXPECT_EQ(FileExists(WorkingCopyPath(DbDir())), !c.ends);
    EXPECT_EQ(frame->isVisible(), !c.ends);
    EXPECT_EQ(SavedProjectCount(), c.savedProjects);
}

// The last argument names each instance after its case, e.g.
// Answers/CloseAnswerTest.SaveQuestionDecides/Cancel.
INSTANTIATE_TEST_SUITE_P(Answers, CloseAnswerTest,
                         ::testing::Values(CloseCase{"Yes", MessageAnswer::Yes, true, 1},
                                           CloseCase{"No", MessageAnswer::No, true, 0},
                                           CloseCase{"Cancel", MessageAnswer::Cancel, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without changes, Close asks nothing and still removes the working copy.
TEST_F(FrameTest, UnchangedWorkClosesWithoutQuestion) {
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Close());
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_FALSE(FileExists(WorkingCopyPath(DbDir())));
}

TEST_F(FrameTest, FailedSaveOnCloseKeepsTheProgramRunning) {
    ASSERT_TRUE(Start());
    AddNamedProject(db(), "einzige Kopie");
    // The working copy cannot be copied back: it is gone from under the store.
    ASSERT_TRUE(RenameFile(WorkingCopyPath(DbDir()), DbDir() + "/beiseite.mdb"));
    prompter.answers = {MessageAnswer::Yes};
    // With Yes but no file to copy back, Close reports that the program did not end, shows the
    // save error and keeps the work marked as modified.
    EXPECT_FALSE(Close());
    EXPECT_THAT(prompter.Texts(), ::testing::Contains("Die Datenbank konnte nicht gespeichert "
                                                      "werden!\n"));
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(db().IsModified());
    // Once the file is back, saving on close succeeds.
    ASSERT_TRUE(RenameFile(DbDir() + "/beiseite.mdb", WorkingCopyPath(DbDir())));
    ASSERT_TRUE(doc->Db().Open(WorkingCopyPath(DbDir())));
    // Clears the messages of the failed attempt, so the second close is checked on its own.
    prompter.messages.clear();
    prompter.answers = {MessageAnswer::Yes};
    EXPECT_TRUE(Close());
    EXPECT_EQ(SavedProjectCount(), 1);
}

// Crash destroys frame and document without the close procedure and starts again. The new start
// finds the earlier working copy, shows its project and treats it as unsaved, without asking
// anything at start.
TEST_F(FrameTest, LeftOverWorkingCopyIsOfferedForSaving) {
    ASSERT_TRUE(Start());
    AddNamedProject(db(), "vor dem Absturz");
    Crash();
    EXPECT_TRUE(db().IsModified());
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(view()->ProjectList()->topLevelItemCount(), 1);
    prompter.answers = {MessageAnswer::Yes};
    EXPECT_TRUE(Close());
    EXPECT_THAT(prompter.Texts(), ElementsAre("Änderungen speichern?"));
    EXPECT_EQ(SavedProjectCount(), 1);
}

TEST_F(FrameTest, CtrlSSavesTheWorkAndTheSelection) {
    ASSERT_TRUE(Start());
    AddNamedProject(db(), "A");
    db().currentProject = 0;
    // The key click reaches the frame's shortcut only in an active window, so the test waits for
    // activation first.
    QApplication::setActiveWindow(frame.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    QTest::keyClick(frame.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(SavedProjectCount(), 1);
    EXPECT_FALSE(db().IsModified());
    // Saving leaves a backup file beside the database.
    EXPECT_TRUE(FileExists(BackupPath(DbDir())));
    QSettings settings;
    // The selection is stored under Last Selection: project index 0, as set above, and -1 for lot
    // and sheet, which are not selected.
    EXPECT_EQ(settings.value("Last Selection/BM_ID").toInt(), 0);
    EXPECT_EQ(settings.value("Last Selection/BL_ID").toInt(), -1);
    EXPECT_EQ(settings.value("Last Selection/AB_ID").toInt(), -1);
}
