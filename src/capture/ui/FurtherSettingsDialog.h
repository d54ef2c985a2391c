#pragma once

#include "records/LotRecords.h"

#include <QDialog>

#include <array>

class CDb;
class LotFlagsPanel;
class LotSizeGroup;
class PartyBox;
class QComboBox;
class QLineEdit;

// "Weitere Einstellungen der Bauleistung": parties, cost centre, quality-assurance number,
// ordinal numbers, device, lot size and option bits of a lot held by the lot dialog. OK
// takes the entries over into Lot(); nothing is written here.
class FurtherSettingsDialog : public QDialog {
    Q_OBJECT
public:
    // `typeNames`: the type names the lot dialog shows for DS, BS, TS2, TS1 and FS.
    FurtherSettingsDialog(CDb& db, const CBauleistung& lot, const std::array<QString, 5>& typeNames,
                          QWidget* parent = nullptr);
    const CBauleistung& Lot() const { return lot_; }

public slots:
    void accept() override;

private:
    QWidget* MakeParties();
    QWidget* MakeOrdinals(const std::array<QString, 5>& typeNames);
    QWidget* MakeDevice();

    CBauleistung lot_;
    PartyBox* contractor_ = nullptr;
    PartyBox* client_ = nullptr;
    QLineEdit* costCentre_ = nullptr;
    QComboBox* qsNumber_ = nullptr;
    std::array<QLineEdit*, 5> ordinals_{};
    QComboBox* deviceType_ = nullptr;
    QComboBox* method_ = nullptr;
    QComboBox* counterPole_ = nullptr;
    LotSizeGroup* lotSize_ = nullptr;
    LotFlagsPanel* flags_ = nullptr;
};
