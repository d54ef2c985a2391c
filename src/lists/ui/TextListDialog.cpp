/*
 * Adds the line edits for the one-text value lists and the test regulations to the shared
 * ValueListDialog frame, and moves texts between those edits and the editor. The list kind's
 * traits decide how many fields there are. Each field calls FieldLeft when editing finishes, so
 * the base class can hand the texts to the editor. Test regulations get a labelled two-row form
 * whose fields turn read-only when locked. Every other kind gets its first field in a captioned
 * group, and its fields are disabled instead.
 */
#include "lists/ui/TextListDialog.h"

#include "capture/ui/DialogSupport.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

// This is defined outside the anonymous namespace because the header declares it extern for other
// files.
const char* const kLzaHint =
    "Die einzelnen \"Lagen\" müssen durch ein Semikolon getrennt werden.\n(Bsp.: \" li ; mi ; "
    "re \")\nDie einzelnen \"Lagen\" dürfen keine gleichlautenden Bezeichnungen haben. \n(Statt "
    "\"re; mi; mi; li\" besser \"re; mi1; mi2; li\")";

namespace {

QString Caption(ListKind kind) {
    switch (kind) {
    case ListKind::CounterPoles:
        return "Gegenpol";
    case ListKind::LateralPositions:
        return "Lage zur Achse";
    case ListKind::MeasuringMethods:
        return "Messmethode";
    case ListKind::QsNumbers:
        return "Qualitätssicherungs-Nr.";
    case ListKind::Places:
        return "Ortsbezeichnung";
    // Kinds without a caption of their own, such as the test regulations, fall through to an empty
    // group title.
    default:
        break;
    }
    return {};
}

} // namespace

TextListDialog::TextListDialog(CDb& db, ValueListEditor editor, const QString& title,
                               QWidget* parent)
    : ValueListDialog(db, std::move(editor), title, parent) {
    Build();
}

void TextListDialog::AddFields(QBoxLayout* layout) {
    const ListKind kind = Editor().Kind();
    for (int i = 0; i < Traits(kind).fieldCount; ++i) {
        auto* field = new QLineEdit(this);
        field->setObjectName(QString("fieldEdit%1").arg(i));
        field->setMinimumWidth(320);
        connect(field, &QLineEdit::editingFinished, this, [this] { FieldLeft(); });
        fields_.push_back(field);
    }
    if (kind == ListKind::TestRegulations) {
        auto* form = new QFormLayout;
        // This indexes two fields, so the traits of the test regulations must give a fieldCount of
        // at least 2.
        form->addRow("Vorschrift", fields_[0]);
        form->addRow("Fassung", fields_[1]);
        layout->addLayout(form);
        return;
    }
    auto* group = new QGroupBox(Caption(kind), this);
    auto* inner = new QVBoxLayout(group);
    inner->addWidget(fields_[0]);
    if (kind == ListKind::LateralPositions) {
        auto* hint = new QLabel(kLzaHint, group);
        hint->setObjectName("hintText");
        inner->addWidget(hint);
    }
    layout->addWidget(group);
}

std::vector<std::string> TextListDialog::FieldTexts() const {
    std::vector<std::string> texts;
    for (const auto* field : fields_)
        texts.push_back(FromQ(field->text()));
    return texts;
}

void TextListDialog::ShowFields(const std::vector<std::string>& texts, bool editable) {
    const bool readOnlyWhenLocked = Editor().Kind() == ListKind::TestRegulations;
    for (size_t i = 0; i < fields_.size(); ++i) {
        // texts must have at least as many entries as there are fields, since each field indexes
        // it by position.
        fields_[i]->setText(ToQ(texts[i]));
        if (readOnlyWhenLocked)
            fields_[i]->setReadOnly(!editable);
        else
            fields_[i]->setEnabled(editable);
    }
}

QWidget* TextListDialog::FirstField() const {
    return fields_[0];
}
