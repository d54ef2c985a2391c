#pragma once

#include "capture/SheetGrid.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QUndoStack>
#include <functional>
#include <memory>

// The table model over the editor's grid. Every change goes through the undo stack: a cell
// edit remembers its row, a row command the whole grid before and after.
class SheetGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The header texts of a column: role kHeaderRole + 0, 1, 2 for the three header rows.
    static constexpr int kHeaderRole = Qt::UserRole + 100;
    // The disabled background of input cells that take no value.
    static QColor DisabledBackground() { return QColor(220, 220, 190); }

    explicit SheetGridModel(QObject* parent = nullptr);

    // Takes a freshly filled grid; clears the undo history.
    void Reset(std::unique_ptr<SheetGrid> grid);
    SheetGrid* Grid() const { return grid_.get(); }
    QUndoStack* UndoStack() { return &undo_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Runs a command on the grid as one undoable step.
    void RunRowCommand(const QString& text, const std::function<void(SheetGrid&)>& command);
    // A measuring system changed: every row and the headers show the new columns.
    void RefreshAll();

    // Used by the undo commands.
    void ReplaceRow(int row, const SheetGridRow& content);
    void ReplaceRows(const std::vector<SheetGridRow>& rows);

signals:
    // A typed value held no number and was stored as 0.
    void unreadableValue();
    // Any change of the grid's content.
    void edited();

private:
    std::unique_ptr<SheetGrid> grid_;
    QUndoStack undo_;
};
