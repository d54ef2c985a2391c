/*
 * Builds the wizard's page widgets for the offer prices, the areas of the deduction by the mean,
 * and the result table. Each input page keeps in step with a page struct that it does not own.
 * Show stores a pointer to that struct and fills the controls. After that, every textChanged
 * writes the raw text into the struct, and every editingFinished or tick hands the struct to a
 * Leave or Tick function, after which ShowTexts redraws all fields from it and emits Changed so
 * the owner can recheck its buttons. ResultWidget holds no page: it only displays a computed
 * result and reports the chosen package price mode through EpChosen.
 */
#include "evaluation/ui/DeductionPageWidgets.h"

#include "base/ui/NumberFields.h"

#include "evaluation/Deduction.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Converts with QString::fromStdString, so the std::string is read as UTF-8.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

QLabel* Text(const QString& text, QWidget* parent) {
    return new QLabel(text, parent);
}

// Shows a text in a field unless the user is typing in it.
void SetText(QLineEdit* field, const std::string& text) {
    // Comparing first leaves an unchanged field untouched, so its cursor position and selection
    // survive a redraw.
    if (field->text() != Q(text))
        field->setText(Q(text));
}

// Index i here matches prices_[i], typeNames_[i] and page.columns[i]; the names become the price
// fields' object names.
constexpr std::array<const char*, 4> kPriceNames = {"priceTS", "priceTS2", "priceBS", "priceDS"};
constexpr std::array<const char*, 4> kPriceHeadings = {"Tragschicht 1", "Tragschicht 2",
                                                       "Binderschicht", "Deckschicht"};
// Index k here matches boxes_[k], areas_[k] and AreasPage::items[k]; the names are used to build
// the object names of the check boxes and area fields.
constexpr std::array<const char*, 5> kMeanNames = {"TS", "TS2", "BS", "DS", "Decke"};
constexpr std::array<const char*, 5> kMeanHeadings = {"Tragschicht 1", "Tragschicht 2",
                                                      "Binderschicht", "Deckschicht", "Decke"};

} // namespace

// Right-aligned, at least 90 pixels wide and restricted by AcceptNumbersOnly; with an empty name
// the field stays unnamed until the caller sets one, as ResultWidget does.
QLineEdit* MakeAmountEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setAlignment(Qt::AlignRight);
    edit->setMinimumWidth(90);
    AcceptNumbersOnly(*edit);
    return edit;
}

// Copies the label's own font and only turns bold on, so size and family stay those of the
// inherited style.
QLabel* MakeHeading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Page 1.

PricesWidget::PricesWidget(QWidget* parent) : QWidget(parent) {
    // Column 0 holds the price label in grid row 2; each column from 1 up carries, from row 0
    // down, the layer heading, the type name filled by Show and the price field.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        Text("Geben Sie bitte die Angebots-Einheitspreise der einzelnen Schichten ein.", this));
    auto* grid = new QGridLayout;
    for (size_t i = 0; i < prices_.size(); ++i) {
        const int column = static_cast<int>(i) + 1;
        grid->addWidget(MakeHeading(kPriceHeadings[i], this), 0, column);
        typeNames_[i] = Text({}, this);
        typeNames_[i]->setAlignment(Qt::AlignCenter);
        typeNames_[i]->setObjectName(QString("typeName%1").arg(i));
        grid->addWidget(typeNames_[i], 1, column);
        prices_[i] = MakeAmountEdit(this, kPriceNames[i]);
        grid->addWidget(prices_[i], 2, column);
        // Every keystroke is copied into the page as typed text; the lambda dereferences page_, so
        // Show must have run before the field can change.
        connect(prices_[i], &QLineEdit::textChanged, this, [this, i](const QString& text) {
            page_->columns[i].price = text.toStdString();
            emit Changed();
        });
        // Leaving the field lets LeavePrice rework that column's entry, then ShowTexts displays
        // whatever text the page now holds.
        connect(prices_[i], &QLineEdit::editingFinished, this, [this, i] {
            LeavePrice(*page_, static_cast<int>(i));
            ShowTexts();
        });
    }
    priceLabel_ = Text({}, this);
    priceLabel_->setObjectName("priceLabel");
    grid->addWidget(priceLabel_, 2, 0);
    layout->addLayout(grid);
    auto* currencyRow = new QHBoxLayout;
    currencyRow->addWidget(Text("Währung:", this));
    currency_ = new QComboBox(this);
    currency_->setObjectName("currency");
    currencyRow->addWidget(currency_);
    currencyRow->addStretch();
    layout->addLayout(currencyRow);
    layout->addStretch();
    // page_ is null before the first Show, and index -1 means no entry is chosen; in both cases
    // the page keeps its currency.
    connect(currency_, &QComboBox::currentIndexChanged, this, [this] {
        if (!page_ || currency_->currentIndex() < 0)
            return;
        page_->currency = currency_->currentData().toInt();
        ShowTexts();
    });
}

