/*
 * Drives the sheet editor that the main frame switches to from the selection view. Tests open a
 * new sheet with the sheetNew button, type into grid cells through the cell editors as a user
 * would, and use the keyboard shortcuts and the grid's row commands. They leave the editor through
 * OK, Cancel, closing the frame, or opening the print preview. The fixture stores one project, one
 * lot and one object and makes them current, so the editor's default rows come from the lot's
 * stations and positions and from the object. Checks read model cells, the frame's view kind and
 * title, the prompter's messages and the stored measurements; one test also saves and runs the
 * command-line evaluation on the database directory.
 */
#include "ModalDriver.h"
#include "UiFixture.h"

#include "../cli/CliRunner.h"
#include "capture/ui/SheetEditorView.h"
#include "capture/ui/SheetGridView.h"
#include "persistence/LotPartsAccess.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/SheetAccess.h"
#include "persistence/ValueListAccess.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

// A lot km 1.000 to 1.100 with step 50 m, positions li ; mi ; re, layers DS and BS, and an
// object "Brücke" from km 1.050; no sheet yet.
class SheetEditorTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        ASSERT_TRUE(Start());
        // Registering id 60 lets the lot's LZA_ID select this scheme, which gives three positions
        // per station.
        ASSERT_TRUE(LageZurAchseList().Add(db(), CLageZurAchse{60, "li ; mi ; re"}));
        CBaumassnahme project;
        project.Name = "B 404";
        ASSERT_TRUE(AddProject(db(), project));
        CBauleistung lot;
        lot.Baumassnahme_ID = project.Baumassnahme_ID;
        lot.Name = "Los 1";
        lot.Station_Anfang = 1.0f;
        lot.Station_Ende = 1.1f;
        // From 1.0 to 1.1 in steps of 50 m gives stations 1,000, 1,050 and 1,100. With three
        // positions each, that makes 9 measurement rows, plus one marker row for the object.
        lot.Station_Abstand = 50;
        lot.LZA_ID = 60;
        lot.Deckschicht_ID = 1;
        lot.Binderschicht_ID = 1;
        lot.Soll_Deckschicht = 4.0f;
        lot.Soll_Abi2 = 8.0f;
        ASSERT_TRUE(AddLot(db(), lot));
        lotId = lot.Bauleistung_ID;
        CBLObjekt bridge;
        bridge.Bauleistung_ID = lotId;
        bridge.LfdNr = 1;
        bridge.Name = "Brücke";
        // The object starts at 1.05, so its marker row comes right before the rows at 1,050, as
        // row 3.
        bridge.Station_Anfang = 1.05f;
        bridge.Station_Ende = 1.06f;
        ASSERT_TRUE(AddObject(db(), bridge));
        // The current project and lot must be set before sheetNew can open the editor.
        db().currentProject = project.Baumassnahme_ID;
        db().currentLot = lotId;
        view()->Refresh();
    }

    SheetEditorView* Editor() { return frame->SheetEditor(); }
    SheetGridView* Grid() { return Editor()->Grid(); }
    SheetGridModel& Model() { return Editor()->Model(); }

    void OpenNewSheet() {
        Find<QPushButton>(QStringLiteral("sheetNew"))->click();
        // A fatal failure here ends only this helper, not the calling test.
        ASSERT_EQ(frame->ViewKind(), CMainFrame::Sheet);
    }

    // Types into a cell as a user does: the cell's editor, then Enter.
    void Type(int row, int column, const QString& text) {
        const QModelIndex index = Model().index(row, column);
        Grid()->setCurrentIndex(index);
        Grid()->edit(index);
        // findChild returns the first line edit under the viewport, so the previous editor must be
        // gone by now; the deferred deletes below make sure of that.
        auto* editor = Grid()->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the item view commits Enter queued
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the old editor
    }
    // Returns the display text, which is what the user sees in the cell.
    QString Cell(int row, int column) { return Model().index(row, column).data().toString(); }

    int32_t lotId = -1;
};

