/*
 * Edits the over- and under-thickness compensation of a lot on private copies and writes back only
 * through SaveCompensation. The constructor applies the mode rule, prepares the compensation with
 * the place, builds the table and shows the values. In layer rows only the billing thickness can
 * be typed, and only in manual mode for active layers. In free rows, target, actual and billing
 * thickness can be typed in manual mode, and + and _ follow from them when the field is left.
 * Recompute reruns the calculation on the copies. Store reads the fields, saves and closes with
 * the code that RunCompensationDialog maps to its result.
 */
#include "evaluation/ui/CompensationDialog.h"

#include "base/ui/NumberFields.h"

#include "base/ui/DateEdit.h"
#include "evaluation/Auswertung.h"
#include "evaluation/CompensationEditing.h"
#include "evaluation/LayerCatalogues.h"
#include "records/Stationing.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using Index = CAusgleichsberechnung::LayerIndex;

QString ToQ(const std::string& text) {
    return QString::fromStdString(text);
}

std::string FromQ(const QString& text) {
    return text.toStdString();
}

// The layer rows from the top down, with the suffix of their field names, the caption and
// the mix type of the lot.
struct LayerRow {
    // Indexes both layerFields_ and compensation_.Layer.
    Index index;
    // Forms the object names of the row's widgets, for example "sdDS" or "adTS2".
    const char* suffix;
    const char* caption;
};
// The array order is the table order: DS in table row 1 down to FS in row 5.
constexpr LayerRow kLayerRows[] = {
    {Index::kDS, "DS", "Deckschicht"},       {Index::kBS, "BS", "Binderschicht"},
    {Index::kTS2, "TS2", "Tragschicht 2"},   {Index::kTS, "TS", "Tragschicht 1"},
    {Index::kFS, "FS", "Fundationsschicht"},
};

// Looks up the lot's type id in the catalogue of its layer. TS2 and TS share the base course
// catalogue but use different ids.
const char* MixTypeName(const CBauleistung& lot, Index index) {
    switch (index) {
    case Index::kDS:
        return LayerTypeOf(SurfaceCourseTypes(), lot.Deckschicht_ID).name;
    case Index::kBS:
        return LayerTypeOf(BinderCourseTypes(), lot.Binderschicht_ID).name;
    case Index::kTS2:
        return LayerTypeOf(BaseCourseTypes(), lot.Tragschicht2_ID).name;
    case Index::kTS:
        return LayerTypeOf(BaseCourseTypes(), lot.Tragschicht_ID).name;
    case Index::kFS:
        return LayerTypeOf(FoundationTypes(), lot.Fundschicht_ID).name;
    }
    return "";
}

// Columns of a row's fields.
enum Column : size_t { kSD = 0, kIst = 1, kMehr = 2, kMinder = 3, kAD = 4 };
// Indexed by Column; gives the prefix of each field's object name, for example "mehrBS".
constexpr const char* kColumnNames[] = {"sd", "ist", "mehr", "minder", "ad"};

double Number(const QLineEdit* field) {
    return ParseNumber(FromQ(field->text()));
}

} // namespace

// exec returns Accepted from accept, kPreview from the preview button through done, and anything
// else, such as reject, counts as cancelled.
CompensationDialogResult RunCompensationDialog(CDb& db, Prompter& /*prompter*/,
                                               CAuswertung& evaluation, CBauleistung& lot,
                                               CAusgleichsberechnung& compensation,
                                               QWidget* parent) {
    // The dialog has no messages of its own; the data access shows its errors itself.
    CompensationDialog dialog(db, evaluation, lot, compensation, parent);
    switch (dialog.exec()) {
    case QDialog::Accepted:
        return CompensationDialogResult::Accepted;
    case CompensationDialog::kPreview:
        return CompensationDialogResult::Preview;
    default:
        return CompensationDialogResult::Cancelled;
    }
}

