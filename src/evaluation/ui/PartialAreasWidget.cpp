/*
 * Shows the partial areas page. At the top are the assigned partial area and its mode; below them
 * each item has a check box, a partial area field and a count field, and a table lists the
 * measuring points with one area per item. All controls write into a PartialAreasPage shared with
 * the dialog. Leaving a field or using a box or button calls the page's Leave, Tick or Set
 * function, after which ShowTexts redraws everything and resets the table model, which reads and
 * writes the page's points directly. Item arrays are indexed by item number, while grid and table
 * columns follow kItemPageOrder.
 */
#include "evaluation/ui/PartialAreasWidget.h"

#include "base/Prompter.h"
#include "evaluation/Deduction.h"
#include "evaluation/DeductionResult.h"
#include "evaluation/DeductionWizardPages.h"
#include "evaluation/ui/DeductionPageWidgets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Field names by item index.
constexpr std::array<const char*, kItems> kItemNames = {"TS", "BS", "DS", "Decke", "Paket", "TS2"};

// Item columns of the point table start after these two.
constexpr int kFixedColumns = 2; // Station, LfdNr

// Maps a table column to its item number: column 2 gives kItemPageOrder[0], column 3 gives
// kItemPageOrder[1]; at() throws for a column past the last item.
int ItemOfColumn(int column) {
    return kItemPageOrder.at(static_cast<size_t>(column - kFixedColumns));
}

} // namespace

PartialAreasModel::PartialAreasModel(PartialAreasPage& page, Prompter& prompter, QObject* parent)
    : QAbstractTableModel(parent), page_(page), prompter_(prompter) {}

// The headings are in page order, like the item columns, so headerData indexes them by section -
// kFixedColumns.
void PartialAreasModel::SetHeadings(const std::array<std::string, kItems>& headings) {
    headings_ = headings;
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

// A full reset, so the view rereads the row count and every cell after the page may have changed
// its points.
void PartialAreasModel::Refresh() {
    beginResetModel();
    endResetModel();
}

int PartialAreasModel::rowCount(const QModelIndex& parent) const {
    // Flat table: a valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(page_.points.size());
}

int PartialAreasModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kFixedColumns + kItems;
}

QVariant PartialAreasModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() ||
        (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::TextAlignmentRole))
        return {};
    // Item columns align right like the amount fields; the fixed columns keep the view's default
    // alignment.
    if (role == Qt::TextAlignmentRole)
        return index.column() < kFixedColumns ? QVariant()
                                              : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    const PartialAreaPoint& point = page_.points.at(static_cast<size_t>(index.row()));
    if (index.column() == 0)
        return Q(point.station);
    if (index.column() == 1)
        return Q(point.number);
    const int item = ItemOfColumn(index.column());
    // A cell that is not editable shows empty, whatever area it stores.
    if (!page_.CellEditable(index.row(), item))
        return QString();
    return Q(point.areas[static_cast<size_t>(item)]);
}

bool PartialAreasModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only item columns can be written, and only through EditRole.
    if (!index.isValid() || role != Qt::EditRole || index.column() < kFixedColumns)
        return false;
    const std::string text = value.toString().toStdString();
    // A text that is not a number is refused with a warning, and the cell keeps its old value.
    if (!IsNumberText(text)) {
        prompter_.Show(NotANumberMessage(text), MessageIcon::Warning);
        return false;
    }
    // SetCell may refuse as well; in that case no dataChanged is emitted.
    if (!page_.SetCell(index.row(), ItemOfColumn(index.column()), text))
        return false;
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags PartialAreasModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Station and number are never editable; item cells follow CellEditable for their row.
    if (index.column() >= kFixedColumns &&
        page_.CellEditable(index.row(), ItemOfColumn(index.column())))
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant PartialAreasModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    // Points are counted from 1 in the vertical header.
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section == 0)
        return QString("Station");
    if (section == 1)
        return QString("LfdNr");
    return Q(headings_.at(static_cast<size_t>(section - kFixedColumns)));
}

