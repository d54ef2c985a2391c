/*
 * A QTableView for the sheet grid that installs the three-row header and a delegate offering a
 * combo box in the lateral-position column. It also sets up a context menu of row commands and
 * undo/redo shortcuts taken from the model's stack. Each command works on the selected rows, or on
 * the bounding box of the selected cells, and runs through SheetGridModel::RunRowCommand as one
 * undo step. Because that step resets the model and drops the current cell, RestoreCurrent then
 * puts the cursor back. Keys pressed outside an open editor map to copy, paste as insert, move
 * down, clear and fill down.
 */
#include "capture/ui/SheetGridView.h"

#include "capture/ui/SheetGridHeader.h"
#include "capture/ui/SheetGridModel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QStyledItemDelegate>
#include <algorithm>
#include <set>

namespace {

// Lateral positions are chosen from the lot's scheme; every other cell is typed.
class PositionDelegate : public QStyledItemDelegate {
public:
    PositionDelegate(SheetGridModel& model, QObject* parent)
        : QStyledItemDelegate(parent), model_(model) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // Other columns, or no grid, get the default line editor.
        if (index.column() != kGridPosition || !model_.Grid())
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* combo = new QComboBox(parent);
        // The leading empty item lets the position be cleared.
        combo->addItem(QString());
        for (const auto& position : model_.Grid()->Positions())
            combo->addItem(QString::fromStdString(position));
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            const int found = combo->findText(index.data(Qt::EditRole).toString());
            // findText gives -1 for text not in the list, so unknown or empty text selects the
            // empty first item.
            combo->setCurrentIndex(std::max(found, 0));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // The chosen text goes through setData, so it becomes an undo step just like typed
            // text.
            model->setData(index, combo->currentText(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    SheetGridModel& model_;
};

QAction* MenuAction(QMenu* menu, const char* text, QWidget* owner, void (SheetGridView::*slot)(),
                    SheetGridView* view) {
    QAction* action = menu->addAction(QString::fromUtf8(text));
    // The owner is the connection's context, so the connection ends when the owner is destroyed;
    // the slot is always called on `view`.
    QObject::connect(action, &QAction::triggered, owner, [view, slot] { (view->*slot)(); });
    return action;
}

} // namespace

SheetGridView::SheetGridView(SheetGridModel& model, QWidget* parent)
    : QTableView(parent), model_(model) {
    setObjectName(QStringLiteral("sheetGrid"));
    setHorizontalHeader(new SheetGridHeader(this));
    setModel(&model_);
    setItemDelegate(new PositionDelegate(model_, this));
    verticalHeader()->hide();
    // Every row is fixed at one text line plus 6 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    setTabKeyNavigation(true);
    setWordWrap(false);
    // Pixel widths in column order, with the remark column last and widest; the count must equal
    // kSheetGridColumns.
    const int widths[kSheetGridColumns] = {40,  80, 80, 110, 110, 110, 110,
                                           110, 80, 80, 80,  80,  80,  220};
    for (int column = 0; column < kSheetGridColumns; ++column)
        setColumnWidth(column, widths[column]);

    menu_ = new QMenu(this);
    MenuAction(menu_, "Ausfüllen nach &unten Ctrg+U", this, &SheetGridView::FillDown, this);
    MenuAction(menu_, "Zeile(n) &kopieren", this, &SheetGridView::CopyRows, this);
    MenuAction(menu_, "Zeile(n) ein&fügen", this, &SheetGridView::InsertRows, this);
    MenuAction(menu_, "Zeile(n) &löschen", this, &SheetGridView::DeleteRows, this);
    MenuAction(menu_, "Leer&zeile einfügen", this, &SheetGridView::InsertEmptyRows, this);
    MenuAction(menu_, "Zeile &duplizieren", this, &SheetGridView::DuplicateRow, this);

    // These actions follow the stack's state and command text. Because they are added to the view
    // with WidgetWithChildrenShortcut, their shortcuts work only while the grid or its open editor
    // has focus.
    QAction* undo = model_.UndoStack()->createUndoAction(this, QStringLiteral("Rückgängig"));
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QAction* redo = model_.UndoStack()->createRedoAction(this, QStringLiteral("Wiederholen"));
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    for (QAction* action : {undo, redo}) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }
    // After Enter in an open cell the cell below is the current one.
    connect(itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                // Enter ends an edit with SubmitModelCache; other ways of closing leave the
                // current cell where it is.
                if (hint == QAbstractItemDelegate::SubmitModelCache)
                    RestoreCurrent(currentIndex().row() + 1, currentIndex().column());
            });
}

std::vector<int> SheetGridView::SelectedRows() const {
    // A set yields sorted, unique rows: selected cells in rows 5, 3 and 5 give {3, 5}. With
    // nothing selected, the current row is used.
    std::set<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        rows.insert(index.row());
    if (rows.empty() && currentIndex().isValid())
        rows.insert(currentIndex().row());
    return {rows.begin(), rows.end()};
}

void SheetGridView::CommitEdit() {
    if (state() != QAbstractItemView::EditingState)
        return;
    // Moving the current cell commits and closes the open editor.
    const QModelIndex current = currentIndex();
    // Setting the same index twice would be no change, so the current index is cleared first.
    setCurrentIndex(QModelIndex());
    setCurrentIndex(current);
}

