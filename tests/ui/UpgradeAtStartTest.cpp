// An older database at start: the upgrade question, the progress window, and the start
// that ends when the user declines.
#include "UiFixture.h"

#include "base/Files.h"
#include "persistence/VersionCheck.h"
#include "persistence/WorkingCopy.h"
#include "support/OldDatabase.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

class UpgradeAtStartTest : public FrameTest, public ::testing::WithParamInterface<bool> {};

// Replaces the initial database with one at an older version, so Start meets the upgrade question.
// Yes lets the start succeed and No ends it.
TEST_P(UpgradeAtStartTest, OlderDatabaseIsUpgradedOnlyWhenTheUserAgrees) {
    const bool agree = GetParam();
    ASSERT_TRUE(RemoveFile(DatabasePath(DbDir())));
    CreateDatabaseAtVersion(DatabasePath(DbDir()), "3.8");
    prompter.answers = {agree ? MessageAnswer::Yes : MessageAnswer::No};

    // The progress window as it shows between the steps of the upgrade.
    std::vector<std::string> lines;
    bool waitCursor = false;
    // A zero-interval timer fires whenever the event loop runs while Start is busy, so it samples
    // the visible progress window between upgrade steps. It also notes whether the wait cursor was
    // set at any sample.
    QTimer watcher;
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* label = window->findChild<QLabel*>("upgradeProgressText");
            if (!label || !window->isVisible())
                continue;
            // Consecutive samples often see the same text; only changes are appended, so the list
            // holds one entry per step.
            if (lines.empty() || lines.back() != label->text().toStdString())
                lines.push_back(label->text().toStdString());
            const QCursor* cursor = QApplication::overrideCursor();
            waitCursor = waitCursor || (cursor && cursor->shape() == Qt::WaitCursor);
        }
    });
    watcher.start();
    const bool started = Start();
    watcher.stop();

    EXPECT_EQ(started, agree);
    ASSERT_FALSE(prompter.messages.empty());
    EXPECT_EQ(prompter.messages[0].text,
              "Die Datenbank ist veraltet!\nSoll ein Update durchgeführt werden?");
    EXPECT_EQ(prompter.messages[0].buttons, MessageButtons::YesNo);
    // Whatever the answer, no override cursor may remain once Start returns.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    if (agree) {
        EXPECT_EQ(prompter.messages.size(), 1u);
        EXPECT_THAT(lines, ElementsAre("Update läuft. Bitte etwas Geduld...",
                                       "Update auf Version 4.0 vom 09.09.2020",
                                       "Update auf Version 4.1 vom 28.11.2025",
                                       "Update auf Version 4.2 vom 10.09.2026"));
        EXPECT_TRUE(waitCursor);
        // After agreeing, the open database reports its version as current.
        EXPECT_EQ(ReadVersionState(db().Connection()).standing, VersionStanding::Current);
        // The upgrade is unsaved work.
        EXPECT_TRUE(db().IsModified());
        EXPECT_TRUE(frame->isVisible());
    } else {
        EXPECT_THAT(prompter.Texts(), ElementsAre(prompter.messages[0].text,
                                                  "Die Datenbank konnte nicht geöffnet werden!\n"
                                                  "Die Anwendung wird daher geschlossen!"));
        // Declining shows no progress window at all.
        EXPECT_TRUE(lines.empty());
        // The next start offers the question again on the same working copy.
        EXPECT_TRUE(FileExists(WorkingCopyPath(DbDir())));
    }
    // In both cases the progress window must be hidden again at the end.
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->objectName() == "upgradeProgress" && window->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Answers, UpgradeAtStartTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Yes" : "No"; });

} // namespace
