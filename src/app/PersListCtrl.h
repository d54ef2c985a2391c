#pragma once

#include "capture/SelectionSorting.h"

#include <QTreeWidget>
#include <string>
#include <vector>

// A list with columns whose widths outlive the program ("Spaltenbreiten" in the settings)
// and whose rows sort by a clicked column header. Each row carries a key.
class CPersListCtrl : public QTreeWidget {
    Q_OBJECT
public:
    struct ColumnDefinition {
        const char* header;
        int width;
        Qt::Alignment alignment;
    };
    struct Row {
        int32_t key = -1;
        std::vector<std::string> texts;
        std::vector<SortKey> sortKeys; // one per column
    };

    // `entry` names the list's widths in the settings.
    CPersListCtrl(const char* entry, std::vector<ColumnDefinition> columns,
                  QWidget* parent = nullptr);
    // Writes the column widths unless StopSavingWidths was called.
    ~CPersListCtrl() override;

    // Applies the saved widths in column order; a missing entry keeps the defaults.
    void LoadWidths();
    void StopSavingWidths() { saveWidths_ = false; }
    std::vector<int> ColumnWidths() const;

    // Replaces the rows (in the given order, then sorted as the user last chose).
    void SetRows(std::vector<Row> rows);
    int32_t KeyAt(int row) const;
    // The selected row's key, -1 when none is selected.
    int32_t SelectedKey() const;
    // Selects the row with the key (none when it is not listed) without a signal.
    void SelectKey(int32_t key);
    // As a click on the column header does.
    void SortByColumn(int column);

signals:
    // The user selected another row.
    void rowChosen(int32_t key);
    // The user left no row selected (a click on the blank area below the rows).
    void selectionCleared();

private:
    void Fill();

    const char* entry_;
    std::vector<ColumnDefinition> columns_;
    std::vector<Row> rows_;
    ColumnSort sort_;
    bool saveWidths_ = true;
    bool filling_ = false;
};
