/*
 * Exercises the main frame's selection view through its widgets: the project list, the lot combo,
 * the sheet list, the info panes and the command buttons. The fixture starts the frame, fills the
 * database, clears the modified flag and refreshes the view. Most tests then call ChooseProject,
 * which clicks the project's row as a user would, so the view's own mouse handling sets the
 * current project and lot. Checks read back widget texts, the database's current ids and the rows
 * left in storage. The parameterised delete tests repeat each deletion with the answers Yes, No
 * and Cancel, and only Yes deletes.
 */
#include "UiFixture.h"

#include "persistence/LotPartsAccess.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/SheetAccess.h"
#include "persistence/ValueListAccess.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

// Two projects; the second ("B 404") has a lot "Los 1" in plus notation with three sheets
// of one row each, and a lot without a name.
class SelectionTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        ASSERT_TRUE(Start());
        // Client 7 gives "B 404" the "AG: Stadt Kiel" line in its info pane; "a-Weg" gets client
        // 0.
        ASSERT_TRUE(AuftraggeberList().Add(db(), CAuftraggeber{7, "Stadt Kiel", "", ""}));
        AddProjectNamed("a-Weg", 0);
        project = AddProjectNamed("B 404", 7);
        CBauleistung first;
        first.Baumassnahme_ID = project;
        first.Name = "Los 1";
        // Plus notation shows stations as kilometres plus metres, so 1.5 appears as " 1 + 500" and
        // 12.75 as "12 + 750" in the lot info.
        first.PlusNotation = 1;
        first.Station_Anfang = 1.5f;
        first.Station_Ende = 12.75f;
        ASSERT_TRUE(AddLot(db(), first));
        lot = first.Bauleistung_ID;
        CBauleistung unnamed;
        unnamed.Baumassnahme_ID = project;
        ASSERT_TRUE(AddLot(db(), unnamed));
        unnamedLot = unnamed.Bauleistung_ID;
        // Sheet n runs from 1.5 + n to 1.9 + n; sheet 1, for example, runs from "2 + 500" to "2 +
        // 900". Each sheet gets one measurement, and the lot gets one point with the same LfdNr,
        // which the sheet delete test counts.
        for (int16_t number = 1; number <= 3; ++number) {
            CAufmassblatt sheet;
            sheet.Bauleistung_ID = lot;
            sheet.LfdNr = number;
            sheet.Station_Anfang = 1.5f + number;
            sheet.Station_Ende = 1.9f + number;
            // Only sheet 2 has a lower-case place, so the place sort can show that case is
            // ignored.
            sheet.Ort = number == 2 ? "kiel" : "Bad Segeberg";
            sheet.MessType3 = 0;
            ASSERT_TRUE(AddSheet(db(), sheet));
            sheets.push_back(sheet.Aufmassblatt_ID);
            CMessung row;
            row.Aufmassblatt_ID = sheet.Aufmassblatt_ID;
            row.LfdNr = number;
            ASSERT_TRUE(AddMeasurement(db(), row));
            CMesspunktRow point;
            point.Bauleistung_ID = lot;
            point.LfdNr = number;
            ASSERT_TRUE(AddPoint(db(), point));
        }
        // Clearing the flag after setup lets a test see that choosing a project sets it again.
        db().SetModified(false);
        view()->Refresh();
    }

    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros only compile in functions
    // returning void.
    int32_t AddProjectNamed(const std::string& name, int16_t client) {
        CBaumassnahme added;
        added.Name = name;
        added.Auftraggeber_ID = client;
        added.Bemerkungen = "Ortsdurchfahrt";
        EXPECT_TRUE(AddProject(db(), added));
        return added.Baumassnahme_ID;
    }

    // Clicks the centre of the row's rectangle on the viewport, so the list's real mouse handling
    // runs instead of a programmatic selection. A missing row ends only this helper.
    void ClickRow(CPersListCtrl* list, int row) {
        QTreeWidgetItem* item = list->topLevelItem(row);
        ASSERT_NE(item, nullptr);
        const QRect rect = list->visualItemRect(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // Searches by key because sorting can move the project to any row.
    void ChooseProject() {
        auto* list = view()->ProjectList();
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            if (list->KeyAt(row) == project)
                ClickRow(list, row);
    }

    std::vector<std::string> Column(CPersListCtrl* list, int column) {
        std::vector<std::string> texts;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            texts.push_back(list->topLevelItem(i)->text(column).toStdString());
        return texts;
    }

    std::vector<std::string> LotNames() {
        auto* combo = Find<QComboBox>("lotCombo");
        std::vector<std::string> names;
        for (int i = 0; i < combo->count(); ++i)
            names.push_back(combo->itemText(i).toStdString());
        return names;
    }

    int32_t project = -1;
    int32_t lot = -1;
    int32_t unnamedLot = -1;
    std::vector<int32_t> sheets;
};

} // namespace

