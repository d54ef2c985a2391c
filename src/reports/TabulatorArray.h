#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Tab positions of a column grid or of the text lines, with the insets of a cell.
class CTabulatorArray {
public:
    void Clear() { tabs_.clear(); }
    void Add(int32_t position) { tabs_.push_back(position); }
    int Count() const { return static_cast<int>(tabs_.size()); }
    int32_t operator[](int i) const { return tabs_.at(static_cast<size_t>(i)); }

    int32_t LeftInCell(int i) const { return (*this)[i] + leftInset; }
    int32_t RightInCell(int i) const { return (*this)[i] - rightInset; }
    // The centre between tab i and tab i + d (d = -1: the column that ends at tab i).
    int32_t CellCentre(int i, int d) const;
    // The point p per cent of the way from tab i + d to tab i.
    int32_t PointInCell(int i, int p, int d) const;

    int32_t leftInset = 100;
    int32_t rightInset = 100;

private:
    std::vector<int32_t> tabs_;
};
