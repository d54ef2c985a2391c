/*
 * Runs the four deduction pages in one modal dialog over a QStackedWidget, with one button row
 * shared by all pages. Open loads a page's state from the evaluation and shows it. GoOn and GoBack
 * first check that the fields hold numbers, then save the open page, and they open the
 * neighbouring page only if saving succeeds. The page widgets report edits through Changed so that
 * UpdateButtons can enable Next, and finishing saves the deduction settings and records the
 * outcome that RunDeductionWizard returns after exec.
 */
#include "evaluation/ui/DeductionWizardDialog.h"

#include "evaluation/Auswertung.h"
#include "evaluation/DeductionResult.h"
#include "evaluation/ui/DeductionPageWidgets.h"
#include "evaluation/ui/DeductionWizard.h"
#include "evaluation/ui/PartialAreasWidget.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Page numbers equal the indices of the widgets in stack_ and of the title table in Open, so the
// order of addWidget must match them.
enum Pages { kPrices = 0, kAreas = 1, kPartialAreas = 2, kResult = 3 };

QPushButton* MakeButton(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // No button becomes the dialog's default, so pressing Return in a field does not trigger Next,
    // Finish or another button.
    button->setAutoDefault(false);
    return button;
}

} // namespace

DeductionWizardDialog::DeductionWizardDialog(Prompter& prompter, CAuswertung& evaluation,
                                             bool automatic, QWidget* parent)
    : QDialog(parent), prompter_(prompter), evaluation_(evaluation), automatic_(automatic),
      partial_(evaluation) {
    setObjectName("deductionWizard");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    stack_ = new QStackedWidget(this);
    pricesWidget_ = new PricesWidget(stack_);
    areasWidget_ = new AreasWidget(stack_);
    partialWidget_ = new PartialAreasWidget(partial_, prompter, stack_);
    resultWidget_ = new ResultWidget(stack_);
    for (QWidget* page :
         {static_cast<QWidget*>(pricesWidget_), static_cast<QWidget*>(areasWidget_),
          static_cast<QWidget*>(partialWidget_), static_cast<QWidget*>(resultWidget_)})
        stack_->addWidget(page);
    layout->addWidget(stack_);

    auto* buttons = new QHBoxLayout;
    preview_ = MakeButton("Druckvorschau", "previewButton", this);
    back_ = MakeButton("< Zurück", "backButton", this);
    next_ = MakeButton("Weiter >", "nextButton", this);
    finish_ = MakeButton("Beenden", "finishButton", this);
    cancel_ = MakeButton("Abbrechen", "cancelButton", this);
    buttons->addWidget(preview_);
    buttons->addStretch();
    for (QPushButton* button : {back_, next_, finish_, cancel_})
        buttons->addWidget(button);
    layout->addLayout(buttons);

    connect(next_, &QPushButton::clicked, this, &DeductionWizardDialog::GoOn);
    connect(back_, &QPushButton::clicked, this, &DeductionWizardDialog::GoBack);
    connect(finish_, &QPushButton::clicked, this,
            [this] { Finish(DeductionWizardResult::Finished); });
    connect(preview_, &QPushButton::clicked, this,
            [this] { Finish(DeductionWizardResult::Preview); });
    connect(cancel_, &QPushButton::clicked, this, &DeductionWizardDialog::reject);
    connect(pricesWidget_, &PricesWidget::Changed, this, &DeductionWizardDialog::UpdateButtons);
    connect(areasWidget_, &AreasWidget::Changed, this, &DeductionWizardDialog::UpdateButtons);
    // Changing the package price mode writes EP_berechnen at once and recomputes the shown result.
    connect(resultWidget_, &ResultWidget::EpChosen, this, [this](bool byThickness) {
        evaluation_.deductionSettings.EP_berechnen = byThickness ? 1 : 0;
        ShowResult();
    });
}

void DeductionWizardDialog::Start() {
    Open(kPrices, true);
}

void DeductionWizardDialog::Open(int page, bool forward) {
    switch (page) {
    case kPrices:
        prices_ = OpenPricesPage(evaluation_);
        pricesWidget_->Show(prices_);
        break;
    case kAreas:
        areas_ = OpenAreasPage(evaluation_);
        areasWidget_->Show(areas_);
        break;
    case kPartialAreas:
        // When Open reports false, the partial areas page is skipped in the direction of travel:
        // forward to the result, back to the areas page. The inner Open sets page_ and the title,
        // so this call returns early.
        if (!partial_.Open()) {
            Open(forward ? kResult : kAreas, forward);
            return;
        }
        partialWidget_->Show(evaluation_.Lot());
        break;
    default:
        // The result also tells whether the package price mode may be chosen; ShowResult passes
        // that on to the radio buttons.
        epChoosable_ = OpenDeductionResult(evaluation_);
        ShowResult();
        break;
    }
    page_ = page;
    stack_->setCurrentIndex(page);
    const char* titles[] = {kPricesPageTitle, kAreasPageTitle, kPartialAreasPageTitle,
                            kResultPageTitle};
    setWindowTitle(QString::fromUtf8(titles[page]));
    UpdateButtons();
    // In automatic mode each page whose Next is enabled goes on at once, so pages chain until the
    // result page or until a page is incomplete or fails a check.
    if (automatic_ && page != kResult && next_->isEnabled())
        GoOn();
}

