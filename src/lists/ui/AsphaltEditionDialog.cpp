/*
 * Edits asphalt regulation editions through a head with key, name and edition, the paid-surplus
 * row, two option boxes, a base-course proposal and a grid of numeric parameters placed by control
 * number. AddFields first creates one EditionNumberField per number field and then builds the head
 * and the grid; both fetch those fields through Number(). FieldTexts returns name, edition, the
 * numbers, the proposal and the two option texts in that order, which is the layout ShowFields
 * reads by field index. ShowFields also switches the wording of two labels to match the 25-rules
 * option.
 */
#include "lists/ui/AsphaltEditionDialog.h"

#include "capture/ui/DialogSupport.h"
#include "lists/EditionFields.h"
#include "lists/ValueListEntries.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// The package cm limits that only the 25 rules evaluate.
constexpr int kPackageCmControls[] = {1051, 1052};

// Where each parameter stands in the grid: row 3 large lots, 4 small lots, 5 single values,
// 6 cm; columns as the heads of AddColumnHeads.
struct GridCell {
    // control names the number field fetched through Number(); row and column give its grid
    // position.
    int control, row, column;
};
// Each control appears once, and positions not listed stay empty: column 9 has a field only in row
// 3, and columns 5 and 6 only in row 4.
constexpr GridCell kCells[] = {
    {1033, 3, 1}, {1028, 3, 2},  {1030, 3, 3},  {1040, 3, 4}, {1029, 3, 7},  {1031, 3, 8},
    {1043, 3, 9}, {1061, 3, 10}, {1035, 4, 1},  {1032, 4, 2}, {1037, 4, 3},  {1041, 4, 4},
    {1047, 4, 5}, {1050, 4, 6},  {1036, 4, 7},  {1038, 4, 8}, {1062, 4, 10}, {1034, 5, 1},
    {1023, 5, 2}, {1025, 5, 3},  {1027, 5, 4},  {1024, 5, 7}, {1026, 5, 8},  {1060, 5, 10},
    {1051, 6, 1}, {1052, 6, 2},  {1063, 6, 10},
};

// Heads are centred and aligned to the bottom, so short heads line up with the last line of the
// multi-line heads beside them.
QLabel* Head(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    return label;
}

} // namespace

AsphaltEditionDialog::AsphaltEditionDialog(CDb& db, ValueListEditor editor, QWidget* parent)
    : ValueListDialog(db, std::move(editor),
                      "ZTV-Asphalt und ZTV LW 16 (Richtlinie für den Bau Ländlicher Wege)", parent),
      baseEditions_(BaseEditionChoices(db)) {
    Build();
}

void AsphaltEditionDialog::AddFields(QBoxLayout* layout) {
    // Number() indexes into numbers_, so every number field must exist before HeadLines and
    // ParameterGrid look them up.
    for (const auto& field : AsphaltNumberFields()) {
        numbers_.emplace_back(this, field.control);
        connect(numbers_.back().Edit(), &QLineEdit::editingFinished, this, [this] { FieldLeft(); });
    }
    layout->addLayout(HeadLines());
    layout->addLayout(ParameterGrid());
}