// Column 0 holds numbers right-aligned to three characters. Choosing a project makes its first lot
// current and marks the database modified.
TEST_F(SelectionTest, ChoosingAProjectShowsItsLotsAndSheets) {
    EXPECT_EQ(Column(view()->ProjectList(), 1), (std::vector<std::string>{"a-Weg", "B 404"}));
    EXPECT_EQ(Column(view()->ProjectList(), 0), (std::vector<std::string>{"  0", "  1"}));
    ChooseProject();
    EXPECT_EQ(db().currentProject, project);
    EXPECT_EQ(db().currentLot, lot);
    EXPECT_TRUE(db().IsModified());
    EXPECT_EQ(Find<QPlainTextEdit>("projectInfo")->toPlainText(),
              QStringLiteral("AG: Stadt Kiel\nAN: \n\nBemerkungen:\nOrtsdurchfahrt"));
    // The lot without a name is listed as "unbenannt".
    EXPECT_THAT(LotNames(), ElementsAre("Los 1", "unbenannt"));
    EXPECT_EQ(Find<QPlainTextEdit>("lotInfo")->toPlainText(),
              QStringLiteral("Station Anfang:  1 + 500\nStation Ende:   12 + 750"));
    auto* list = view()->SheetList();
    ASSERT_EQ(list->topLevelItemCount(), 3);
    const std::vector<std::string> first = {
        "  1", "2 + 500", "2 + 900", "DS DS+BS DS+BS+TS2+TS1 DS+BS+TS2+1+FS ", "Bad Segeberg"};
    for (int column = 0; column < 5; ++column)
        EXPECT_EQ(list->topLevelItem(0)->text(column).toStdString(), first[column]);
    EXPECT_EQ(list->topLevelItem(0)->textAlignment(0) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(list->topLevelItem(0)->textAlignment(1) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    // The unnamed lot: no sheets, nothing to delete there.
    auto* combo = Find<QComboBox>("lotCombo");
    // QComboBox emits activated only on user interaction, not on setCurrentIndex, so the test
    // emits it itself to run the view's handler.
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    EXPECT_EQ(db().currentLot, unnamedLot);
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_FALSE(Find<QPushButton>("sheetDelete")->isEnabled());
}

TEST_F(SelectionTest, CommandsOfALotWithSheets) {
    ChooseProject();
    // With a sheet row clicked, each of the eleven buttons below must be on.
    ClickRow(view()->SheetList(), 0);
    for (const char* name :
         {"projectNew", "projectEdit", "lotNew", "lotEdit", "projectDelete", "lotDelete",
          "lotEvaluation", "sheetNew", "sheetEdit", "sheetDelete", "sheetPrintAll"})
        EXPECT_TRUE(Find<QPushButton>(name)->isEnabled()) << name;
}

// A click on the blank area below the rows leaves no row highlighted: the commands on the
// highlighted row go off, and "Löschen" does not reach the project that is still current.
TEST_F(SelectionTest, BlankClickSwitchesTheRowCommandsOff) {
    ChooseProject();
    ClickRow(view()->SheetList(), 0);
    ASSERT_TRUE(frame->Command(cmd::ExportProject)->isEnabled());
    for (CPersListCtrl* list : {view()->ProjectList(), view()->SheetList()}) {
        // The point lies three row heights below the last row. The ASSERT makes sure it still
        // falls inside the viewport, so the click lands on blank list area.
        const QRect last = list->visualItemRect(list->topLevelItem(list->topLevelItemCount() - 1));
        const QPoint blank(last.center().x(), last.bottom() + 3 * last.height());
        ASSERT_LT(blank.y(), list->viewport()->height());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, blank);
        // A SelectedKey of -1 means no row is highlighted.
        EXPECT_EQ(list->SelectedKey(), -1);
    }
    for (const char* name : {"projectEdit", "projectDelete", "lotNew", "sheetDelete"})
        EXPECT_FALSE(Find<QPushButton>(name)->isEnabled()) << name;
    EXPECT_FALSE(frame->Command(cmd::ExportProject)->isEnabled());
    EXPECT_TRUE(Find<QPushButton>("projectNew")->isEnabled());

    // Even when the click comes through, nothing is asked and nothing deleted.
    prompter.answers = {MessageAnswer::Yes};
    // A disabled QPushButton ignores click(), so clicked is emitted directly to show that the
    // handler itself refuses to act without a highlighted row.
    emit Find<QPushButton>("projectDelete")->clicked();
    EXPECT_THAT(prompter.Texts(), ElementsAre());
    // Both lots and both projects are still there.
    EXPECT_EQ(ListLots(db(), project).size(), 2u);
    EXPECT_EQ(view()->ProjectList()->topLevelItemCount(), 2);

    // Highlighting a row again switches its commands back on.
    ChooseProject();
    EXPECT_TRUE(Find<QPushButton>("projectDelete")->isEnabled());
    EXPECT_TRUE(frame->Command(cmd::ExportProject)->isEnabled());
}

// The name serves both as the suffix of the instantiated test's name and as its printed form.
struct DeleteCase {
    const char* name;
    MessageAnswer answer;
    bool deleted;
};

// Gives gtest a readable form of the parameter in its output.
void PrintTo(const DeleteCase& c, std::ostream* out) {
    *out << c.name;
}

class DeleteTest : public SelectionTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteTest, ProjectAfterQuestion) {
    ChooseProject();
    prompter.answers = {GetParam().answer};
    Find<QPushButton>("projectDelete")->click();
    // The question offers Yes, No and Cancel, and only Yes deletes. On Yes the project's lots go
    // with it, the current ids fall back to -1, and the lot combo and project info pane empty.
    EXPECT_THAT(prompter.Texts(), ElementsAre("Soll die Baumaßnahme wirklich gelöscht werden?"));
    EXPECT_EQ(prompter.messages[0].buttons, MessageButtons::YesNoCancel);
    const bool deleted = GetParam().deleted;
    EXPECT_EQ(view()->ProjectList()->topLevelItemCount(), deleted ? 1 : 2);
    EXPECT_EQ(ListLots(db(), project).size(), deleted ? 0u : 2u);
    EXPECT_EQ(db().currentProject, deleted ? -1 : project);
    EXPECT_EQ(db().currentLot, deleted ? -1 : lot);
    EXPECT_EQ(LotNames().size(), deleted ? 0u : 2u);
    EXPECT_EQ(Find<QPlainTextEdit>("projectInfo")->toPlainText().isEmpty(), deleted);
}