void DeductionWizardDialog::ShowResult() {
    const DeductionResult result = ComputeDeductionResult(evaluation_);
    resultWidget_->Show(evaluation_.Lot(), result, evaluation_.deductionSettings.EP_berechnen != 0,
                        epChoosable_);
}

void DeductionWizardDialog::UpdateButtons() {
    back_->setVisible(page_ != kPrices);
    next_->setVisible(page_ != kResult);
    finish_->setVisible(page_ == kResult);
    preview_->setVisible(page_ == kResult);
    // The partial areas and result pages always allow Next here; the partial areas are checked
    // only when Next is pressed.
    bool canGoOn = true;
    if (page_ == kPrices)
        canGoOn = PricesComplete(prices_);
    else if (page_ == kAreas)
        canGoOn = AreasComplete(areas_);
    next_->setEnabled(canGoOn);
}

bool DeductionWizardDialog::NumbersValid() {
    QLineEdit* field = nullptr;
    std::string text;
    if (page_ == kPrices) {
        const int column = FirstInvalidPrice(prices_);
        if (column >= 0) {
            field = pricesWidget_->Price(column);
            text = prices_.columns[static_cast<size_t>(column)].price;
        }
    } else if (page_ == kAreas) {
        const int index = FirstInvalidArea(areas_);
        if (index >= 0) {
            field = areasWidget_->Field(index);
            // Index 0 is the total and index n is items[n - 1], matching AreasWidget::Field.
            text = index == 0 ? areas_.total : areas_.items[static_cast<size_t>(index - 1)].area;
        }
    }
    if (!field)
        return true;
    prompter_.Show(NotANumberMessage(text), MessageIcon::Warning);
    field->setFocus();
    field->selectAll();
    return false;
}

void DeductionWizardDialog::GoOn() {
    // Rechecked here because Open also calls GoOn in automatic mode, not only the button.
    if (!next_->isEnabled() || !NumbersValid())
        return;
    switch (page_) {
    case kPrices:
        if (SavePricesPage(evaluation_, prices_))
            Open(kAreas, true);
        break;
    case kAreas:
        if (SaveAreasPage(evaluation_, areas_))
            Open(kPartialAreas, true);
        break;
    case kPartialAreas: {
        const PartialAreasCheck check = partial_.CheckGoOn();
        if (!check.message.empty()) {
            prompter_.Show(check.message, MessageIcon::Warning);
            if (check.field >= 0)
                partialWidget_->FocusField(check.field);
            else if (check.point >= 0)
                partialWidget_->ScrollToPoint(check.point);
            return;
        }
        if (partial_.Save())
            Open(kResult, true);
        break;
    }
    default:
        break;
    }
}

void DeductionWizardDialog::GoBack() {
    // Without this, opening the previous page in automatic mode would go straight on again.
    automatic_ = false;
    if (!NumbersValid())
        return;
    switch (page_) {
    case kAreas:
        if (SaveAreasPage(evaluation_, areas_))
            Open(kPrices, false);
        break;
    case kPartialAreas: {
        const PartialAreasCheck check = partial_.CheckGoOn();
        // Going back is stopped only by a field error; a message that refers only to a point does
        // not keep the user on the page.
        if (check.field >= 0) {
            prompter_.Show(check.message, MessageIcon::Warning);
            partialWidget_->FocusField(check.field);
            return;
        }
        if (partial_.Save())
            Open(kAreas, false);
        break;
    }
    case kResult:
        // A failed save of the settings keeps the result page open.
        if (SaveDeductionSettings(evaluation_))
            Open(kPartialAreas, false);
        break;
    default:
        break;
    }
}

void DeductionWizardDialog::Finish(DeductionWizardResult outcome) {
    // A failed save keeps the dialog open and leaves the outcome unchanged.
    if (!SaveDeductionSettings(evaluation_))
        return;
    outcome_ = outcome;
    accept();
}

void DeductionWizardDialog::reject() {
    // Runs for the cancel button and for any other way the dialog is rejected, such as Escape or
    // closing the window.
    RestoreDeductionSettings(evaluation_);
    outcome_ = DeductionWizardResult::Cancelled;
    QDialog::reject();
}

DeductionWizardResult RunDeductionWizard(CDb& db, Prompter& prompter, CAuswertung& evaluation,
                                         bool automatic, QWidget* parent) {
    (void)db; // the evaluation works on the same store
    DeductionWizardDialog dialog(prompter, evaluation, automatic, parent);
    // Start runs only once exec has entered the dialog's event loop, so automatic going on and any
    // messages happen with the dialog already shown.
    QTimer::singleShot(0, &dialog, &DeductionWizardDialog::Start);
    dialog.exec();
    return dialog.Outcome();
}
