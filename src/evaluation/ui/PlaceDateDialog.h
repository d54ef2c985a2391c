#pragma once

#include <QDialog>

class CAuswertung;
class CDb;
class QDateEdit;
class QLineEdit;
struct CBauleistung;

// "Ort, Datum" of the evaluation printout (the lot's Auswertungsort and Auswertungsdatum).
// On OK both go into `lot` and the evaluation's lot and the lot is stored (one transaction);
// "Abbrechen" writes nothing. True after OK.
bool EditPlaceAndDate(CDb& db, CAuswertung& evaluation, CBauleistung& lot, QWidget* parent);

class PlaceDateDialog : public QDialog {
    Q_OBJECT
public:
    PlaceDateDialog(CDb& db, CAuswertung& evaluation, CBauleistung& lot, QWidget* parent = nullptr);

public slots:
    void accept() override;

private:
    CDb& db_;
    CAuswertung& evaluation_;
    CBauleistung& lot_;
    QLineEdit* place_;
    QDateEdit* date_;
};