QLayout* AsphaltEditionDialog::HeadLines() {
    auto* form = new QGridLayout;
    key_ = new QLineEdit(this);
    key_->setObjectName("control1020");
    key_->setReadOnly(true);
    // Wide enough for six digits plus 12 pixels for the frame.
    key_->setMaximumWidth(key_->fontMetrics().horizontalAdvance("000000") + 12);
    vorschrift_ = new QLineEdit(this);
    vorschrift_->setObjectName("control1039");
    vorschrift_->setMinimumWidth(360);
    fassung_ = new QLineEdit(this);
    fassung_->setObjectName("control1019");
    for (auto* field : {vorschrift_, fassung_})
        connect(field, &QLineEdit::editingFinished, this, [this] { FieldLeft(); });
    form->addWidget(new QLabel("Nr.", this), 0, 0);
    form->addWidget(key_, 0, 1);
    form->addWidget(new QLabel("Vorschrift", this), 0, 2);
    form->addWidget(vorschrift_, 0, 3);
    form->addWidget(new QLabel("Fassung", this), 0, 4);
    form->addWidget(fassung_, 0, 5);
    form->setColumnStretch(3, 1);

    // The surplus row takes two number fields that are not in kCells; ShowRuleTexts sets its first
    // label's text.
    auto* surplus = new QGroupBox("Vergütete Mehrdicke", this);
    auto* surplusRow = new QHBoxLayout(surplus);
    topSurplusLabel_ = new QLabel(surplus);
    surplusRow->addWidget(topSurplusLabel_);
    surplusRow->addWidget(Number(1195).Edit());
    surplusRow->addWidget(new QLabel("%", surplus));
    surplusRow->addSpacing(16);
    surplusRow->addWidget(new QLabel("Restlichen Schichten bi zu", surplus));
    surplusRow->addWidget(Number(1196).Edit());
    surplusRow->addWidget(new QLabel("%", surplus));
    surplusRow->addStretch(1);

    rules25_ = new QCheckBox("Auswert. nach ZTV A-Stb 25", this);
    rules25_->setObjectName("control1256");
    fullyBound_ = new QCheckBox("Voll geb. Oberbau", this);
    fullyBound_->setObjectName("control1259");
    for (auto* box : {rules25_, fullyBound_})
        connect(box, &QCheckBox::clicked, this, [this] { FieldLeft(); });
    baseEdition_ = new QComboBox(this);
    baseEdition_->setObjectName("control1064");
    // The leading empty item has key -1 and stands for no proposed base-course edition; FieldTexts
    // stores it as an empty text.
    baseEdition_->addItem(QString(), -1);
    for (const auto& choice : baseEditions_)
        baseEdition_->addItem(ToQ(choice.text), choice.key);
    connect(baseEdition_, &QComboBox::activated, this, [this] { FieldLeft(); });

    auto* options = new QGridLayout;
    options->addWidget(rules25_, 0, 0);
    options->addWidget(fullyBound_, 1, 0);
    options->addWidget(new QLabel("ZTVT-Auswahl:", this), 0, 1, Qt::AlignRight);
    options->addWidget(baseEdition_, 0, 2);
    options->setColumnStretch(2, 1);

    auto* lines = new QVBoxLayout;
    lines->addLayout(form);
    auto* middle = new QHBoxLayout;
    middle->addWidget(surplus, 1);
    middle->addLayout(options, 1);
    lines->addLayout(middle);
    return lines;
}

QLayout* AsphaltEditionDialog::ParameterGrid() {
    auto* grid = new QGridLayout;
    AddColumnHeads(*grid);
    grid->addWidget(new QLabel("a) Mittel der Einbaudicke max. [%] bei:", this), 2, 0);
    grid->addWidget(new QLabel("großen Baulosen über 6000 m²", this), 3, 0);
    grid->addWidget(new QLabel("kleinen Baulosen bis zu 6000 m²", this), 4, 0);
    grid->addWidget(new QLabel("b) Einzelwerte der Einbaudicke max. [%]", this), 5, 0);
    grid->addWidget(new QLabel("nicht größer als [cm]", this), 6, 0);
    for (const auto& cell : kCells)
        grid->addWidget(Number(cell.control).Edit(), cell.row, cell.column);
    return grid;
}

void AsphaltEditionDialog::AddColumnHeads(QGridLayout& grid) {
    const std::pair<int, const char*> heads[] = {
        {1, "Deckschicht\n+ Bindersch.\n+ Tragsch."},
        {2, "Deckschicht\n+ Tragsch."},
        {8, "Trag-\nDeckschicht"},
        {9, "Trag-\nDeckschicht\n(nur TDS2)"},
        {10, "Tragschicht"},
    };
    // Each of these heads spans rows 0 and 1 of its column.
    for (const auto& [column, text] : heads)
        grid.addWidget(Head(text, this), 0, column, 2, 1);
    // The binder column head starts empty; ShowRuleTexts gives it its text.
    binderHead_ = Head({}, this);
    binderHead_->setObjectName("binderHead");
    grid.addWidget(binderHead_, 0, 7, 2, 1);
    auto* surface = Head("Deckschicht und Tragdeckschicht", this);
    // This head spans columns 3 to 6 in row 0; in row 1 below it only columns 4 to 6 get
    // sub-heads.
    grid.addWidget(surface, 0, 3, 1, 4);
    grid.addWidget(Head("bei PA", this), 1, 4);
    grid.addWidget(Head("bei DSK\nod. RF", this), 1, 5);
    grid.addWidget(Head("bei DSH\nod. DSH-V", this), 1, 6);
}

