/*
 * Builds the frame every value-list dialog shares and routes each button through the editor. Build
 * asks the subclass for its fields, adds the information lines when the list shows uses, then the
 * navigation row, Neu, Löschen and OK/Abbrechen. Every action goes through Run. Run first hands
 * the typed texts to the editor, then performs the step, then Refresh writes the editor's fields
 * and button states back into the controls. The refreshing_ flag keeps field signals raised during
 * Refresh from starting another Run.
 */
#include "lists/ui/ValueListDialog.h"

#include "capture/ui/DialogSupport.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>

ValueListDialog::ValueListDialog(CDb& db, ValueListEditor editor, const QString& title,
                                 QWidget* parent)
    : QDialog(parent), db_(db), editor_(std::move(editor)) {
    setWindowTitle(title);
}

void ValueListDialog::Build() {
    auto* layout = new QVBoxLayout(this);
    // The subclass's fields are added first, so they sit at the top above the information lines
    // and buttons.
    AddFields(layout);

    // info1_ and info2_ are created together or not at all, and they stay null for lists that do
    // not show uses.
    if (Traits(editor_.Kind()).showsUse) {
        // A long project or lot name is cut with "..." instead of widening the dialog.
        info1_ = new ElidedLabel(this);
        info2_ = new ElidedLabel(this);
        info1_->setObjectName("infoLine1");
        info2_->setObjectName("infoLine2");
        layout->addWidget(info1_);
        layout->addWidget(info2_);
    }

    auto* row = new QHBoxLayout;
    first_ = NavigationButton("firstButton", QStyle::SP_MediaSkipBackward,
                              "Erster Eintrag (Strg+Bild auf)", Qt::CTRL | Qt::Key_PageUp);
    previous_ = NavigationButton("previousButton", QStyle::SP_ArrowLeft,
                                 "Vorheriger Eintrag (Bild auf)", Qt::Key_PageUp);
    next_ = NavigationButton("nextButton", QStyle::SP_ArrowRight, "Nächster Eintrag (Bild ab)",
                             Qt::Key_PageDown);
    last_ = NavigationButton("lastButton", QStyle::SP_MediaSkipForward,
                             "Letzter Eintrag (Strg+Bild ab)", Qt::CTRL | Qt::Key_PageDown);
    for (auto* button : {first_, previous_, next_, last_})
        row->addWidget(button);
    row->addStretch(1);
    // Lists whose traits set newIsCopy start a new entry as a copy, and the button's label says
    // so.
    new_ =
        new QPushButton(Traits(editor_.Kind()).newIsCopy ? "Neue &Kopie erstellen" : "Neu", this);
    delete_ = new QPushButton("Löschen", this);
    new_->setObjectName("newButton");
    delete_->setObjectName("deleteButton");
    for (auto* button : {new_, delete_}) {
        // Turning off auto-default keeps Neu and Löschen from becoming the button Enter presses
        // while they have focus.
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    layout->addLayout(row);
    layout->addWidget(MakeOkCancel(this));
    // Narrow lists would cut their titles ("Qualitätssicherungs-Nummern bearbeiten").
    setMinimumWidth(TitleBarWidth(*this));

    connect(first_, &QPushButton::clicked, this, [this] { Run([this] { editor_.First(); }); });
    connect(previous_, &QPushButton::clicked, this,
            [this] { Run([this] { editor_.Previous(); }); });
    connect(next_, &QPushButton::clicked, this, [this] { Run([this] { editor_.Next(); }); });
    connect(last_, &QPushButton::clicked, this, [this] { Run([this] { editor_.Last(); }); });
    connect(delete_, &QPushButton::clicked, this, [this] { Run([this] { editor_.Delete(); }); });
    connect(new_, &QPushButton::clicked, this, [this] {
        Run([this] {
            // Focus moves to the first field only when the editor reports that a new entry was
            // made.
            if (editor_.New())
                FirstField()->setFocus();
        });
    });
    // Refresh must run before focusing so the fields already show the editor's current entry and
    // states.
    Refresh();
    FirstField()->setFocus();
}

QPushButton* ValueListDialog::NavigationButton(const char* name, int icon, const QString& tip,
                                               const QKeySequence& key) {
    auto* button = new QPushButton(this);
    button->setObjectName(name);
    // The icon arrives as an int and is cast back to the QStyle enum value it was given as.
    button->setIcon(style()->standardIcon(static_cast<QStyle::StandardPixmap>(icon)));
    button->setToolTip(tip);
    // The keys move through the list from any field (a line edit does not use them); they
    // press the button at once, so a disabled button keeps them from doing anything.
    connect(new QShortcut(key, this), &QShortcut::activated, button, &QPushButton::click);
    button->setAutoDefault(false);
    return button;
}

// The order matters. Handing over the texts first keeps an edit that was typed but not yet left
// from being lost to navigation or deletion. Refreshing last shows the entry the operation landed
// on.
template <class F> void ValueListDialog::Run(F operation) {
    editor_.SetFields(FieldTexts());
    operation();
    Refresh();
    // When the editor refused an empty field, focus goes back to the first field so the user can
    // fill it in.
    if (editor_.EmptyFieldRefused())
        FirstField()->setFocus();
}

void ValueListDialog::FieldLeft() {
    // Refresh sets texts and enabled states, which can take focus from a field. A field left in
    // this way is ignored so that Run is not entered from inside Refresh.
    if (refreshing_)
        return;
    Run([this] { editor_.LeaveField(); });
}

void ValueListDialog::Refresh() {
    refreshing_ = true;
    const ListButtons buttons = editor_.Buttons();
    ShowFields(editor_.Fields(), buttons.fieldsEditable);
    first_->setEnabled(buttons.first);
    previous_->setEnabled(buttons.previous);
    next_->setEnabled(buttons.next);
    last_->setEnabled(buttons.last);
    delete_->setEnabled(buttons.remove);
    // The null check covers lists without information lines, which is where Build left both labels
    // unset.
    if (info1_) {
        info1_->SetFullText(ToQ(editor_.ShownUse().line1));
        info2_->SetFullText(ToQ(editor_.ShownUse().line2));
    }
    refreshing_ = false;
}

void ValueListDialog::accept() {
    editor_.SetFields(FieldTexts());
    // If ConfirmList refuses, the dialog stays open, and Refresh shows whatever state the editor
    // now holds.
    if (ConfirmList(db_, editor_)) {
        QDialog::accept();
        return;
    }
    Refresh();
    if (editor_.EmptyFieldRefused())
        FirstField()->setFocus();
}