// targetLot_ and target_ refer to the caller's objects, while lot_ and compensation_ are copies.
// The mode rule and the preparation run before BuildLayout, because the layout reads lot_ for the
// mix-type names.
CompensationDialog::CompensationDialog(CDb& db, CAuswertung& evaluation, CBauleistung& lot,
                                       CAusgleichsberechnung& compensation, QWidget* parent)
    : QDialog(parent), db_(db), evaluation_(evaluation), targetLot_(lot), target_(compensation),
      lot_(lot), compensation_(compensation) {
    setObjectName("CompensationDialog");
    setWindowTitle("Mehr-, Minderdicken Ausgleichsberechnung");
    ApplyCompensationModeRule(lot_);
    PrepareCompensationForDialog(compensation_, lot_, CompensationPlace(db_, lot_));
    BuildLayout();

    oneLayer_->setChecked(lot_.Ausgleich_nur1Schicht != 0);
    allLayers_->setChecked(lot_.Ausgleich_nur1Schicht == 0);
    // Only the one-layer choice can be locked; the all-layers choice stays enabled.
    oneLayer_->setEnabled(!OneLayerChoiceLocked(lot_));
    automatic_->setChecked(lot_.autom_Berechnung != 0);
    // A stored date of 0 means none was set, so today's date is shown.
    date_->setDate(compensation_.date != 0 ? DateOf(compensation_.date) : QDate::currentDate());
    ShowCompensation();
    ApplyAutomatic();

    // clicked fires only on user clicks, not on the setChecked calls above. Each mode change
    // recomputes the copies.
    connect(oneLayer_, &QRadioButton::clicked, this, [this] {
        lot_.Ausgleich_nur1Schicht = 1;
        Recompute();
    });
    connect(allLayers_, &QRadioButton::clicked, this, [this] {
        lot_.Ausgleich_nur1Schicht = 0;
        Recompute();
    });
    // Turning automatic off keeps the current values and makes them editable. Turning it on
    // recomputes.
    connect(automatic_, &QCheckBox::clicked, this, [this](bool ticked) {
        lot_.autom_Berechnung = ticked ? 1 : 0;
        ApplyAutomatic();
        if (ticked)
            Recompute();
    });
}

// A right-aligned numeric field, nine zero digits wide, owned by the dialog.
QLineEdit* CompensationDialog::Field(const QString& name) {
    auto* field = new QLineEdit(this);
    field->setObjectName(name);
    field->setAlignment(Qt::AlignRight);
    AcceptNumbersOnly(*field);
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(QString(9, '0')));
    return field;
}

