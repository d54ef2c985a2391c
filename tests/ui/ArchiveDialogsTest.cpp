// The project archive through the program's windows: the export and import commands with a
// scripted file choice, the name-conflict and rename dialogs, the preview of the import.
#include "ModalDriver.h"
#include "UiFixture.h"

#include "base/Files.h"
#include "exchange/ArchiveFiles.h"
#include "exchange/ArchiveNameConflict.h"
#include "exchange/ui/ArchiveFileDialogs.h"
#include "exchange/ui/FileChooser.h"
#include "persistence/ProjectLotAccess.h"
#include "support/ReportLotFixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <algorithm>
#include <gmock/gmock.h>

using ::testing::UnorderedElementsAreArray;

namespace {

// The name the report lot fixture gives its project; the status bar and the rename dialog are
// checked against it.
const char* const kProject = "B 76 Ortsdurchfahrt Eckernförde";
const char* const kRenamed = "B 76 Ortsdurchfahrt Eckernförde (Kopie)";

// Clicks the push button with this object name, and does nothing when the window has no such
// button.
void Click(QWidget* window, const char* button) {
    if (auto* found = Child<QPushButton>(window, QString::fromLatin1(button)))
        found->click();
}

// What the user does in the conflict dialog, and what the projects are afterwards.
struct ConflictCase {
    const char* name;
    std::function<void(QWidget* dialog)> act;
    // Queued into the prompter in this order before the import starts.
    std::vector<MessageAnswer> answers; // to the program's questions
    std::vector<std::string> messages;  // the program's messages and questions
    // Project names expected in the list after the import, compared in any order.
    std::vector<std::string> projectNames;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const ConflictCase& c, std::ostream* out) {
    *out << c.name;
}

// A lot with a sheet, exported through the menu, then imported again from the same file.
class ArchiveRoundTripTest : public FrameTest, public ::testing::WithParamInterface<ConflictCase> {
protected:
    // The sheet gives the lot content to carry through the archive; Refresh makes the project list
    // show the new project.
    void SetUp() override {
        FrameTest::SetUp();
        ASSERT_TRUE(Start());
        lot = AddReportLot(db());
        AddReportSheet(db(), lot.lotId, 1, 1.2f, 1.3f, RegularRows(4, 1, 1.2f));
        view()->Refresh();
    }

    // Column 1 of each top-level row of the project list holds the project name.
    std::vector<std::string> ListedProjectNames() {
        std::vector<std::string> names;
        for (int row = 0; row < view()->ProjectList()->topLevelItemCount(); ++row)
            names.push_back(view()->ProjectList()->topLevelItem(row)->text(1).toStdString());
        return names;
    }

    // Counts the lots in the database over all projects, independent of what the view shows.
    int LotCount() {
        int lots = 0;
        for (const auto& project : ListProjects(db()))
            lots += static_cast<int>(ListLots(db(), project.Baumassnahme_ID).size());
        return lots;
    }