void PricesWidget::Show(PricesPage& page) {
    page_ = &page;
    // Blocked so that clear, addItem and setCurrentIndex do not run the handler above and
    // overwrite page.currency with a passing index.
    const QSignalBlocker blocker(currency_);
    currency_->clear();
    for (const auto& [key, text] : page.currencies)
        currency_->addItem(Q(text), key);
    // findData gives -1 when page.currency is none of the listed keys, which leaves the combo box
    // without a choice.
    currency_->setCurrentIndex(currency_->findData(page.currency));
    for (size_t i = 0; i < prices_.size(); ++i) {
        typeNames_[i]->setText(Q(page.columns[i].typeName));
        // A price can be typed only in a column whose entry reports itself enabled.
        prices_[i]->setEnabled(page.columns[i].Enabled());
    }
    ShowTexts();
}

void PricesWidget::ShowTexts() {
    for (size_t i = 0; i < prices_.size(); ++i)
        SetText(prices_[i], page_->columns[i].price);
    priceLabel_->setText(Q(PriceLabel(*page_)));
    // Changed lets the dialog recompute whether the page is complete enough to go on.
    emit Changed();
}

// Page 2.

AreasWidget::AreasWidget(QWidget* parent) : QWidget(parent) {
    // The total field and the per-item fields share one AreasPage; after leaving any of them,
    // every field and box is redrawn from the page, since the Leave function is given the whole
    // page.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text("Für die Berechnung des Abzugs aufgrund des Mittelwertes wird die "
                           "Gesamtfläche der\nBauleistung bzw. des Abrechnungsbereiches benötigt.",
                           this));
    layout->addWidget(Text("Wenn sich z.B. die Größe der Flächen der einzelnen Schichten(-pakete) "
                           "voneinander\nunterscheiden, können Sie die Flächen der unten "
                           "ausgewählten Schichten(-pakete)\nauch einzeln angeben/ändern.",
                           this));
    auto* totalRow = new QHBoxLayout;
    totalRow->addWidget(Text("Gesamtfläche [m²]", this));
    total_ = MakeAmountEdit(this, "totalArea");
    totalRow->addWidget(total_);
    totalRow->addWidget(Text("Die Gesamtfläche wird automatisch der\nFläche BS + DS + TS "
                             "zugeordnet.",
                             this));
    totalRow->addStretch();
    layout->addLayout(totalRow);
    layout->addWidget(Text("Nur die unten augsgewählten Schichten(--pakete) werden zur "
                           "Abzugsberechnung\naufgrund des Mittelwertes herangezogen. Sie haben "
                           "aber die Möglichkeit die Auswahl\nder Schichten(-pakete) über die "
                           "Druckknöpfe zu ändern.",
                           this));
    auto* group = new QGroupBox("Auswahl d. Schichten", this);
    auto* grid = new QGridLayout(group);
    grid->addWidget(Text("Gesamtfläche [m²]", group), 1, 0);
    // Check box k sits in grid row 0 and area field k below it in row 1, both in column k + 1;
    // column 0 of row 1 carries the label.
    for (size_t k = 0; k < boxes_.size(); ++k) {
        const int column = static_cast<int>(k) + 1;
        boxes_[k] = new QCheckBox(kMeanHeadings[k], group);
        boxes_[k]->setObjectName(QString("mean") + kMeanNames[k]);
        grid->addWidget(boxes_[k], 0, column);
        areas_[k] = MakeAmountEdit(group, (std::string("area") + kMeanNames[k]).c_str());
        grid->addWidget(areas_[k], 1, column);
        // The tick runs through TickMeanItem rather than writing the flag directly, and ShowTexts
        // then redraws every box and field from the page.
        connect(boxes_[k], &QCheckBox::toggled, this, [this, k](bool ticked) {
            TickMeanItem(*page_, static_cast<int>(k), ticked);
            ShowTexts();
        });
        connect(areas_[k], &QLineEdit::textChanged, this, [this, k](const QString& text) {
            page_->items[k].area = text.toStdString();
            emit Changed();
        });
        // Leaving any area field reworks all mean areas together, so this lambda needs no index.
        connect(areas_[k], &QLineEdit::editingFinished, this, [this] {
            LeaveMeanAreas(*page_);
            ShowTexts();
        });
    }
    layout->addWidget(group);
    layout->addStretch();
    // Unlike the area fields, typing the total emits no Changed; the button state follows the
    // total only once ShowTexts runs after the field is left.
    connect(total_, &QLineEdit::textChanged, this,
            [this](const QString& text) { page_->total = text.toStdString(); });
    connect(total_, &QLineEdit::editingFinished, this, [this] {
        // totalBefore_ is the total as last shown, so LeaveTotalArea receives the value from
        // before this edit, while the new text is already in the page.
        LeaveTotalArea(*page_, totalBefore_.toStdString());
        ShowTexts();
    });
}