void CompensationDialog::BuildLayout() {
    auto* table = new QGridLayout;
    // The headers start at column 1; column 0 holds the layer caption.
    const QString headers[] = {"Mischgut", "Solldicke", "Istdicke\n(arrthm. Mittel)",
                               "+",        "_",         "Abrechnungs-\ndicke"};
    for (int c = 0; c < 6; ++c) {
        auto* header = new QLabel(headers[c], this);
        header->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        table->addWidget(header, 0, c + 1);
    }
    int row = 1;
    for (const LayerRow& layer : kLayerRows) {
        table->addWidget(new QLabel(QString(layer.caption) + ":", this), row, 0);
        auto* type = new QLabel(QString::fromUtf8(MixTypeName(lot_, layer.index)), this);
        type->setObjectName(QString("type") + layer.suffix);
        table->addWidget(type, row, 1);
        RowFields& fields = layerFields_[static_cast<size_t>(layer.index)];
        for (size_t c = 0; c < fields.size(); ++c) {
            fields[c] = Field(QString(kColumnNames[c]) + layer.suffix);
            // In layer rows only the billing thickness starts out writable. ApplyAutomatic may
            // lock it as well.
            fields[c]->setReadOnly(c != kAD);
            table->addWidget(fields[c], row, static_cast<int>(c) + 2);
        }
        QLineEdit* billing = fields[kAD];
        // Normalises typed text only while the field is writable. It captures the field, not the
        // dialog.
        connect(billing, &QLineEdit::editingFinished, this, [billing] {
            if (!billing->isReadOnly())
                billing->setText(ToQ(TypedThicknessText(FromQ(billing->text()))));
        });
        ++row;
    }
    // The free rows sit below the five layer rows. Their name field spans the caption and mix-type
    // columns.
    for (size_t i = 0; i < freeFields_.size(); ++i) {
        const QString number = QString::number(i + 1);
        freeNames_[i] = new QLineEdit(this);
        freeNames_[i]->setObjectName("nameFree" + number);
        table->addWidget(freeNames_[i], row, 0, 1, 2);
        RowFields& fields = freeFields_[i];
        for (size_t c = 0; c < fields.size(); ++c) {
            fields[c] = Field(QString(kColumnNames[c]) + "Free" + number);
            // + and _ are never typed in free rows; LeaveFreeRow computes them.
            fields[c]->setReadOnly(c == kMehr || c == kMinder);
            table->addWidget(fields[c], row, static_cast<int>(c) + 2);
        }
        // Leaving target or actual recomputes + and _. The billing thickness is only normalised,
        // since it does not enter the balance.
        for (size_t c : {kSD, kIst, kAD}) {
            QLineEdit* field = fields[c];
            connect(field, &QLineEdit::editingFinished, this, [this, field, c, i] {
                if (field->isReadOnly())
                    return;
                field->setText(ToQ(TypedThicknessText(FromQ(field->text()))));
                if (c != kAD)
                    LeaveFreeRow(static_cast<int>(i));
            });
        }
        ++row;
    }

    auto* mode = new QGroupBox(this);
    auto* modeColumn = new QVBoxLayout(mode);
    modeColumn->addWidget(
        new QLabel("Ausgleich der Minderdicke\neiner Schicht mit der\nMehrdicke", mode));
    oneLayer_ = new QRadioButton("der unmittelbar\ndarüberliegenden\nSchicht", mode);
    oneLayer_->setObjectName("oneLayerRadio");
    allLayers_ = new QRadioButton("aller darüberliegender\nSchichten", mode);
    allLayers_->setObjectName("allLayersRadio");
    modeColumn->addWidget(oneLayer_);
    modeColumn->addWidget(allLayers_);
    automatic_ = new QCheckBox("Automatisch berechnen", this);
    automatic_->setObjectName("automaticCheck");
    // Recomputes on request, whatever the automatic setting.
    auto* recompute = new QPushButton("Neu berechnen", this);
    recompute->setObjectName("recomputeButton");
    connect(recompute, &QPushButton::clicked, this, &CompensationDialog::Recompute);
    auto* side = new QVBoxLayout;
    side->addWidget(mode);
    side->addWidget(automatic_);
    side->addWidget(recompute);
    side->addStretch();

    auto* texts = new QGridLayout;
    auto* regulation = new QLineEdit(ToQ(evaluation_.Title()), this);
    regulation->setObjectName("regulationTitle");
    regulation->setReadOnly(true);
    texts->addWidget(new QLabel("Vorschrift:", this), 0, 0);
    texts->addWidget(regulation, 0, 1);
    auto* remarksLabel = new QLabel("Bemerkungen:", this);
    remarksLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    texts->addWidget(remarksLabel, 1, 0);
    auto* remarkColumn = new QVBoxLayout;
    remarkColumn->setSpacing(2);
    for (size_t i = 0; i < remarks_.size(); ++i) {
        remarks_[i] = new QLineEdit(this);
        remarks_[i]->setObjectName(QString("remark%1").arg(i + 1));
        remarkColumn->addWidget(remarks_[i]);
    }
    texts->addLayout(remarkColumn, 1, 1);
    place_ = new QLineEdit(this);
    place_->setObjectName("placeEdit");
    // A QDateEdit shows its special value text at its minimum date, so that date appears blank.
    date_ = MakeDateEdit("dateEdit", this);
    date_->setSpecialValueText(QString());
    auto* placeRow = new QHBoxLayout;
    placeRow->addWidget(place_, 1);
    placeRow->addSpacing(12);
    placeRow->addWidget(new QLabel("Datum:", this));
    placeRow->addWidget(date_);
    texts->addWidget(new QLabel("Ort:", this), 2, 0);
    texts->addLayout(placeRow, 2, 1);

    auto* buttons = new QDialogButtonBox(this);
    // OK has AcceptRole and reaches the overridden accept, which stores. The preview button has
    // ActionRole, so it does not emit accepted and stores through its own clicked connection.
    auto* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    ok->setObjectName("okButton");
    ok->setDefault(true);
    auto* cancel = buttons->addButton("Abbrechen", QDialogButtonBox::RejectRole);
    cancel->setObjectName("cancelButton");
    auto* preview = buttons->addButton("Druckvorschau", QDialogButtonBox::ActionRole);
    preview->setObjectName("previewButton");
    connect(buttons, &QDialogButtonBox::accepted, this, &CompensationDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CompensationDialog::reject);
    connect(preview, &QPushButton::clicked, this, [this] { Store(kPreview); });

    auto* top = new QHBoxLayout;
    top->addLayout(table);
    top->addSpacing(12);
    top->addLayout(side);
    auto* page = new QVBoxLayout(this);
    page->addLayout(top);
    page->addLayout(texts);
    page->addWidget(buttons);
}