PartialAreasWidget::PartialAreasWidget(PartialAreasPage& page, Prompter& prompter, QWidget* parent)
    : QWidget(parent), page_(page), model_(page, prompter, this) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        "Für die Berechnung des Abzugs aufgrund der Einzelwerte wird die Teilfläche benötigt, "
        "die den einzelnen\nMesspunkten zugeordnet ist.",
        this));
    layout->addWidget(new QLabel("Wenn die Größe der Teilflächen schichtenweise unterschiedlich "
                                 "ist, können Sie diese Flächen unten\neinzeln angeben/ändern.",
                                 this));
    auto* topRow = new QHBoxLayout;
    topRow->addWidget(new QLabel("zug. Teilfläche [m²]", this));
    top_ = MakeAmountEdit(this, "partialTop");
    topRow->addWidget(top_);
    auto* modeGroup = new QGroupBox("zugeordnete Teilfläche wird", this);
    auto* modeLayout = new QGridLayout(modeGroup);
    entered_ = new QRadioButton("eingegeben", modeGroup);
    entered_->setObjectName("entered");
    computed_ = new QRadioButton("errechnet aus:", modeGroup);
    computed_->setObjectName("computed");
    modeLayout->addWidget(entered_, 0, 0);
    modeLayout->addWidget(computed_, 1, 0);
    // The label shows the computed mode's formula: total area over the number of measuring points.
    auto* fraction = new QLabel("Gesamtfläche\n──────────────\nAnz. d. Messpkte", modeGroup);
    fraction->setAlignment(Qt::AlignCenter);
    modeLayout->addWidget(fraction, 0, 1, 2, 1);
    topRow->addWidget(modeGroup);
    topRow->addStretch();
    layout->addLayout(topRow);
    layout->addWidget(new QLabel(
        "Nur die unten augsgewählten Schichten(--pakete) werden zur Abzugsberechnung aufgrund "
        "der Einzelwerte\nherangezogen. Sie haben aber die Möglichkeit die Auswahlt der "
        "Schichten(-pakete) über die Druckknöpfe \nzu ändern.",
        this));

    auto* group = new QGroupBox("Auswahl d. Schichten", this);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel("zug. Teilfläche [m²]", group), 2, 0);
    grid->addWidget(new QLabel("Anzahl Messpunkte", group), 3, 0);
    // Grid column k shows item kItemPageOrder[k], but the controls are stored under the item
    // number, so boxes_[item], partials_[item] and page_.items[item] belong together.
    for (size_t k = 0; k < kItems; ++k) {
        const auto item = static_cast<size_t>(kItemPageOrder[k]);
        const int column = static_cast<int>(k) + 1;
        headings_[item] = MakeHeading({}, group);
        grid->addWidget(headings_[item], 0, column);
        boxes_[item] = new QCheckBox(group);
        boxes_[item]->setObjectName(QString("single") + kItemNames[item]);
        grid->addWidget(boxes_[item], 1, column);
        partials_[item] =
            MakeAmountEdit(group, (std::string("partial") + kItemNames[item]).c_str());
        grid->addWidget(partials_[item], 2, column);
        counts_[item] = MakeAmountEdit(group, (std::string("count") + kItemNames[item]).c_str());
        grid->addWidget(counts_[item], 3, column);
        connect(boxes_[item], &QCheckBox::toggled, this, [this, item](bool ticked) {
            page_.Tick(static_cast<int>(item), ticked);
            ShowTexts();
        });
        connect(partials_[item], &QLineEdit::textChanged, this, [this, item](const QString& text) {
            page_.items[item].partial = text.toStdString();
        });
        connect(partials_[item], &QLineEdit::editingFinished, this, [this, item] {
            // partialsBefore_ holds the text as last shown, giving LeavePartial the value from
            // before the edit.
            page_.LeavePartial(static_cast<int>(item), partialsBefore_[item].toStdString());
            ShowTexts();
        });
        connect(counts_[item], &QLineEdit::textChanged, this, [this, item](const QString& text) {
            page_.items[item].count = text.toStdString();
        });
        connect(counts_[item], &QLineEdit::editingFinished, this, [this, item] {
            // countsBefore_ likewise gives LeaveCount the count as last shown.
            page_.LeaveCount(static_cast<int>(item), countsBefore_[item].toStdString());
            ShowTexts();
        });
    }
    layout->addWidget(group);
    layout->addWidget(new QLabel("Falls einzelne den Messpunkten zugeordnete Teilflächen sich "
                                 "von den oben angegebenen Teilfächen unter-\nscheiden, können "
                                 "sie diese in der folgenden Tabelle angeben/ändern.",
                                 this));
    table_ = new QTableView(this);
    table_->setObjectName("pointTable");
    table_->setModel(&model_);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Five rows at a time, as the page always showed them.
    const int rowHeight = table_->verticalHeader()->defaultSectionSize();
    // Header height plus five rows and 4 pixels; further rows are reached by scrolling.
    table_->setFixedHeight(table_->horizontalHeader()->sizeHint().height() + 5 * rowHeight + 4);
    layout->addWidget(table_);

    connect(top_, &QLineEdit::textChanged, this,
            [this](const QString& text) { page_.top = text.toStdString(); });
    connect(top_, &QLineEdit::editingFinished, this, [this] {
        page_.LeaveTop(topBefore_.toStdString());
        ShowTexts();
    });
    // clicked fires only on a user action, so the checked states set in ShowTexts do not call
    // SetComputed.
    connect(entered_, &QRadioButton::clicked, this, [this] {
        page_.SetComputed(false);
        ShowTexts();
    });
    connect(computed_, &QRadioButton::clicked, this, [this] {
        page_.SetComputed(true);
        ShowTexts();
    });
}

