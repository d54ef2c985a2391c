#pragma once

#include "evaluation/Compensation.h"

#include <QDialog>

#include <array>

class CAuswertung;
class CDb;
class Prompter;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;

enum class CompensationDialogResult { Cancelled, Accepted, Preview };

// "Mehr-, Minderdicken Ausgleichsberechnung" on copies of the lot and the compensation. On OK
// or "Druckvorschau" stores the lot (one transaction, the store marked modified), then `lot`
// takes the stored lot and `compensation` the reloaded compensation, and the billing
// thicknesses are written into the evaluation's column blocks (TS, BS, DS; Decke = BS + DS;
// the package = TS + TS2 + Decke when positive). "Abbrechen" writes nothing.
CompensationDialogResult RunCompensationDialog(CDb& db, Prompter& prompter, CAuswertung& evaluation,
                                               CBauleistung& lot,
                                               CAusgleichsberechnung& compensation,
                                               QWidget* parent);

class CompensationDialog : public QDialog {
    Q_OBJECT
public:
    // Result code of "Druckvorschau".
    static constexpr int kPreview = 2;

    CompensationDialog(CDb& db, CAuswertung& evaluation, CBauleistung& lot,
                       CAusgleichsberechnung& compensation, QWidget* parent = nullptr);

public slots:
    void accept() override;

private:
    // The five fields of a row: SD, Ist, +, _, billing thickness.
    using RowFields = std::array<QLineEdit*, 5>;

    void BuildLayout();
    QLineEdit* Field(const QString& name);
    // Fields from compensation_.
    void ShowCompensation();
    // Billing thicknesses, free rows, remarks, place and date into compensation_.
    void ReadFields();
    void Recompute();
    void ApplyAutomatic();
    void LeaveFreeRow(int row);
    // Stores and closes with `code`; stays open when the lot cannot be stored.
    void Store(int code);

    CDb& db_;
    CAuswertung& evaluation_;
    CBauleistung& targetLot_;
    CAusgleichsberechnung& target_;
    CBauleistung lot_;
    CAusgleichsberechnung compensation_;

    std::array<RowFields, CAusgleichsberechnung::kLayers> layerFields_{};
    std::array<RowFields, 2> freeFields_{};
    std::array<QLineEdit*, 2> freeNames_{};
    std::array<QLineEdit*, kRemarkLines> remarks_{};
    QLineEdit* place_ = nullptr;
    QDateEdit* date_ = nullptr;
    QRadioButton* oneLayer_ = nullptr;
    QRadioButton* allLayers_ = nullptr;
    QCheckBox* automatic_ = nullptr;
};