QLineEdit* AreasWidget::Field(int field) const {
    // Index 0 or below is the total; n from 1 up is areas_[n - 1], and at() throws past the last
    // area field. Example: 3 gives areas_[2].
    return field <= 0 ? total_ : areas_.at(static_cast<size_t>(field - 1));
}

void AreasWidget::Show(AreasPage& page) {
    page_ = &page;
    // A total that is not editable is both read-only and greyed out.
    total_->setReadOnly(!page.totalEditable);
    total_->setEnabled(page.totalEditable);
    ShowTexts();
}

void AreasWidget::ShowTexts() {
    SetText(total_, page_->total);
    // Taken after the page text is shown, so the next editingFinished passes what the user last
    // saw.
    totalBefore_ = Q(page_->total);
    for (size_t k = 0; k < boxes_.size(); ++k) {
        const MeanItem& entry = page_->items[k];
        // Blocks toggled while the tick is set from the page, so redrawing does not call
        // TickMeanItem again.
        const QSignalBlocker blocker(boxes_[k]);
        boxes_[k]->setChecked(entry.ticked);
        // A box can be changed only when its item is enabled and not locked; a locked item keeps
        // its tick.
        boxes_[k]->setEnabled(entry.enabled && !entry.locked);
        // An enabled item that is not Editable shows its area read-only instead of greyed out.
        areas_[k]->setReadOnly(!entry.Editable());
        areas_[k]->setEnabled(entry.enabled);
        SetText(areas_[k], entry.area);
    }
    emit Changed();
}

// Page 4.