void PartialAreasWidget::Show(const CBauleistung& lot) {
    // ResultHeadings gives the texts in page order, so headings[k] belongs to item
    // kItemPageOrder[k].
    const auto headings = ResultHeadings(lot);
    for (size_t k = 0; k < kItems; ++k) {
        const auto item = static_cast<size_t>(kItemPageOrder[k]);
        headings_[item]->setText(Q(headings[k]));
        boxes_[item]->setText(Q(DeductionItemLabel(lot, static_cast<int>(item))));
    }
    model_.SetHeadings(headings);
    ShowTexts();
}

void PartialAreasWidget::ShowTexts() {
    top_->setText(Q(page_.top));
    // Taken from the field after setting it, for LeaveTop when the field is next left.
    topBefore_ = top_->text();
    // In computed mode the partial area is derived, so the top field is read-only.
    top_->setReadOnly(page_.computed);
    {
        const QSignalBlocker blockEntered(entered_);
        const QSignalBlocker blockComputed(computed_);
        entered_->setChecked(!page_.computed);
        computed_->setChecked(page_.computed);
    }
    for (size_t item = 0; item < kItems; ++item) {
        const PartialItem& entry = page_.items[item];
        const QSignalBlocker blocker(boxes_[item]);
        boxes_[item]->setChecked(entry.ticked);
        boxes_[item]->setEnabled(entry.enabled);
        partials_[item]->setText(Q(entry.partial));
        // An item's partial area can be typed only while the item is ticked, and its count only
        // while it is ticked and the mode is computed.
        partials_[item]->setReadOnly(!entry.ticked);
        partialsBefore_[item] = partials_[item]->text();
        counts_[item]->setText(Q(entry.count));
        counts_[item]->setReadOnly(!entry.ticked || !page_.computed);
        countsBefore_[item] = counts_[item]->text();
    }
    // Resets the point table so it shows the ticks and areas changed by the last action.
    model_.Refresh();
}

void PartialAreasWidget::FocusField(int field) {
    QLineEdit* edit = top_;
    // Field numbers: 0 or below is the top field, 1 to kItems is the partial field of item field -
    // 1, and anything above is the count field of item field - 1 - kItems; e.g. kItems + 1 gives
    // counts_[0].
    if (field >= 1 && field <= kItems)
        edit = partials_.at(static_cast<size_t>(field - 1));
    else if (field > kItems)
        edit = counts_.at(static_cast<size_t>(field - 1 - kItems));
    edit->setFocus();
    edit->selectAll();
}

void PartialAreasWidget::ScrollToPoint(int point) {
    // Points to the first item column of the point's row, which is scrolled to the top of the view
    // and made current.
    const QModelIndex index = model_.index(point, kFixedColumns);
    table_->scrollTo(index, QAbstractItemView::PositionAtTop);
    table_->setCurrentIndex(index);
}
