#pragma once

#include <QTableView>
#include <vector>

class SheetGridModel;
class QMenu;

// The grid of the measurement-sheet editor: a table that behaves like a spreadsheet (typing
// starts editing, Enter moves down, Delete clears the selected cells, block selection) with
// the context menu of the row commands, fill down on Ctrl+U, copy and paste of whole rows
// and undo and redo of every change.
class SheetGridView : public QTableView {
    Q_OBJECT
public:
    SheetGridView(SheetGridModel& model, QWidget* parent = nullptr);

    // The commands of the context menu, also for the tests.
    void FillDown();
    void CopyRows();
    void InsertRows();
    void DeleteRows();
    void InsertEmptyRows();
    void DuplicateRow();
    void ClearSelectedCells();

    // Takes the text of a cell still being edited into the grid.
    void CommitEdit();
    // Data rows touched by the selection, ascending.
    std::vector<int> SelectedRows() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void RestoreCurrent(int row, int column);

    SheetGridModel& model_;
    QMenu* menu_ = nullptr;
};
