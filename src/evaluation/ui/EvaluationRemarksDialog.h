#pragma once

#include <QDialog>

#include <vector>

class CAuswertung;
class CDb;
class QComboBox;
class QLineEdit;

// "Bemerkungen eingeben": the remark of one evaluation line at a time, stored in the
// measuring point's records as soon as the field is left. The line chosen last is chosen
// again at the next opening while the program runs. True after OK.
bool EditEvaluationRemarks(CDb& db, CAuswertung& evaluation, QWidget* parent);

class EvaluationRemarksDialog : public QDialog {
    Q_OBJECT
public:
    EvaluationRemarksDialog(CDb& db, CAuswertung& evaluation, QWidget* parent = nullptr);

public slots:
    void accept() override;

private:
    // The evaluation line of the chosen entry; -1 without choice.
    int ChosenLine() const;
    void Choose();
    void LeaveRemark();

    CDb& db_;
    CAuswertung& evaluation_;
    std::vector<int> lines_;
    QComboBox* number_;
    QLineEdit* remark_;
};