// Inactive layers get all five fields blanked. Active layers show target, mean and amounts with
// different formatters. Free rows are always filled.
void CompensationDialog::ShowCompensation() {
    for (const LayerRow& layer : kLayerRows) {
        const CAusgleichSchicht& values = compensation_.Layer(layer.index);
        RowFields& fields = layerFields_[static_cast<size_t>(layer.index)];
        if (!values.active) {
            for (QLineEdit* field : fields)
                field->clear();
            continue;
        }
        fields[kSD]->setText(ToQ(TargetText(values.SD)));
        fields[kIst]->setText(ToQ(MeanText(values.Ist)));
        fields[kMehr]->setText(ToQ(AmountText(values.Mehr)));
        fields[kMinder]->setText(ToQ(AmountText(values.Minder)));
        fields[kAD]->setText(ToQ(AmountText(values.AD)));
    }
    for (size_t i = 0; i < freeFields_.size(); ++i) {
        const CAusgleichZeile& values = compensation_.freeRows[i];
        RowFields& fields = freeFields_[i];
        freeNames_[i]->setText(ToQ(compensation_.freeRowNames[i]));
        fields[kSD]->setText(ToQ(PositiveText(values.SD)));
        fields[kIst]->setText(ToQ(PositiveText(values.Ist)));
        fields[kMehr]->setText(ToQ(AmountText(values.Mehr)));
        fields[kMinder]->setText(ToQ(AmountText(values.Minder)));
        fields[kAD]->setText(ToQ(PositiveText(values.AD)));
    }
    // Lines beyond remarkCount are blanked.
    for (size_t i = 0; i < remarks_.size(); ++i)
        remarks_[i]->setText(static_cast<int>(i) < compensation_.remarkCount
                                 ? ToQ(compensation_.remarks[i])
                                 : QString());
    place_->setText(ToQ(compensation_.place));
}

// Place and date are always read. In automatic mode nothing else is read, because those fields are
// read-only and the values come from the calculation.
void CompensationDialog::ReadFields() {
    compensation_.place = FromQ(place_->text());
    compensation_.date = TimestampOf(date_->date());
    if (lot_.autom_Berechnung)
        return;
    for (const LayerRow& layer : kLayerRows) {
        CAusgleichSchicht& values = compensation_.Layer(layer.index);
        // An inactive layer's billing thickness is set to 0 whatever its field holds.
        values.AD = values.active ? Number(layerFields_[static_cast<size_t>(layer.index)][kAD]) : 0;
    }
    for (size_t i = 0; i < freeFields_.size(); ++i) {
        CAusgleichZeile& values = compensation_.freeRows[i];
        values.SD = Number(freeFields_[i][kSD]);
        values.Ist = Number(freeFields_[i][kIst]);
        values.AD = Number(freeFields_[i][kAD]);
        // Derives + and _ of the free row from its target and actual values.
        UpdateFreeRowBalance(values);
        compensation_.freeRowNames[i] = FromQ(freeNames_[i]->text());
    }
    compensation_.remarkCount = 0;
    for (size_t i = 0; i < remarks_.size(); ++i) {
        compensation_.remarks[i] = FromQ(remarks_[i]->text());
        if (!compensation_.remarks[i].empty())
            compensation_.remarkCount = static_cast<int>(i) + 1;
    }
}

// The place is copied first so the calculation sees the current text. Other entries typed into the
// fields are not read, and ShowCompensation then replaces them.
void CompensationDialog::Recompute() {
    compensation_.place = FromQ(place_->text());
    RecomputeCompensation(compensation_, lot_);
    ShowCompensation();
}

// A layer's billing thickness stays writable only in manual mode for an active layer. The free-row
// names, target, actual and billing fields and the remarks follow the automatic setting; + and _
// stay read-only.
void CompensationDialog::ApplyAutomatic() {
    const bool automatic = lot_.autom_Berechnung != 0;
    for (const LayerRow& layer : kLayerRows)
        layerFields_[static_cast<size_t>(layer.index)][kAD]->setReadOnly(
            automatic || !compensation_.Layer(layer.index).active);
    for (size_t i = 0; i < freeFields_.size(); ++i) {
        freeNames_[i]->setReadOnly(automatic);
        for (size_t c : {kSD, kIst, kAD})
            freeFields_[i][c]->setReadOnly(automatic);
    }
    for (QLineEdit* remark : remarks_)
        remark->setReadOnly(automatic);
}

// Works on a temporary record, so compensation_ changes only when ReadFields runs.
void CompensationDialog::LeaveFreeRow(int row) {
    const auto i = static_cast<size_t>(row);
    CAusgleichZeile values;
    values.SD = Number(freeFields_[i][kSD]);
    values.Ist = Number(freeFields_[i][kIst]);
    UpdateFreeRowBalance(values);
    freeFields_[i][kMehr]->setText(ToQ(AmountText(values.Mehr)));
    freeFields_[i][kMinder]->setText(ToQ(AmountText(values.Minder)));
}

void CompensationDialog::accept() {
    Store(QDialog::Accepted);
}

// lot_ is copied so that a failed save leaves it unchanged for another try. SaveCompensation gets
// the caller's lot and compensation as targets. On failure the dialog stays open; otherwise done
// ends exec with `code`.
void CompensationDialog::Store(int code) {
    ReadFields();
    CBauleistung edited = lot_;
    StoreCompensationInLot(compensation_, edited);
    if (!SaveCompensation(db_, evaluation_, targetLot_, target_, edited))
        return;
    done(code);
}
