/*
 * Exposes a SheetGrid as a Qt table model and sends every change through a QUndoStack. An edit is
 * first applied to the grid to work out its result. The grid is then put back, and the before and
 * after states are pushed as a command. QUndoStack::push runs redo at once, which applies the
 * change through ReplaceRow or ReplaceRows and emits edited. Cell text, colours and editability
 * all come from the grid. Header texts come from a fixed table, except the second row of the input
 * columns, which names the sheet's measuring system.
 */
#include "capture/ui/SheetGridModel.h"

#include "records/MeasuringSystems.h"

#include <QBrush>
#include <QUndoCommand>

namespace {

// A typed cell: the row before and after.
class EditRowCommand : public QUndoCommand {
public:
    // Holds copies of the one row; undo and redo simply write one copy or the other back.
    EditRowCommand(SheetGridModel& model, int row, SheetGridRow before, SheetGridRow after)
        : QUndoCommand(QStringLiteral("Eingabe")), model_(model), row_(row),
          before_(std::move(before)), after_(std::move(after)) {}
    void undo() override { model_.ReplaceRow(row_, before_); }
    void redo() override { model_.ReplaceRow(row_, after_); }

private:
    SheetGridModel& model_;
    int row_;
    SheetGridRow before_, after_;
};

// A row command: the whole grid before and after.
class RowsCommand : public QUndoCommand {
public:
    // Whole-grid snapshots, so inserts, deletes and fills all undo with one reset, however the
    // rows moved.
    RowsCommand(SheetGridModel& model, const QString& text, std::vector<SheetGridRow> before,
                std::vector<SheetGridRow> after)
        : QUndoCommand(text), model_(model), before_(std::move(before)), after_(std::move(after)) {}
    void undo() override { model_.ReplaceRows(before_); }
    void redo() override { model_.ReplaceRows(after_); }

private:
    SheetGridModel& model_;
    std::vector<SheetGridRow> before_, after_;
};

// Three header rows per column, in column order. In the input block and the derived block only the
// first column has a first-row caption, and SheetGridHeader draws it across the whole group.
const char* const kHeaders[kSheetGridColumns][3] = {
    {"Nr.", "", ""},
    {"Station", "", ""},
    {"Lage", "zur Achse", ""},
    {"Messwert Eingabe [cm] ('#' für fehlende Messw.)", "", ""},
    {"", "", ""},
    {"", "", ""},
    {"", "", ""},
    {"", "", ""},
    {"Berechnete Werte [cm]", "Fundations-", "schicht FS"},
    {"", "Trag-", "schicht TS1"},
    {"", "Trag-", "schicht TS2"},
    {"", "Binder-", "schicht BS"},
    {"", "Deck-", "schicht DS"},
    {"Bemerkungen", "", ""},
};

} // namespace

SheetGridModel::SheetGridModel(QObject* parent) : QAbstractTableModel(parent) {}

// The undo history is cleared after the reset because its commands hold row snapshots of the
// previous grid.
void SheetGridModel::Reset(std::unique_ptr<SheetGrid> grid) {
    beginResetModel();
    grid_ = std::move(grid);
    endResetModel();
    undo_.clear();
}

int SheetGridModel::rowCount(const QModelIndex& parent) const {
    // A flat table: child indexes have no rows, and with no grid the table is empty.
    return parent.isValid() || !grid_ ? 0 : grid_->RowCount();
}

int SheetGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kSheetGridColumns;
}

QVariant SheetGridModel::data(const QModelIndex& index, int role) const {
    if (!grid_ || !index.isValid())
        return {};
    const int row = index.row();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return QString::fromStdString(grid_->CellText(row, column));
    case Qt::BackgroundRole:
        if (grid_->CellDisabled(row, column))
            return QBrush(DisabledBackground());
        return {};
    case Qt::ForegroundRole:
        if (grid_->CellRed(row, column))
            return QBrush(Qt::red);
        return {};
    case Qt::TextAlignmentRole:
        if (column == kGridRemark)
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        if (column == kGridStation || column == kGridPosition)
            return int(Qt::AlignCenter);
        return int(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant SheetGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kSheetGridColumns)
        return QAbstractTableModel::headerData(section, orientation, role);
    const int headerRow = role - kHeaderRole;
    if (headerRow >= 0 && headerRow < 3) {
        // Input columns are captioned with their measuring system.
        if (headerRow == 1 && section >= kGridFirstValue && section <= kGridLastValue && grid_) {
            const uint8_t mask = grid_->Sheet().MessType(section - kGridFirstValue + 1);
            return QString::fromStdString(MeasuringSystemText(mask));
        }
        return QString::fromUtf8(kHeaders[section][headerRow]);
    }
    // A plain DisplayRole request gets the first-row caption, for views that ask for only one
    // header text.
    if (role == Qt::DisplayRole)
        return QString::fromUtf8(kHeaders[section][0]);
    return {};
}

Qt::ItemFlags SheetGridModel::flags(const QModelIndex& index) const {
    if (!grid_ || !index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (grid_->CellEditable(index.row(), index.column()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool SheetGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Rejects roles other than EditRole and any cell the grid does not mark as editable.
    if (!grid_ || !index.isValid() || role != Qt::EditRole ||
        !grid_->CellEditable(index.row(), index.column()))
        return false;
    const int row = index.row();
    const SheetGridRow before = grid_->Row(row);
    // The grid's own parsing produces `after`. The row is then reset to `before`, because push
    // runs redo, which writes `after` back through ReplaceRow and emits dataChanged and edited.
    const bool readable = grid_->SetCellText(row, index.column(), value.toString().toStdString());
    const SheetGridRow after = grid_->Row(row);
    grid_->SetRow(row, before);
    undo_.push(new EditRowCommand(*this, row, before, after));
    // The edit still counts and true is returned; the signal only lets the editor warn that the
    // text was stored as 0.
    if (!readable)
        emit unreadableValue();
    return true;
}

void SheetGridModel::RunRowCommand(const QString& text,
                                   const std::function<void(SheetGrid&)>& command) {
    if (!grid_)
        return;
    // The same pattern as setData, for the whole row list: run the command, take the result,
    // restore the rows, then push.
    std::vector<SheetGridRow> before = grid_->Rows();
    command(*grid_);
    std::vector<SheetGridRow> after = grid_->Rows();
    grid_->SetRows(before);
    undo_.push(new RowsCommand(*this, text, std::move(before), std::move(after)));
}

void SheetGridModel::RefreshAll() {
    // With no rows there is no valid index to signal. The headers are refreshed too, because the
    // second header row of input columns depends on the measuring system.
    if (!grid_ || grid_->RowCount() == 0)
        return;
    emit dataChanged(index(0, 0), index(grid_->RowCount() - 1, kSheetGridColumns - 1));
    emit headerDataChanged(Qt::Horizontal, 0, kSheetGridColumns - 1);
}

void SheetGridModel::ReplaceRow(int row, const SheetGridRow& content) {
    grid_->SetRow(row, content);
    emit dataChanged(index(row, 0), index(row, kSheetGridColumns - 1));
    emit edited();
}

void SheetGridModel::ReplaceRows(const std::vector<SheetGridRow>& rows) {
    // A row command can change the row count, so a full reset is signalled instead of dataChanged.
    beginResetModel();
    grid_->SetRows(rows);
    endResetModel();
    emit edited();
}
