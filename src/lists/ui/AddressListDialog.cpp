/*
 * Edits the entries of the client, contractor and device-type lists through three line edits, plus
 * a note box for device types. AddFields creates the widgets and lays them out by list kind.
 * ShowFields fills them, and FieldTexts reads them back in the same order with the note always
 * fourth. Each edit reports leaving through FieldLeft.
 */
#include "lists/ui/AddressListDialog.h"

#include "capture/ui/DialogSupport.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>

namespace {
constexpr int kLineLength = 35;
}

AddressListDialog::AddressListDialog(CDb& db, ValueListEditor editor, const QString& title,
                                     QWidget* parent)
    : ValueListDialog(db, std::move(editor), title, parent) {
    Build();
}

void AddressListDialog::AddFields(QBoxLayout* layout) {
    const ListKind kind = Editor().Kind();
    // The three lines exist for every kind; only their labels and layout differ below.
    for (int i = 0; i < 3; ++i) {
        auto* line = new QLineEdit(this);
        line->setObjectName(QString("fieldEdit%1").arg(i));
        line->setMinimumWidth(320);
        connect(line, &QLineEdit::editingFinished, this, [this] { FieldLeft(); });
        lines_.push_back(line);
    }
    if (kind == ListKind::DeviceTypes) {
        note_ = new QPlainTextEdit(this);
        note_->setObjectName("fieldEdit3");
        note_->setTabChangesFocus(true);
        note_->setFixedHeight(70);
        auto* form = new QFormLayout;
        form->addRow("Gerätetyp:", lines_[0]);
        form->addRow("Gerätename:", lines_[1]);
        form->addRow("Letzte Kalibrierung:", lines_[2]);
        form->addRow("Hinweis:", note_);
        layout->addLayout(form);
        return;
    }
    // Any kind other than device types reaches this point; only Clients gets the title
    // "Auftraggeber", and every other kind gets "Auftragnehmer".
    auto* group = new QGroupBox(kind == ListKind::Clients ? "Auftraggeber" : "Auftragnehmer", this);
    auto* inner = new QVBoxLayout(group);
    for (auto* line : lines_)
        inner->addWidget(line);
    layout->addWidget(group);
}

std::vector<std::string> AddressListDialog::FieldTexts() const {
    std::vector<std::string> texts;
    for (const auto* line : lines_)
        texts.push_back(FromQ(line->text()));
    // The note comes last, so device types yield four texts and the other kinds three.
    if (note_)
        texts.push_back(MultiLineFromQ(note_->toPlainText()));
    return texts;
}

// texts needs one entry per line and, for device types, a fourth entry for the note.
void AddressListDialog::ShowFields(const std::vector<std::string>& texts, bool editable) {
    for (size_t i = 0; i < lines_.size(); ++i) {
        // The limit is for typing: a longer stored line (from an archive, say) is shown and
        // kept whole, since QLineEdit cuts what setText() puts in to its maximum length.
        const QString text = ToQ(texts[i]);
        // Example: a stored 40-character line sets the limit to 40 so that it stays whole; a
        // 10-character line keeps the limit of 35.
        lines_[i]->setMaxLength(std::max(kLineLength, static_cast<int>(text.size())));
        lines_[i]->setText(text);
        lines_[i]->setEnabled(editable);
    }
    if (note_) {
        note_->setPlainText(MultiLineToQ(texts[3]));
        note_->setEnabled(editable);
    }
}

QWidget* AddressListDialog::FirstField() const {
    // Valid only after Build has run AddFields, which the constructor does.
    return lines_[0];
}
