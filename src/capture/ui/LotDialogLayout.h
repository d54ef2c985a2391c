#pragma once

#include <QString>

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDialog;
class QDialogButtonBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

// The controls of the lot dialog; every input is named for the tests.
struct LotDialogWidgets {
    QLineEdit* projectName = nullptr;
    QLineEdit* name = nullptr;
    QComboBox* scheme = nullptr;
    QComboBox* arrangement = nullptr;
    QLineEdit* start = nullptr;
    QLineEdit* end = nullptr;
    QLineEdit* step = nullptr;
    QButtonGroup* stationValues = nullptr; // ids 0 "Kilometer", 1 "Profilnummern"
    QRadioButton* kilometres = nullptr;
    QRadioButton* profiles = nullptr;
    QRadioButton* plus = nullptr;
    QRadioButton* decimal = nullptr;
    QRadioButton* ascending = nullptr;
    QRadioButton* descending = nullptr;
    std::array<QComboBox*, 5> layers{}; // DS, BS, TS2, TS1, FS
    std::array<QLineEdit*, 5> thicknesses{};
    QCheckBox* textureUsed = nullptr;
    QLineEdit* texture = nullptr;
    QComboBox* regional = nullptr;
    QComboBox* asphalt = nullptr;
    QComboBox* base = nullptr;
    QComboBox* tpd = nullptr;
    QTreeWidget* objects = nullptr;
    QPushButton* newObject = nullptr;
    QPushButton* changeObject = nullptr;
    QPushButton* deleteObject = nullptr;
    QPlainTextEdit* remarks = nullptr;
    QPushButton* furtherSettings = nullptr;
    QPushButton* preview = nullptr;
    QPushButton* gaugeImport = nullptr;
    QDialogButtonBox* buttons = nullptr;
};

// Builds the controls into the dialog, in tab order.
LotDialogWidgets BuildLotDialog(QDialog* dialog);
