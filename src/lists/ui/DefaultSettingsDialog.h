/*
 * Declares the modal dialog that edits the stored defaults, built from one helper per group of
 * controls, with an overridden accept. It holds the store only by reference, so the CDb handed to
 * the constructor must outlive the dialog. Every control pointer starts as null until the dialog's
 * own code assigns it.
 */
#pragma once

#include "records/RegulationRecords.h"

#include <QDialog>

#include <vector>

// Forward declarations are enough here because every control is held only by pointer. Only the
// source file that builds the controls needs their full definitions.
class CDb;
class LotFlagsPanel;
class LotSizeGroup;
class PartyBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QRadioButton;
// Entries returns this type by value, but a declaration may name an incomplete type. Each file
// that defines or calls Entries or Show needs the full definition.
struct DefaultSettingsEntries;

// "Standardwerte vorgeben": the row of table Standard that new projects, lots and sheets
// start from, and the defaults of the four print options. OK takes every control into the
// row in memory and writes it; Abbrechen changes nothing.
class DefaultSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit DefaultSettingsDialog(CDb& db, QWidget* parent = nullptr);

public slots:
    void accept() override;

private:
    QWidget* MakeParties();
    QGroupBox* MakeRegulations();
    QGroupBox* MakeOutput();
    QWidget* MakeNumbers();
    QGroupBox* MakeDevice();
    QGroupBox* MakePrice();
    QGroupBox* MakeCompensation();
    QGroupBox* MakePartialArea();
    QWidget* MakeBottom();
    void Show(const DefaultSettingsEntries& entries);
    // Because the method is const, reading the controls back never changes the dialog.
    DefaultSettingsEntries Entries() const;
    void AsphaltChosen();
    void UpdateStates();

    // This is a reference, not a copy, so the dialog reads and writes the caller's store directly.
    CDb& db_;
    std::vector<ZTVA_Data> editions_;
    PartyBox* contractor_ = nullptr;
    PartyBox* client_ = nullptr;
    QComboBox* asphalt_ = nullptr;
    QComboBox* base_ = nullptr;
    QComboBox* tpd_ = nullptr;
    QComboBox* place_ = nullptr;
    QCheckBox* evaluationWithoutClient_ = nullptr;
    QCheckBox* evaluationWithoutContractor_ = nullptr;
    QCheckBox* sheetWithoutHeader_ = nullptr;
    QCheckBox* sheetWithoutParties_ = nullptr;
    QComboBox* qsNumber_ = nullptr;
    QComboBox* currency_ = nullptr;
    QComboBox* deviceType_ = nullptr;
    QComboBox* method_ = nullptr;
    LotSizeGroup* lotSize_ = nullptr;
    // Each radio pair is kept together with the group box that holds it. Code can then reach the
    // group as a whole as well as the chosen button.
    QGroupBox* priceGroup_ = nullptr;
    QRadioButton* packagePrice_ = nullptr;
    QRadioButton* layerPrices_ = nullptr;
    QGroupBox* compensationGroup_ = nullptr;
    QRadioButton* nextLayer_ = nullptr;
    QRadioButton* allLayers_ = nullptr;
    QGroupBox* partialAreaGroup_ = nullptr;
    QRadioButton* areaEntered_ = nullptr;
    QRadioButton* areaComputed_ = nullptr;
    LotFlagsPanel* flags_ = nullptr;
    QComboBox* regional_ = nullptr;
};
