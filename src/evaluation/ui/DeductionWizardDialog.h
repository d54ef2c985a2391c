#pragma once

#include "evaluation/DeductionPartialAreas.h"
#include "evaluation/DeductionWizardPages.h"

#include <QDialog>

class AreasWidget;
class Prompter;
// Declared in DeductionWizard.h, which is not included here: the window's header stays free of
// the evaluation's headers (moc compiles all window headers together).
enum class DeductionWizardResult;
class PartialAreasWidget;
class PricesWidget;
class QPushButton;
class QStackedWidget;
class ResultWidget;

// The four pages of the deduction wizard in one modal window. Every page saves its entries
// before the next or the previous page opens; "Abbrechen" drops only the open page's.
class DeductionWizardDialog : public QDialog {
    Q_OBJECT
public:
    DeductionWizardDialog(Prompter& prompter, CAuswertung& evaluation, bool automatic,
                          QWidget* parent = nullptr);

    // Opens page 1 (and goes on by itself in the automatic mode).
    void Start();
    // 0 to 3.
    int Page() const { return page_; }
    DeductionWizardResult Outcome() const { return outcome_; }

    void reject() override;

private:
    void Open(int page, bool forward);
    void GoOn();
    void GoBack();
    void Finish(DeductionWizardResult outcome);
    void UpdateButtons();
    void ShowResult();
    // A field that is not a number: the message, the focus on it; false then.
    bool NumbersValid();

    Prompter& prompter_;
    CAuswertung& evaluation_;
    bool automatic_;
    int page_ = -1;
    DeductionWizardResult outcome_{}; // Cancelled
    PricesPage prices_;
    AreasPage areas_;
    PartialAreasPage partial_;
    bool epChoosable_ = true;

    QStackedWidget* stack_ = nullptr;
    PricesWidget* pricesWidget_ = nullptr;
    AreasWidget* areasWidget_ = nullptr;
    PartialAreasWidget* partialWidget_ = nullptr;
    ResultWidget* resultWidget_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* finish_ = nullptr;
    QPushButton* preview_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