ResultWidget::ResultWidget(QWidget* parent) : QWidget(parent) {
    // The result page has no page struct: Show fills every cell from a DeductionResult, and all
    // value fields are read-only.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text("Die Berechnung führte\nzu folgenden Ergebnissen:", this));
    auto* epGroup = new QGroupBox("Berechnung des EP für Schichtenpakete", this);
    auto* epLayout = new QVBoxLayout(epGroup);
    byThickness_ = new QRadioButton("(Abr.Dicke / Solldicke) * summierter AEP", epGroup);
    byThickness_->setObjectName("epByThickness");
    summed_ = new QRadioButton("summierte EP der Einzelschichten", epGroup);
    summed_->setObjectName("epSummed");
    epLayout->addWidget(byThickness_);
    epLayout->addWidget(summed_);
    layout->addWidget(epGroup);
    // clicked fires only on a user action, so setting the buttons in Show does not emit EpChosen.
    connect(byThickness_, &QRadioButton::clicked, this, [this] { emit EpChosen(true); });
    connect(summed_, &QRadioButton::clicked, this, [this] { emit EpChosen(false); });

    // Object name prefixes for the five cell rows; a cell is named prefix plus column, e.g. mean2
    // for row 3, column 2.
    static const char* const rowNames[] = {"aep", "ep", "single", "mean", "max"};
    auto* prices = new QGroupBox("Einheitspreise", this);
    auto* priceGrid = new QGridLayout(prices);
    auto* deductions = new QGroupBox(this);
    auto* deductionGrid = new QGridLayout(deductions);
    for (size_t row = 0; row < cells_.size(); ++row) {
        // Rows 0 and 1 are the price rows of the first group; rows 2 to 4 go to the deduction
        // group, shifted to start at grid row 1 under the headings. Example: row 3 lands in
        // deduction grid row 3 - 2 + 1 = 2.
        QGroupBox* box = row < 2 ? prices : deductions;
        QGridLayout* grid = row < 2 ? priceGrid : deductionGrid;
        const int gridRow = static_cast<int>(row < 2 ? row : row - 2) + 1;
        grid->addWidget(Text(kResultRowLabels[row], box), gridRow, 0);
        for (size_t k = 0; k < kItems; ++k) {
            auto* cell = MakeAmountEdit(box, "");
            cell->setObjectName(QString("%1%2").arg(rowNames[row]).arg(k));
            cell->setReadOnly(true);
            cells_[row][k] = cell;
            grid->addWidget(cell, gridRow, static_cast<int>(k) + 1);
        }
        // Each row ends with a currency label in the column after the last item.
        currencies_[row] = Text({}, box);
        grid->addWidget(currencies_[row], gridRow, kItems + 1);
    }
    // Each group gets its own headings: headings_[k] above the prices and headings_[k + kItems]
    // above the deductions, with texts set in Show.
    for (size_t k = 0; k < kItems; ++k) {
        headings_[k] = MakeHeading({}, prices);
        priceGrid->addWidget(headings_[k], 0, static_cast<int>(k) + 1);
        headings_[k + kItems] = MakeHeading({}, deductions);
        deductionGrid->addWidget(headings_[k + kItems], 0, static_cast<int>(k) + 1);
    }
    // The total sits in grid row 4, below the three deduction rows, in column kItems, the last
    // item column; its label is kResultRowLabels[5] and its currency label is currencies_[5].
    deductionGrid->addWidget(Text(kResultRowLabels[5], deductions), 4, 0);
    total_ = MakeAmountEdit(deductions, "total");
    total_->setReadOnly(true);
    deductionGrid->addWidget(total_, 4, kItems);
    currencies_[5] = Text({}, deductions);
    deductionGrid->addWidget(currencies_[5], 4, kItems + 1);
    layout->addWidget(prices);
    layout->addWidget(deductions);
    layout->addStretch();
}

void ResultWidget::Show(const CBauleistung& lot, const DeductionResult& result, bool epByThickness,
                        bool epChoosable) {
    // Blocked so that setting the checked state here cannot report a choice back to the dialog.
    const QSignalBlocker blockThickness(byThickness_);
    const QSignalBlocker blockSummed(summed_);
    byThickness_->setChecked(epByThickness);
    summed_->setChecked(!epByThickness);
    byThickness_->setEnabled(epChoosable);
    summed_->setEnabled(epChoosable);
    // Both heading rows show the same texts from ResultHeadings, in page order.
    const auto headings = ResultHeadings(lot);
    for (size_t k = 0; k < kItems; ++k) {
        headings_[k]->setText(Q(headings[k]));
        headings_[k + kItems]->setText(Q(headings[k]));
    }
    for (auto* label : currencies_)
        label->setText(Q(result.currencyLabel));
    for (size_t k = 0; k < kItems; ++k) {
        // Column k shows item kItemPageOrder[k]; unit prices come instead from result.unitPrices
        // through the slot tables kOfferPriceSlots and kBillingPriceSlots for the same column.
        const ItemDeductionResult& item = result.items[static_cast<size_t>(kItemPageOrder[k])];
        cells_[0][k]->setText(Q(result.unitPrices[kOfferPriceSlots[k]]));
        cells_[1][k]->setText(Q(result.unitPrices[kBillingPriceSlots[k]]));
        cells_[2][k]->setText(Q(item.singleTotal));
        cells_[3][k]->setText(Q(item.mean));
        cells_[4][k]->setText(Q(item.maximum));
    }
    total_->setText(Q(result.total));
}