TEST_P(DeleteTest, LotAfterQuestion) {
    ChooseProject();
    prompter.answers = {GetParam().answer};
    Find<QPushButton>("lotDelete")->click();
    // On Yes the lot's three sheets are deleted with it, and only the unnamed lot is left in the
    // combo.
    EXPECT_THAT(prompter.Texts(), ElementsAre("Soll die Bauleistung wirklich gelöscht werden?"));
    const bool deleted = GetParam().deleted;
    const std::vector<std::string> remaining = deleted
                                                   ? std::vector<std::string>{"unbenannt"}
                                                   : std::vector<std::string>{"Los 1", "unbenannt"};
    EXPECT_EQ(LotNames(), remaining);
    EXPECT_EQ(ListSheets(db(), lot).size(), deleted ? 0u : 3u);
    // The first remaining lot becomes the current one.
    EXPECT_EQ(db().currentLot, deleted ? unnamedLot : lot);
}

TEST_P(DeleteTest, SheetAfterQuestionRenumbersTheRest) {
    ChooseProject();
    // Row 1 is the middle sheet, with LfdNr 2; clicking it makes it the current sheet.
    ClickRow(view()->SheetList(), 1);
    prompter.answers = {GetParam().answer};
    Find<QPushButton>("sheetDelete")->click();
    EXPECT_THAT(prompter.Texts(), ElementsAre("Soll das Aufmaßblatt wirklich gelöscht werden?"));
    const bool deleted = GetParam().deleted;
    EXPECT_EQ(Column(view()->SheetList(), 0),
              deleted ? (std::vector<std::string>{"  1", "  2"})
                      : (std::vector<std::string>{"  1", "  2", "  3"}));
    // Each sheet has one point with its LfdNr, so deleting the sheet also takes one point: 3
    // become 2.
    EXPECT_EQ(ListPoints(db(), lot).size(), deleted ? 2u : 3u);
    EXPECT_EQ(db().currentSheet, deleted ? -1 : sheets[1]);
    if (deleted) {
        CAufmassblatt last;
        ASSERT_TRUE(GetSheet(db(), sheets[2], last));
        // The third sheet moves up to number 2, leaving no gap.
        EXPECT_EQ(last.LfdNr, 2);
    }
}