EditionNumberField& AsphaltEditionDialog::Number(int control) {
    // The position in numbers_ is the control's field index minus kFirstNumberField, so control
    // must belong to one of the number fields.
    return numbers_[static_cast<size_t>(AsphaltFieldOfControl(control) - kFirstNumberField)];
}

void AsphaltEditionDialog::ShowRuleTexts(bool rules25) {
    topSurplusLabel_->setText(rules25 ? "Deckschicht bis zu" : "Obersten Schicht bis zu");
    binderHead_->setText(rules25 ? "Binderschicht\n" : "Deckschicht\n+ Bindersch.");
}

std::vector<std::string> AsphaltEditionDialog::FieldTexts() const {
    // The stored texts of the entry; they supply the proposal when the combo has no current item,
    // and the base text for both option bits.
    const auto& shown = Editor().Fields();
    std::vector<std::string> texts{FromQ(vorschrift_->text()), FromQ(fassung_->text())};
    for (const auto& number : numbers_)
        texts.push_back(number.EntryText());
    // A proposal that no base-course edition has any more stays as it is stored.
    const int base = CurrentKey(*baseEdition_);
    // There are three cases: with no current item the stored proposal is kept, the empty item (key
    // -1) gives an empty text, and any other item gives its key, so key 4 gives "4".
    texts.push_back(baseEdition_->currentIndex() < 0 ? shown[size_t(AsphaltZtvtField())]
                    : base < 0                       ? std::string()
                                                     : std::to_string(base));
    texts.push_back(WithOptionBit(shown[size_t(AsphaltRules25Field())], rules25_->isChecked()));
    texts.push_back(
        WithOptionBit(shown[size_t(AsphaltFullyBoundField())], fullyBound_->isChecked()));
    return texts;
}

void AsphaltEditionDialog::ShowFields(const std::vector<std::string>& texts, bool editable) {
    const ValueListEditor& editor = Editor();
    // A new entry shows the key that NewEntryKey assigns; an existing entry shows its stored id.
    const int key = editor.AtNewEntry()
                        ? NewEntryKey(editor.Kind(), editor.Entries())
                        : editor.Entries()[static_cast<size_t>(editor.Current())].id;
    key_->setText(QString::number(key));
    vorschrift_->setText(ToQ(texts[kVorschriftField]));
    fassung_->setText(ToQ(texts[kFassungField]));
    // Read before the loops, because it decides whether the package cm cells open.
    const bool rules25 = OptionBitSet(texts[size_t(AsphaltRules25Field())]);
    for (size_t i = 0; i < numbers_.size(); ++i) {
        numbers_[i].Show(texts[kFirstNumberField + i]);
        numbers_[i].Edit()->setEnabled(editable);
    }
    // Runs after the loop, so it overrides the state just set for the two package cm fields: they
    // open only when the entry is editable and the 25 rules apply.
    for (int control : kPackageCmControls)
        Number(control).Edit()->setEnabled(editable && rules25);
    for (QWidget* field : std::initializer_list<QWidget*>{vorschrift_, fassung_, rules25_,
                                                          fullyBound_, baseEdition_})
        field->setEnabled(editable);
    rules25_->setChecked(rules25);
    fullyBound_->setChecked(OptionBitSet(texts[size_t(AsphaltFullyBoundField())]));
    const std::string& base = texts[size_t(AsphaltZtvtField())];
    // An empty stored proposal selects the -1 item; std::stoi throws on text that is not a number.
    SelectKey(*baseEdition_, base.empty() ? -1 : std::stoi(base));
    // Runs last, so the labels follow the rules25 value just shown.
    ShowRuleTexts(rules25);
}

QWidget* AsphaltEditionDialog::FirstField() const {
    return vorschrift_;
}
