#pragma once

#include "capture/LotSizeClass.h"

#include <QGroupBox>
#include <QWidget>

#include <array>

class QCheckBox;
class QLineEdit;
class QRadioButton;

// The group "Größe der Baulose": the radios "lotSizeSmall", "lotSizeLarge", "lotSizeAbout"
// and the area field "areaEdit", which is enabled only while "ca." is chosen.
class LotSizeGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit LotSizeGroup(QWidget* parent = nullptr);
    void Show(const LotSizeEntries& entries);
    LotSizeEntries Entries() const;
    QRadioButton* AboutRadio() const { return radios_[kLotSizeAbout]; }

private:
    std::array<QRadioButton*, 3> radios_{};
    QLineEdit* area_ = nullptr;
};

// One check box per option bit, one below the other, named "flagBox" + the bit value.
class LotFlagsPanel : public QWidget {
    Q_OBJECT
public:
    explicit LotFlagsPanel(QWidget* parent = nullptr);
    void Show(const LotFlagBoxes& boxes);
    LotFlagBoxes Ticked() const;

private:
    std::array<QCheckBox*, 5> boxes_{};
};
