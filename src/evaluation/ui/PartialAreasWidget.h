#pragma once

#include "evaluation/DeductionPartialAreas.h"

#include <QAbstractTableModel>
#include <QWidget>

#include <array>

class Prompter;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableView;
struct CBauleistung;

// The points of the deduction list with their partial areas: "Station", "LfdNr" and one
// column per item in page order. A cell takes a value when the point is below in a ticked
// item; a text that is not a number is refused with a message.
class PartialAreasModel : public QAbstractTableModel {
    Q_OBJECT
public:
    PartialAreasModel(PartialAreasPage& page, Prompter& prompter, QObject* parent = nullptr);
    void SetHeadings(const std::array<std::string, kItems>& headings);
    // Shows the page's texts again.
    void Refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    PartialAreasPage& page_;
    Prompter& prompter_;
    std::array<std::string, kItems> headings_;
};

// Page 3: the partial areas of the measuring points and the items of the deduction by single
// values.
class PartialAreasWidget : public QWidget {
    Q_OBJECT
public:
    PartialAreasWidget(PartialAreasPage& page, Prompter& prompter, QWidget* parent = nullptr);
    // Shows the page after it was opened.
    void Show(const CBauleistung& lot);
    // The field of a failed check (PartialAreasCheck::field) or the point to scroll to.
    void FocusField(int field);
    void ScrollToPoint(int point);
    QTableView* Table() const { return table_; }

private:
    void ShowTexts();

    PartialAreasPage& page_;
    PartialAreasModel model_;
    QLineEdit* top_ = nullptr;
    QString topBefore_;
    QRadioButton* entered_ = nullptr;
    QRadioButton* computed_ = nullptr;
    std::array<QLabel*, kItems> headings_{};
    std::array<QCheckBox*, kItems> boxes_{};
    std::array<QLineEdit*, kItems> partials_{};
    std::array<QString, kItems> partialsBefore_;
    std::array<QLineEdit*, kItems> counts_{};
    std::array<QString, kItems> countsBefore_;
    QTableView* table_ = nullptr;
};
