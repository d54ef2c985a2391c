/*
 * Provides the two dialogs used when an import's project name is already taken. The conflict
 * dialog shows seven fixed text lines and three buttons. Rename opens CDialogRename, Replace asks
 * a yes/no question through the prompter, and Abort decides at once. Each way out stores decision_
 * through Decide and then accepts. NameConflictDialogs wraps this in a handler that runs the
 * conflict dialog under an arrow cursor and returns its decision. Closing the dialog any other way
 * leaves decision_ as it was built.
 */
#include "exchange/ui/NameConflictDialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString Text(const char* text) {
    return QString::fromUtf8(text);
}

QPushButton* Button(const char* text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(Text(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    // Without this, Enter in the dialog would press a focused or default push button and pick a
    // way out unasked.
    button->setAutoDefault(false);
    return button;
}

// The import runs under the wait cursor; its dialogs want the arrow.
class ArrowCursor {
public:
    // The arrow is pushed only while some override cursor is active, and the destructor pops only
    // that one push. This brings back the wait cursor underneath.
    ArrowCursor() : active_(QApplication::overrideCursor() != nullptr) {
        if (active_)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~ArrowCursor() {
        if (active_)
            QApplication::restoreOverrideCursor();
    }
    // Copying is deleted so one push can never be restored twice.
    ArrowCursor(const ArrowCursor&) = delete;
    ArrowCursor& operator=(const ArrowCursor&) = delete;

private:
    bool active_;
};

} // namespace

CDialogRename::CDialogRename(const std::string& existingName, const std::string& importName,
                             Prompter& prompter, QWidget* parent)
    : QDialog(parent), existingName_(existingName), prompter_(prompter) {
    setObjectName(QStringLiteral("renameDialog"));
    setWindowTitle(Text(kRenameTitle));
    auto* existing = new QLineEdit(QString::fromStdString(existingName), this);
    existing->setObjectName(QStringLiteral("existingName"));
    existing->setReadOnly(true);
    newName_ = new QLineEdit(QString::fromStdString(importName), this);
    newName_->setObjectName(QStringLiteral("importName"));
    for (QLineEdit* edit : {existing, newName_})
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 50);
    auto* form = new QFormLayout;
    // WrapAllRows puts each label above its field.
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    form->addRow(Text(kRenameExistingLabel), existing);
    form->addRow(Text(kRenameImportLabel), newName_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDialogRename::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    newName_->setFocus();
    // Focus and selection let typing replace the suggested import name at once.
    newName_->selectAll();
}

std::string CDialogRename::NewName() const {
    return newName_->text().toStdString();
}

void CDialogRename::accept() {
    // An empty text from CheckImportRename allows the name. Any other text is shown as a warning,
    // and the dialog stays open.
    const std::string refusal = CheckImportRename(existingName_, NewName());
    if (!refusal.empty()) {
        prompter_.Show(refusal, MessageIcon::Warning);
        return;
    }
    QDialog::accept();
}

CDialogNameConflict::CDialogNameConflict(const std::string& existingName,
                                         const std::string& importName, Prompter& prompter,
                                         QWidget* parent)
    : QDialog(parent), existingName_(existingName), importName_(importName), prompter_(prompter) {
    setObjectName(QStringLiteral("nameConflictDialog"));
    setWindowTitle(Text(kNameConflictTitle));
    auto* layout = new QVBoxLayout(this);
    // The question, the three ways out (the warning belongs to the second), the question.
    for (int line = 0; line < 7; ++line) {
        auto* label = new QLabel(Text(kNameConflictLines[line]), this);
        label->setObjectName(QStringLiteral("conflictLine%1").arg(line));
        if (line == 2 || line == 6)
            layout->addSpacing(label->fontMetrics().height() / 2);
        layout->addWidget(label);
    }
    auto* rename = Button(kNameConflictRenameButton, "renameButton", this);
    auto* replace = Button(kNameConflictReplaceButton, "replaceButton", this);
    auto* abort = Button(kNameConflictAbortButton, "abortButton", this);
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* button : {rename, replace, abort})
        row->addWidget(button);
    layout->addSpacing(fontMetrics().height() / 2);
    layout->addLayout(row);
    // SetFixedSize holds the dialog at its contents' size, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(rename, &QPushButton::clicked, this, &CDialogNameConflict::OnRename);
    connect(replace, &QPushButton::clicked, this, &CDialogNameConflict::OnReplace);
    // Abort needs no confirmation, unlike Replace.
    connect(abort, &QPushButton::clicked, this, [this] { Decide(NameConflictChoice::Abort); });
}

void CDialogNameConflict::OnRename() {
    CDialogRename dialog(existingName_, importName_, prompter_, this);
    // A cancelled rename leaves the conflict dialog open with no decision.
    if (dialog.exec() == QDialog::Accepted)
        Decide(NameConflictChoice::Rename, dialog.NewName());
}

void CDialogNameConflict::OnReplace() {
    // Replace is decided only on Yes; No returns to the conflict dialog.
    if (prompter_.Show(kReplaceQuestion, MessageIcon::Question, MessageButtons::YesNo) ==
        MessageAnswer::Yes)
        Decide(NameConflictChoice::Replace);
}

void CDialogNameConflict::Decide(NameConflictChoice choice, const std::string& newName) {
    // The decision is stored before accept, so Decision() read after exec already holds it.
    decision_ = {choice, newName};
    accept();
}

NameConflictHandler NameConflictDialogs(QWidget* parent, Prompter& prompter) {
    // The lambda keeps the parent pointer and a reference to the prompter, so both must outlive
    // the handler.
    return [parent, &prompter](const CBaumassnahme& existing, const std::string& importName) {
        ArrowCursor arrow;
        CDialogNameConflict dialog(existing.Name, importName, prompter, parent);
        // The result of exec is ignored; a dialog closed from its window frame returns decision_
        // in its initial state.
        dialog.exec();
        return dialog.Decision();
    };
}