TEST_F(SheetEditorTest, NewSheetTypedStoredAndShownAgain) {
    OpenNewSheet();
    EXPECT_THAT(frame->windowTitle().toStdString(), ::testing::EndsWith("neues Aufmaßblatt"));
    // Three positions at 1,000, the bridge's marker, three positions each at 1,050 and 1,100.
    EXPECT_EQ(Cell(0, kGridStation), QStringLiteral("1,000"));
    // Row 3 is the object's marker row: it has "-" for a number, the object's name as its remark,
    // and no stored measurement.
    EXPECT_EQ(Cell(3, kGridNumber), QStringLiteral("-"));
    EXPECT_EQ(Cell(3, kGridRemark), QStringLiteral("Brücke"));
    EXPECT_EQ(Cell(4, kGridPosition), QStringLiteral("li"));
    EXPECT_EQ(Find<QLabel>(QStringLiteral("sheetHint"))->text(),
              QStringLiteral("Bitte '#' für fehlende Messwerte eintragen"));

    // The value is typed with a decimal comma and shown with one decimal and a point, so "12,34"
    // appears as "12.3".
    Type(0, kGridFirstValue, QStringLiteral("12,34"));
    EXPECT_EQ(Grid()->currentIndex().row(), 1); // Enter moved down
    Type(1, kGridFirstValue, QStringLiteral("#"));
    Type(2, kGridFirstValue, QStringLiteral("-5"));
    Type(0, kGridFirstValue + 1, QStringLiteral("20"));
    EXPECT_EQ(Cell(0, kGridFirstValue), QStringLiteral("12.3"));
    // The second value is a cumulative depth: 20 - 12.3 gives 7.7 for BS.
    EXPECT_EQ(Cell(0, kGridBS), QStringLiteral("7.7"));
    EXPECT_TRUE(Editor()->IsModified());

    Find<QPushButton>(QStringLiteral("okButton"))->click();
    ASSERT_EQ(frame->ViewKind(), CMainFrame::Selection);
    ASSERT_NE(db().currentSheet, -1);
    const auto rows = ListMeasurements(db(), lotId, db().currentSheet);
    ASSERT_EQ(rows.size(), 9u); // every default row has a position
    EXPECT_FLOAT_EQ(rows[0].Schicht1, 12.3f);
    EXPECT_FLOAT_EQ(rows[0].Schicht2, 20.0f);
    // "#" is stored as -1 and the typed "-5" as 0.
    EXPECT_FLOAT_EQ(rows[1].Schicht1, -1.0f);
    EXPECT_FLOAT_EQ(rows[2].Schicht1, 0.0f);
    EXPECT_EQ(rows[0].LZA, "li");
    EXPECT_FLOAT_EQ(rows[0].LfdNr, 1.0f);
    EXPECT_FLOAT_EQ(rows[8].LfdNr, 9.0f);
    // The marker row is not stored, so stored row 3 is the first position at 1,050.
    EXPECT_FLOAT_EQ(rows[3].Station, 1.05f);
    EXPECT_EQ(ListPoints(db(), lotId).size(), 9u);

    // Reopened, the sheet shows what was typed.
    Find<QPushButton>(QStringLiteral("sheetEdit"))->click();
    ASSERT_EQ(frame->ViewKind(), CMainFrame::Sheet);
    EXPECT_THAT(frame->windowTitle().toStdString(), ::testing::EndsWith("Aufmaßblatt bearbeiten"));
    EXPECT_EQ(Cell(0, kGridNumber), QStringLiteral("1"));
    EXPECT_EQ(Cell(0, kGridFirstValue), QStringLiteral("12.3"));
    EXPECT_EQ(Cell(1, kGridFirstValue), QStringLiteral("#"));
    EXPECT_FALSE(Editor()->IsModified());
    Find<QPushButton>(QStringLiteral("cancelButton"))->click();
    EXPECT_EQ(frame->ViewKind(), CMainFrame::Selection);

    // Saved, the command-line evaluation sees the values.
    ASSERT_TRUE(frame->Save());
    // Only after frame->Save() can the separate command-line run read the values from the database
    // directory.
    const CliRun run = RunCliOn(DbDir(), {"evaluate", "--lot", std::to_string(lotId), "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, ::testing::HasSubstr("\"12.3\""));
    EXPECT_THAT(run.out, ::testing::HasSubstr("\"7.7\""));
}

