/*
 * Drives the levelling import end to end through the main frame. SetUp adds a value list entry, a
 * project and a lot, and makes them current before the view refreshes. ImportThroughTheDialog arms
 * a watcher for the dialog and then triggers the import command. The watcher fills in and confirms
 * the dialog while it is the active modal widget. One test compares the dialog's sheet row by row
 * with the sheet the command line writes into a byte copy of the database. The other test checks
 * that importing the same file twice leaves one sheet and shows one message.
 */
#include "ModalDriver.h"
#include "UiFixture.h"

#include "../cli/CliRunner.h"
#include "base/Files.h"
#include "exchange/ui/FileChooser.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/SheetAccess.h"
#include "persistence/ValueListAccess.h"
#include "persistence/WorkingCopy.h"

#include <QLineEdit>
#include <QPushButton>
#include <gmock/gmock.h>

namespace {

std::string Fixture(const std::string& name) {
    return std::string(STRATANA_FIXTURES_DIR) + "/" + name;
}

// A lot km 1.000 to 2.000 with DS, BS and TS2 and the scheme li ; mi ; re, which the
// levelling import reads.
class LevellingImportTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // Start must succeed before db() and view() are used, and an ASSERT in SetUp ends the test
        // on failure.
        ASSERT_TRUE(Start());
        // Key 5 is the one the lot refers to through LZA_ID below.
        ASSERT_TRUE(LageZurAchseList().Add(db(), CLageZurAchse{5, "li ; mi ; re"}));
        CBaumassnahme project;
        project.Name = "B 76";
        ASSERT_TRUE(AddProject(db(), project));
        CBauleistung lot;
        lot.Baumassnahme_ID = project.Baumassnahme_ID;
        lot.LZA_ID = 5;
        // One chained assignment sets all three layer keys to 1.
        lot.Deckschicht_ID = lot.Binderschicht_ID = lot.Tragschicht2_ID = 1;
        lot.Station_Anfang = 1;
        lot.Station_Ende = 2;
        lot.PlusNotation = 1;
        ASSERT_TRUE(AddLot(db(), lot));
        lotId = lot.Bauleistung_ID;
        // The project and lot become current before Refresh, so the view works on this lot when
        // the import command is triggered.
        db().currentProject = project.Baumassnahme_ID;
        db().currentLot = lotId;
        view()->Refresh();
    }

    // Runs the dialog: the files chosen, the statistics read, then "Importieren".
    void ImportThroughTheDialog(const QStringList& files, std::string* startShown = nullptr) {
        // The watcher is armed before the trigger below because its callback only runs once a
        // widget named levellingDialog is the active modal widget.
        WhenModal("levellingDialog", [&](QWidget* dialog) {
            // The code field is expected to be disabled before any file has been chosen.
            EXPECT_FALSE(Child<QLineEdit>(dialog, QStringLiteral("code1"))->isEnabled());
            // The files are handed over before the click that asks the chooser for them.
            file_chooser::SetNextChoices(files);
            Child<QPushButton>(dialog, QStringLiteral("chooseButton"))->click();
            // startShown is optional, and when it is null the start field is not read.
            if (startShown)
                *startShown =
                    Child<QLineEdit>(dialog, QStringLiteral("dataStart"))->text().toStdString();
            // A screenshot is only saved when STRATANA_SCREENSHOT_DIR is set and not empty.
            if (const QByteArray dir = qgetenv("STRATANA_SCREENSHOT_DIR"); !dir.isEmpty())
                dialog->grab().save(QString::fromLocal8Bit(dir) +
                                    QStringLiteral("/levelling-dialog.png"));
            Child<QPushButton>(dialog, QStringLiteral("importButton"))->click();
        });
        ASSERT_TRUE(frame->Command(cmd::ImportLevelling)->isEnabled());
        frame->Command(cmd::ImportLevelling)->trigger();
    }

    // Holds -1 until SetUp stores the key that AddLot assigned.
    int32_t lotId = -1;
};

TEST_F(LevellingImportTest, DialogMakesTheSheetTheCommandLineMakes) {
    const std::vector<std::string> files = {Fixture("levelling/layers.d66"),
                                            Fixture("levelling/two_positions.d66")};
    // The command line imports the same files into a copy of the database.
    ASSERT_TRUE(frame->Save());
    TempDir other;
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(DatabasePath(DbDir()), bytes));
    ASSERT_TRUE(WriteFileAtomically(DatabasePath(other.Path()), bytes));
    const CliRun run = RunCliOn(
        other.Path(), {"import-levelling", "--lot", std::to_string(lotId), files[0], files[1]});
    // The command must exit with status 0, and its stderr is printed on failure.
    ASSERT_EQ(run.status, 0) << run.err;

    std::string start;
    ImportThroughTheDialog({QString::fromStdString(files[0]), QString::fromStdString(files[1])},
                           &start);
    // The lot starts at 1 with PlusNotation 1, so the dialog shows the start as "1 + 000".
    EXPECT_EQ(start, "1 + 000");
    ASSERT_NE(db().currentSheet, -1);
    EXPECT_EQ(view()->SheetList()->SelectedKey(), db().currentSheet);
    const auto rows = ListMeasurements(db(), lotId, db().currentSheet);

    RecordingPrompter otherPrompter;
    CDb stored(otherPrompter);
    // The copy is opened read-only with its own prompter, separate from the frame's database.
    ASSERT_TRUE(stored.OpenReadOnly(DatabasePath(other.Path())));
    const auto sheets = ListSheets(stored, lotId);
    ASSERT_EQ(sheets.size(), 1u);
    const auto expected = ListMeasurements(stored, lotId, sheets[0].Aufmassblatt_ID);
    ASSERT_EQ(rows.size(), expected.size());
    // This guard keeps the loop below from passing on two empty lists.
    ASSERT_FALSE(rows.empty());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_FLOAT_EQ(rows[i].LfdNr, expected[i].LfdNr) << i;
        EXPECT_FLOAT_EQ(rows[i].Station, expected[i].Station) << i;
        EXPECT_EQ(rows[i].LZA, expected[i].LZA) << i;
        for (int column = 1; column <= 5; ++column)
            EXPECT_FLOAT_EQ(rows[i].Value(column), expected[i].Value(column)) << i;
        EXPECT_DOUBLE_EQ(rows[i].HoeheDecke, expected[i].HoeheDecke) << i;
    }
}

TEST_F(LevellingImportTest, ACollisionWritesNothing) {
    const QStringList files = {QString::fromStdString(Fixture("levelling/layers.d66"))};
    ImportThroughTheDialog(files);
    ASSERT_EQ(ListSheets(db(), lotId).size(), 1u);
    // Earlier messages are cleared, so only the second import's messages are checked.
    prompter.messages.clear();
    ImportThroughTheDialog(files);
    EXPECT_EQ(ListSheets(db(), lotId).size(), 1u);
    // Exactly one message is expected, naming the range that sheet 1 already occupies, and the
    // sheet count stays at 1.
    EXPECT_THAT(prompter.Texts(), ::testing::ElementsAre("Der Stationsbereich km 1.000 - 1.050 ist "
                                                         "von:\nAufmaßblatt 1 Stationen km 1.000 "
                                                         "- 1.050 belegt"));
}

} // namespace
