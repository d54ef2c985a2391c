/*
 * Shows a flat, single-selection list whose rows carry an integer key in column 0's user data.
 * Callers pass whole row sets to SetRows, header clicks re-sort, and Fill rebuilds every item
 * while keeping the selected key. Selection changes are reported as rowChosen with the key or as
 * selectionCleared, except while the list itself rebuilds or reselects, which filling_ marks.
 * Column widths come from the settings entry through LoadWidths and are written back on
 * destruction when saveWidths_ is set.
 */
#include "app/PersListCtrl.h"

#include "app/AppSettings.h"

#include <QHeaderView>

CPersListCtrl::CPersListCtrl(const char* entry, std::vector<ColumnDefinition> columns,
                             QWidget* parent)
    : QTreeWidget(parent), entry_(entry), columns_(std::move(columns)) {
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setColumnCount(static_cast<int>(columns_.size()));
    header()->setStretchLastSection(false);
    header()->setSectionsClickable(true);
    QStringList headers;
    for (const auto& column : columns_)
        headers << QString::fromUtf8(column.header);
    setHeaderLabels(headers);
    for (int i = 0; i < columnCount(); ++i) {
        headerItem()->setTextAlignment(i, columns_[static_cast<size_t>(i)].alignment |
                                              Qt::AlignVCenter);
        setColumnWidth(i, columns_[static_cast<size_t>(i)].width);
    }
    // A header click updates sort_ for that column and redraws the rows in the new order.
    connect(header(), &QHeaderView::sectionClicked, this, &CPersListCtrl::SortByColumn);
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
        // Keeps clear(), item creation and SelectKey from reporting changes the user did not make.
        if (filling_)
            return;
        if (SelectedKey() != -1)
            emit rowChosen(SelectedKey());
        else
            emit selectionCleared();
    });
}

CPersListCtrl::~CPersListCtrl() {
    // Written only when saveWidths_ is set, under the entry name given at construction.
    if (saveWidths_)
        WriteColumnWidths(entry_, FormatColumnWidths(ColumnWidths()));
}

void CPersListCtrl::LoadWidths() {
    const auto widths = ParseColumnWidths(ReadColumnWidths(entry_));
    // Saved widths beyond the column count are dropped; columns without a saved width keep the
    // constructor's width.
    for (size_t i = 0; i < widths.size() && static_cast<int>(i) < columnCount(); ++i)
        setColumnWidth(static_cast<int>(i), widths[i]);
}

std::vector<int> CPersListCtrl::ColumnWidths() const {
    std::vector<int> widths;
    for (int i = 0; i < columnCount(); ++i)
        widths.push_back(columnWidth(i));
    return widths;
}

void CPersListCtrl::SetRows(std::vector<Row> rows) {
    rows_ = std::move(rows);
    Fill();
}

void CPersListCtrl::SortByColumn(int column) {
    sort_.Click(column);
    Fill();
}

void CPersListCtrl::Fill() {
    const int32_t selected = SelectedKey();
    std::vector<size_t> order(rows_.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    if (sort_.IsSorted()) {
        // A row with fewer sort keys than the sort column's index sorts by a default SortKey.
        std::vector<SortKey> keys;
        for (const auto& row : rows_)
            keys.push_back(static_cast<size_t>(sort_.Column()) < row.sortKeys.size()
                               ? row.sortKeys[static_cast<size_t>(sort_.Column())]
                               : SortKey{});
        order = SortedOrder(keys, sort_.Ascending());
    }
    filling_ = true;
    clear();
    for (size_t index : order) {
        const Row& row = rows_[index];
        auto* item = new QTreeWidgetItem(this);
        item->setData(0, Qt::UserRole, row.key);
        for (size_t i = 0; i < row.texts.size() && i < columns_.size(); ++i) {
            item->setText(static_cast<int>(i), QString::fromStdString(row.texts[i]));
            item->setTextAlignment(static_cast<int>(i), columns_[i].alignment | Qt::AlignVCenter);
        }
    }
    filling_ = false;
    // A row with key 7 selected before sorting is selected again afterwards; if its key is gone,
    // nothing is selected and no signal is sent.
    SelectKey(selected);
}

int32_t CPersListCtrl::KeyAt(int row) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    // -1 for a row index past the end.
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

int32_t CPersListCtrl::SelectedKey() const {
    const auto items = selectedItems();
    return items.isEmpty() ? -1 : items.front()->data(0, Qt::UserRole).toInt();
}

void CPersListCtrl::SelectKey(int32_t key) {
    // Selects only the first row holding the key; -1 or an unknown key leaves the selection empty.
    filling_ = true;
    clearSelection();
    setCurrentItem(nullptr);
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (KeyAt(i) == key) {
            setCurrentItem(topLevelItem(i));
            scrollToItem(topLevelItem(i));
            break;
        }
    }
    filling_ = false;
}