void SheetGridView::RestoreCurrent(int row, int column) {
    // Clamps to the last row, so Enter on row 9 of 10 stays on row 9. With no rows the index is
    // invalid and nothing is set.
    row = std::clamp(row, 0, std::max(0, model_.rowCount() - 1));
    const QModelIndex index = model_.index(row, std::max(column, 0));
    if (index.isValid())
        setCurrentIndex(index);
}

void SheetGridView::FillDown() {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    // Takes the bounding box of all selected cells, even for a split selection: cells (2,4) and
    // (6,3) give rows 2 to 6 and columns 3 to 4.
    int r1 = selected.first().row(), r2 = r1, c1 = selected.first().column(), c2 = c1;
    for (const QModelIndex& index : selected) {
        r1 = std::min(r1, index.row());
        r2 = std::max(r2, index.row());
        c1 = std::min(c1, index.column());
        c2 = std::max(c2, index.column());
    }
    model_.RunRowCommand(QStringLiteral("Ausfüllen nach unten"),
                         [&](SheetGrid& grid) { grid.FillDown(r1, r2, c1, c2); });
    RestoreCurrent(r1, c1);
}

void SheetGridView::CopyRows() {
    if (!model_.Grid())
        return;
    QApplication::clipboard()->setText(
        QString::fromStdString(model_.Grid()->CopyRowsText(SelectedRows())));
}

void SheetGridView::InsertRows() {
    // The clipboard is read before the command runs, and its rows are inserted before the current
    // row, or before row 0 when there is none.
    const std::string text = QApplication::clipboard()->text().toStdString();
    const int before = std::max(currentIndex().row(), 0);
    model_.RunRowCommand(QStringLiteral("Zeilen einfügen"),
                         [&](SheetGrid& grid) { grid.InsertRowsFromText(before, text); });
    RestoreCurrent(before, currentIndex().column());
}

void SheetGridView::DeleteRows() {
    const auto rows = SelectedRows();
    if (rows.empty())
        return;
    model_.RunRowCommand(QStringLiteral("Zeilen löschen"),
                         [&](SheetGrid& grid) { grid.DeleteRows(rows); });
    // The cursor goes to where the first deleted row was, clamped when that is now past the end.
    RestoreCurrent(rows.front(), currentIndex().column());
}

void SheetGridView::InsertEmptyRows() {
    const auto rows = SelectedRows();
    if (rows.empty())
        return;
    model_.RunRowCommand(QStringLiteral("Leerzeilen einfügen"), [&](SheetGrid& grid) {
        // Inserts as many empty rows as there are selected rows, starting at the first selected
        // row, even when the selection has gaps; the cursor then moves to the first input column.
        grid.InsertEmptyRows(rows.front(), static_cast<int>(rows.size()));
    });
    RestoreCurrent(rows.front(), kGridFirstValue);
}

void SheetGridView::DuplicateRow() {
    const auto rows = SelectedRows();
    if (rows.empty())
        return;
    model_.RunRowCommand(QStringLiteral("Zeile duplizieren"), [&](SheetGrid& grid) {
        grid.DuplicateRow(rows.front(), static_cast<int>(rows.size()));
    });
    RestoreCurrent(rows.front(), currentIndex().column());
}

void SheetGridView::ClearSelectedCells() {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    // Saved first, because the reset of the row command drops the current index.
    const QModelIndex current = currentIndex();
    model_.RunRowCommand(QStringLiteral("Löschen"), [&](SheetGrid& grid) {
        // Cells that are not editable are skipped, and all cleared cells form one undo step.
        for (const QModelIndex& index : selected)
            if (grid.CellEditable(index.row(), index.column()))
                grid.SetCellText(index.row(), index.column(), std::string());
    });
    RestoreCurrent(current.row(), current.column());
}

void SheetGridView::keyPressEvent(QKeyEvent* event) {
    // Only outside an open editor, so inside one, Copy, Paste, Delete and Enter keep their
    // text-editing meaning.
    if (state() != QAbstractItemView::EditingState) {
        if (event->matches(QKeySequence::Copy)) {
            CopyRows();
            return;
        }
        if (event->matches(QKeySequence::Paste)) {
            InsertRows();
            return;
        }
        const bool control = event->modifiers() & Qt::ControlModifier;
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            RestoreCurrent(currentIndex().row() + 1, currentIndex().column());
            return;
        case Qt::Key_Delete:
            ClearSelectedCells();
            return;
        case Qt::Key_U:
            if (control) {
                FillDown();
                return;
            }
            break;
        default:
            break;
        }
    }
    // Other keys, including a plain U, reach the table view, where any key press opens the cell
    // for editing.
    QTableView::keyPressEvent(event);
}

void SheetGridView::contextMenuEvent(QContextMenuEvent* event) {
    const QModelIndex index = indexAt(viewport()->mapFromGlobal(event->globalPos()));
    // A right-click outside the cells shows no menu.
    if (!index.isValid())
        return;
    // Right-clicking a cell outside the selection makes it current; a click inside the selection
    // keeps it for the row commands.
    if (!selectionModel()->isSelected(index))
        setCurrentIndex(index);
    menu_->popup(event->globalPos());
}