// The third argument turns each case's name into the suffix of the test name, such as Yes, No or
// Cancel.
INSTANTIATE_TEST_SUITE_P(Answers, DeleteTest,
                         ::testing::Values(DeleteCase{"Yes", MessageAnswer::Yes, true},
                                           DeleteCase{"No", MessageAnswer::No, false},
                                           DeleteCase{"Cancel", MessageAnswer::Cancel, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelectionTest, HeaderClicksSortAndReverse) {
    auto* projects = view()->ProjectList();
    auto* header = projects->header();
    // The header click sorts column 1 ascending, ignoring case. In plain byte order 'B' (66) would
    // come before 'a' (97), yet "a-Weg" stays first.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    EXPECT_EQ(Column(projects, 1), (std::vector<std::string>{"a-Weg", "B 404"}));
    // Sorting the column that is already sorted reverses it.
    projects->SortByColumn(1);
    EXPECT_EQ(Column(projects, 1), (std::vector<std::string>{"B 404", "a-Weg"}));

    ChooseProject();
    auto* sheetList = view()->SheetList();
    sheetList->SortByColumn(4); // place, ignoring case
    EXPECT_EQ(Column(sheetList, 4),
              (std::vector<std::string>{"Bad Segeberg", "Bad Segeberg", "kiel"}));
    // Sheet numbers follow the start stations 2.5, 3.5 and 4.5, so an ascending sort gives 1, 2, 3
    // and the repeated call gives 3, 2, 1.
    sheetList->SortByColumn(1); // start station, a new column sorts ascending
    EXPECT_EQ(Column(sheetList, 0), (std::vector<std::string>{"  1", "  2", "  3"}));
    sheetList->SortByColumn(1);
    EXPECT_EQ(Column(sheetList, 0), (std::vector<std::string>{"  3", "  2", "  1"}));
}

TEST_F(SelectionTest, ColumnWidthsOutliveTheProgramUntilTheLayoutIsReset) {
    view()->ProjectList()->setColumnWidth(1, 321);
    // The changed width comes back after a restart. The sheet list's nine widths are stored as one
    // string, each width followed by ';'.
    Restart();
    EXPECT_EQ(view()->ProjectList()->columnWidth(1), 321);
    EXPECT_EQ(QSettings().value("Spaltenbreiten/Aufmassblaetter").toString(),
              QStringLiteral("46;110;110;200;120;103;103;140;400;"));

    // The layout reset removes the stored widths, so the next start falls back to the default
    // widths checked below.
    frame->Command(cmd::ResetLayout)->trigger();
    EXPECT_FALSE(QSettings().contains("Spaltenbreiten/Baumasnahme"));
    Restart();
    EXPECT_EQ(view()->ProjectList()->ColumnWidths(), (std::vector<int>{30, 200, 100, 100, 400}));
    EXPECT_EQ(view()->SheetList()->ColumnWidths(),
              (std::vector<int>{46, 110, 110, 200, 120, 103, 103, 140, 400}));
}

TEST_F(SelectionTest, SelectionSurvivesSaveAndRestart) {
    ChooseProject();
    // After saving and restarting, the chosen project and lot are current again, the project row
    // is highlighted, its three sheets are listed and the database is unmodified.
    ASSERT_TRUE(frame->Save());
    Restart();
    EXPECT_EQ(db().currentProject, project);
    EXPECT_EQ(db().currentLot, lot);
    EXPECT_EQ(view()->ProjectList()->SelectedKey(), project);
    EXPECT_EQ(view()->SheetList()->topLevelItemCount(), 3);
    EXPECT_FALSE(db().IsModified());
}
