#pragma once

#include "evaluation/DeductionResult.h"
#include "evaluation/DeductionWizardPages.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QRadioButton;

// A line edit named `name` that reports a change of its text and its leaving.
QLineEdit* MakeAmountEdit(QWidget* parent, const char* name);
// Heading labels of the item columns, bold and centred.
QLabel* MakeHeading(const QString& text, QWidget* parent);

// Page 1: offer unit prices and currency.
class PricesWidget : public QWidget {
    Q_OBJECT
public:
    explicit PricesWidget(QWidget* parent = nullptr);
    void Show(PricesPage& page);
    QLineEdit* Price(int column) const { return prices_[static_cast<size_t>(column)]; }

signals:
    void Changed();

private:
    void ShowTexts();

    PricesPage* page_ = nullptr;
    std::array<QLabel*, 4> typeNames_{};
    std::array<QLineEdit*, 4> prices_{};
    QLabel* priceLabel_ = nullptr;
    QComboBox* currency_ = nullptr;
};

// Page 2: total area and the items of the deduction by the mean.
class AreasWidget : public QWidget {
    Q_OBJECT
public:
    explicit AreasWidget(QWidget* parent = nullptr);
    void Show(AreasPage& page);
    // The field of FirstInvalidArea.
    QLineEdit* Field(int field) const;

signals:
    void Changed();

private:
    void ShowTexts();

    AreasPage* page_ = nullptr;
    QLineEdit* total_ = nullptr;
    QString totalBefore_;
    std::array<QCheckBox*, 5> boxes_{};
    std::array<QLineEdit*, 5> areas_{};
};

// Page 4: unit prices and deductions.
class ResultWidget : public QWidget {
    Q_OBJECT
public:
    explicit ResultWidget(QWidget* parent = nullptr);
    // Shows the result; `epChoosable` enables the choice of the package unit price.
    void Show(const CBauleistung& lot, const DeductionResult& result, bool epByThickness,
              bool epChoosable);

signals:
    // The user chose how the unit price of a package is computed.
    void EpChosen(bool byThickness);

private:
    QRadioButton* byThickness_ = nullptr;
    QRadioButton* summed_ = nullptr;
    std::array<QLabel*, 12> headings_{};
    std::array<QLabel*, 6> currencies_{};
    // Rows AEP, EP, single, mean, maximum; columns in page order.
    std::array<std::array<QLineEdit*, 6>, 5> cells_{};
    QLineEdit* total_ = nullptr;
};