    // Holds the export file and is removed with it after each case.
    TempDir exportDir;
    ReportLot lot;
};

TEST_P(ArchiveRoundTripTest, ImportOfAnExportedProjectMeetsTheNameConflict) {
    const ConflictCase& c = GetParam();
    // Export needs a current project, so it stays disabled until one is set; import is enabled
    // without one.
    EXPECT_FALSE(frame->Command(cmd::ExportProject)->isEnabled());
    EXPECT_TRUE(frame->Command(cmd::ImportProject)->isEnabled());
    db().currentProject = lot.projectId;
    view()->Refresh();
    ASSERT_TRUE(frame->Command(cmd::ExportProject)->isEnabled());

    const std::string file = exportDir.File("export.stx");
    // The scripted choice replaces the file dialog; HasNextChoice turning false afterwards proves
    // the export command consumed it.
    file_chooser::SetNextChoice(QString::fromStdString(file));
    frame->Command(cmd::ExportProject)->trigger();
    EXPECT_FALSE(file_chooser::HasNextChoice());
    ASSERT_TRUE(IsProjectArchive(file));
    EXPECT_TRUE(prompter.messages.empty());
    // The status bar says what was written.
    EXPECT_EQ(frame->statusBar()->currentMessage().toStdString(),
              "Baumaßnahme \"" + std::string(kProject) + "\" exportiert nach " + file);

    QStringList conflictTexts;
    // Registered before the import so it runs when the conflict dialog opens modally; it records
    // the title and the labels conflictLine0 to conflictLine6, then performs the case's action.
    WhenModal("nameConflictDialog", [&](QWidget* dialog) {
        conflictTexts << dialog->windowTitle();
        for (int line = 0; line < 7; ++line)
            if (auto* label = Child<QLabel>(dialog, QStringLiteral("conflictLine%1").arg(line)))
                conflictTexts << label->text();
        c.act(dialog);
    });
    prompter.answers.assign(c.answers.begin(), c.answers.end());
    file_chooser::SetNextChoice(QString::fromStdString(file));
    frame->Command(cmd::ImportProject)->trigger();

    // Title plus seven labels, so all seven labels must exist.
    ASSERT_EQ(conflictTexts.size(), 8);
    EXPECT_EQ(conflictTexts[0], QStringLiteral("Namenskonflikt bei Import"));
    EXPECT_EQ(conflictTexts[1],
              QStringLiteral("Eine vorhandene Baumaßnahme hat den gleichen Namen wie die "
                             "Baumaßnahme, die importiert werden soll."));
    // Index 5 is the label conflictLine4, because index 0 holds the window title.
    EXPECT_EQ(
        conflictTexts[5],
        QStringLiteral(" (VORSICHT: Die vorhandene Baumaßnahme wird dabei kompett gelöscht!)"));
    EXPECT_EQ(prompter.Texts(), c.messages);
    EXPECT_THAT(ListedProjectNames(), UnorderedElementsAreArray(c.projectNames));
    // Every project listed holds the lot.
    EXPECT_EQ(LotCount(), static_cast<int>(c.projectNames.size()));
    // No case may leave an override cursor set.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // An imported project (always the newest key) is selected; a cancelled import leaves
    // the selection as it was.
    int32_t newest = -1;
    // In the aborted case only the original project remains, so its key is both the newest and the
    // one selected before the import.
    for (const auto& project : ListProjects(db()))
        newest = std::max(newest, project.Baumassnahme_ID);
    EXPECT_EQ(db().currentProject, newest);
    EXPECT_EQ(view()->ProjectList()->SelectedKey(), newest);
}

const ConflictCase kConflictCases[] = {
    {"Rename",
     [](QWidget* conflict) {
         // Registered inside the conflict action so it catches the rename dialog that the rename
         // button opens.
         WhenModal("renameDialog", [](QWidget* rename) {
             auto* existing = Child<QLineEdit>(rename, "existingName");
             auto* imported = Child<QLineEdit>(rename, "importName");
             ASSERT_TRUE(existing && imported);
             EXPECT_EQ(rename->windowTitle(), QStringLiteral("Baumaßnahme umbenennen"));
             EXPECT_TRUE(existing->isReadOnly());
             EXPECT_EQ(existing->text(), QString::fromUtf8(kProject));
             EXPECT_EQ(imported->text(), QString::fromUtf8(kProject));
             // The unchanged name is refused and the dialog stays open.
             static_cast<QDialog*>(rename)->accept();
             EXPECT_TRUE(rename->isVisible());
             imported->setText(QString::fromUtf8(kRenamed));
             static_cast<QDialog*>(rename)->accept();
         });
         // The rename handler above runs while this click opens the rename dialog modally.
         Click(conflict, "renameButton");
     },
     {},
     {kRenameSameNameMessage},
     {kProject, kRenamed}},
    {"Replace",
     [](QWidget* conflict) { Click(conflict, "replaceButton"); },
     {MessageAnswer::Yes},
     {kReplaceQuestion},
     {kProject}},
    {"Replace declined, then abort",
     [](QWidget* conflict) {
         // The declined replace question leaves the conflict dialog open, so abort can still be
         // clicked.
         Click(conflict, "replaceButton");
         EXPECT_TRUE(conflict->isVisible());
         Click(conflict, "abortButton");
     },
     {MessageAnswer::No},
     {kReplaceQuestion},
     {kProject}},
    // Closing the dialog otherwise keeps the name.
    {"Closed", [](QWidget* conflict) { conflict->close(); }, {}, {}, {kProject, kProject}},
};

// Test names are the case names with every non-alphanumeric character removed, e.g. "Replace
// declined, then abort" becomes Replacedeclinedthenabort.
INSTANTIATE_TEST_SUITE_P(Choices, ArchiveRoundTripTest, ::testing::ValuesIn(kConflictCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::erase_if(name, [](char ch) { return !std::isalnum(ch); });
                             return name;
                         });

} // namespace

TEST(ArchiveOpenDialogTest, PreviewShowsTheProjectOfAnArchiveAndWarnsOfAnyOtherFile) {
    struct Case {
        const char* file;
        const char* preview;
    };
    // Address lines after the first are indented by four spaces, and a remark keeps its line
    // breaks and tabs; an archive with a project but no lots still previews that project.
    const Case cases[] = {
        {"sample.stx", "Name: Ortsumgehung Süd; 2. BA\nAG: Land SH\n    LBV\nAN: Bau AG\n\n"
                       "Bemerkungen:\nZeile 1\nZeile\t2"},
        {"not_an_archive.stx", "F A L S C H E    D A T E I  ! ! !\n\n"
                               "Der ausgewählte Dateiname gehört zu\nkeiner Stratana-Datei!"},
        {"project_only.stx", "Name: Nur Projekt\nAG: AG 1\nAN: AN 1\n\nBemerkungen:\nohne Lose"},
    };
    // One dialog serves every case; each selectFile replaces the preview.
    CArchiveOpenDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Baumaßnahme importieren"));
    for (const auto& c : cases) {
        dialog.selectFile(QStringLiteral(STRATANA_FIXTURES_DIR "/archive/") +
                          QString::fromLatin1(c.file));
        EXPECT_EQ(dialog.Preview()->toPlainText().toStdString(), c.preview) << c.file;
    }
    // A name that is no file shows nothing.
    dialog.selectFile(QStringLiteral(STRATANA_FIXTURES_DIR "/archive/fehlt.stx"));
    EXPECT_TRUE(dialog.Preview()->toPlainText().isEmpty());
}