TEST_F(SheetEditorTest, UndoRedoAndUnreadableValues) {
    OpenNewSheet();
    Type(0, kGridFirstValue, QStringLiteral("4,5"));
    Type(0, kGridFirstValue, QStringLiteral("5,5"));
    Grid()->setFocus();
    // Ctrl+Z undoes only the second edit, and Ctrl+Y redoes it.
    QTest::keyClick(Grid(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Cell(0, kGridFirstValue), QStringLiteral("4.5"));
    QTest::keyClick(Grid(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Cell(0, kGridFirstValue), QStringLiteral("5.5"));

    Type(1, kGridFirstValue, QStringLiteral("abc"));
    // Unreadable text leaves the cell empty and reports in the status bar that the value is kept
    // as 0.
    EXPECT_EQ(Cell(1, kGridFirstValue), QString());
    EXPECT_EQ(frame->statusBar()->currentMessage(),
              QStringLiteral("Kein gültiger Messwert – als 0 gespeichert"));

    // Delete clears the selected block in one step, undone as one.
    Grid()->selectionModel()->clearSelection();
    Grid()->setCurrentIndex(Model().index(0, kGridFirstValue));
    // Adds the station cell to the current value cell, so Delete clears a block of two cells.
    Grid()->selectionModel()->select(Model().index(0, kGridStation), QItemSelectionModel::Select);
    QTest::keyClick(Grid(), Qt::Key_Delete);
    EXPECT_EQ(Cell(0, kGridFirstValue), QString());
    EXPECT_EQ(Cell(0, kGridStation), QString());
    // A single undo brings back both cells because the block was cleared as one step.
    Model().UndoStack()->undo();
    EXPECT_EQ(Cell(0, kGridFirstValue), QStringLiteral("5.5"));
    EXPECT_EQ(Cell(0, kGridStation), QStringLiteral("1,000"));
}

TEST_F(SheetEditorTest, RowCommandsAndTheClipboard) {
    OpenNewSheet();
    Type(0, kGridFirstValue, QStringLiteral("4"));
    Type(1, kGridFirstValue, QStringLiteral("5"));
    // Copies rows 0 and 1 across all columns. The text starts with a header line, and each of its
    // three lines ends with a newline.
    Grid()->selectionModel()->select(
        QItemSelection(Model().index(0, 0), Model().index(1, kSheetGridColumns - 1)),
        QItemSelectionModel::ClearAndSelect);
    Grid()->CopyRows();
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith(QStringLiteral("Nr.\tStation\tLage\t")));
    EXPECT_EQ(copied.count(QLatin1Char('\n')), 3);

    Grid()->setCurrentIndex(Model().index(2, kGridFirstValue));
    // The copied rows are inserted before row 2. Numbers follow grid position, so the second
    // inserted row shows 4.
    Grid()->InsertRows();
    EXPECT_EQ(Cell(2, kGridFirstValue), QStringLiteral("4.0"));
    EXPECT_EQ(Cell(3, kGridFirstValue), QStringLiteral("5.0"));
    EXPECT_EQ(Cell(3, kGridNumber), QStringLiteral("4")); // numbered by grid position

    // Fill down over the first three rows of the value column.
    Grid()->selectionModel()->select(
        QItemSelection(Model().index(0, kGridFirstValue), Model().index(2, kGridFirstValue)),
        QItemSelectionModel::ClearAndSelect);
    // Ctrl+U copies the top cell of the selection down. Row 1 changes from 5.0 to 4.0, and row 2
    // already held 4.0.
    QTest::keyClick(Grid(), Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(Cell(1, kGridFirstValue), QStringLiteral("4.0"));
    EXPECT_EQ(Cell(2, kGridFirstValue), QStringLiteral("4.0"));
    Model().UndoStack()->undo();
    EXPECT_EQ(Cell(1, kGridFirstValue), QStringLiteral("5.0"));

    const int before = Model().rowCount();
    Grid()->selectionModel()->select(Model().index(0, kGridFirstValue),
                                     QItemSelectionModel::ClearAndSelect);
    // Only row 0 is selected, so one row goes and the former row 1 moves up.
    Grid()->DeleteRows();
    EXPECT_EQ(Model().rowCount(), before - 1);
    EXPECT_EQ(Cell(0, kGridFirstValue), QStringLiteral("5.0"));
}

TEST_F(SheetEditorTest, PreviewStoresTheSheetFirst) {
    OpenNewSheet();
    Type(0, kGridFirstValue, QStringLiteral("4,2"));
    int pages = -1;
    std::string job;
    WhenModal("printPreview", [&](QWidget* window) {
        auto* dialog = static_cast<QPrintPreviewDialog*>(window);
        if (auto* preview = Child<QPrintPreviewWidget>(window, {}))
            pages = preview->pageCount();
        job = dialog->printer()->docName().toStdString();
        dialog->close();
    });
    // Opening the preview first stores the sheet. The editor stays open, is no longer modified and
    // now has a current sheet id.
    frame->Command(cmd::PrintPreview)->trigger();
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(job, "Aufmassblatt");
    EXPECT_EQ(frame->ViewKind(), CMainFrame::Sheet);
    EXPECT_FALSE(Editor()->IsModified());
    ASSERT_NE(db().currentSheet, -1);
    EXPECT_FLOAT_EQ(ListMeasurements(db(), lotId, db().currentSheet)[0].Schicht1, 4.2f);
}

TEST_F(SheetEditorTest, LeavingAskAndNoFreeStations) {
    OpenNewSheet();
    // Unchanged: left at once.
    Find<QPushButton>(QStringLiteral("cancelButton"))->click();
    EXPECT_EQ(frame->ViewKind(), CMainFrame::Selection);
    EXPECT_TRUE(prompter.messages.empty());

    OpenNewSheet();
    Type(0, kGridFirstValue, QStringLiteral("4"));
    // Answering Cancel to the question about unsaved changes keeps the editor open.
    prompter.answers = {MessageAnswer::Cancel};
    Find<QPushButton>(QStringLiteral("cancelButton"))->click();
    EXPECT_EQ(frame->ViewKind(), CMainFrame::Sheet);
    ASSERT_EQ(prompter.Texts().size(), 1u);
    EXPECT_EQ(prompter.Texts()[0], kLeaveUnsavedQuestion);
    // Closing the window saves like OK.
    frame->close();
    EXPECT_EQ(frame->ViewKind(), CMainFrame::Selection);
    EXPECT_EQ(ListSheets(db(), lotId).size(), 1u);

    // The sheet covers the lot: a further new sheet has no room.
    prompter.messages.clear();
    // The stored sheet already covers all of the lot's stations, so no new sheet opens and only
    // this message is shown.
    Find<QPushButton>(QStringLiteral("sheetNew"))->click();
    EXPECT_EQ(frame->ViewKind(), CMainFrame::Selection);
    EXPECT_THAT(prompter.Texts(), ElementsAre(kNoFreeStationsMessage));
}

TEST_F(SheetEditorTest, MeasuringSystemChangesTheColumns) {
    OpenNewSheet();
    auto* system = Find<QComboBox>(QStringLiteral("system2"));
    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(system->isEnabled());
    // system3 is off because the lot has no Tragschicht2, which is also why MessType3 is stored as
    // 0.
    EXPECT_FALSE(Find<QComboBox>(QStringLiteral("system3"))->isEnabled());
    Type(0, kGridFirstValue + 1, QStringLiteral("6"));
    // Column 2 measures the binder course alone: the BS value is the typed one.
    const int bs = system->findText(QStringLiteral("BS"));
    ASSERT_GE(bs, 0);
    system->setCurrentIndex(bs);
    // setCurrentIndex does not emit activated, so it is emitted here to run the editor's handler.
    emit system->activated(bs);
    EXPECT_EQ(Model()
                  .headerData(kGridFirstValue + 1, Qt::Horizontal, SheetGridModel::kHeaderRole + 1)
                  .toString(),
              QStringLiteral("BS"));
    EXPECT_EQ(Cell(0, kGridBS), QStringLiteral("6.0"));
    Type(0, kGridFirstValue, QStringLiteral("4"));
    // Once column 2 measures BS alone, typing into column 1 no longer changes BS.
    EXPECT_EQ(Cell(0, kGridBS), QStringLiteral("6.0"));
    Find<QPushButton>(QStringLiteral("okButton"))->click();
    CAufmassblatt sheet;
    ASSERT_TRUE(GetSheet(db(), db().currentSheet, sheet));
    EXPECT_EQ(sheet.MessType2, 2);
    EXPECT_EQ(sheet.MessType3, 0); // TS2 is absent from the lot
}

TEST_F(SheetEditorTest, FourLayersFromCumulativeDepths) {
    CBauleistung lot;
    ASSERT_TRUE(GetLot(db(), lotId, lot));
    lot.Tragschicht_ID = 1;
    lot.Tragschicht2_ID = 1;
    lot.Soll_Abi1 = 10.0f;
    lot.Soll_Tragschicht = 14.0f;
    // These changes give the lot four layers and set SpAuswertung; with them the hint adds the
    // note about the '*'.
    lot.SpAuswertung = 1;
    ASSERT_TRUE(ChangeLot(db(), lot));
    OpenNewSheet();
    EXPECT_EQ(Find<QLabel>(QStringLiteral("sheetHint"))->text(),
              QStringLiteral("Bitte '#' für fehlende Messwerte eintragen, '*' = Deckschicht auf "
                             "4,8 cm reduziert (SH)"));
    const QStringList depths[] = {
        {"5,2", "12,1", "22", "36,5"}, {"4,1", "11,9", "21,4", "33"}, {"3,9", "#", "20,8", "34,2"}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            Type(row, kGridFirstValue + column, depths[row][column]);
    Type(1, kGridRemark, QStringLiteral("Randbereich"));
    // Row 0's DS depth of 5.2 is shown reduced, as "* 4,8". Then BS = 12.1 - 5.2 = 6.9, TS2 = 22 -
    // 12.1 = 9.9 and TS = 36.5 - 22 = 14.5.
    EXPECT_EQ(Cell(0, kGridDS), QStringLiteral("* 4,8"));
    EXPECT_EQ(Cell(0, kGridBS), QStringLiteral("6.9"));
    EXPECT_EQ(Cell(0, kGridTS2), QStringLiteral("9.9"));
    EXPECT_EQ(Cell(0, kGridTS), QStringLiteral("14.5"));
    // A missing DS+BS depth makes BS and TS2 missing too.
    EXPECT_EQ(Cell(2, kGridBS), QStringLiteral("#"));
    EXPECT_EQ(Cell(2, kGridTS2), QStringLiteral("#"));
    // TS needs only the last two depths of row 2: 34.2 - 20.8 = 13.4.
    EXPECT_EQ(Cell(2, kGridTS), QStringLiteral("13.4"));

    // A look at the editor as the user sees it, when asked for.
    if (const QByteArray dir = qgetenv("STRATANA_SCREENSHOT_DIR"); !dir.isEmpty()) {
        // The frame is resized first so that the saved picture always has the same size.
        frame->resize(1400, 820);
        frame->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/sheet-editor.png"));
    }
}

} // namespace
