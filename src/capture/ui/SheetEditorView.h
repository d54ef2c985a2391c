#pragma once

#include "capture/SheetEditing.h"
#include "capture/ui/SheetGridModel.h"

#include <QDate>
#include <QWidget>
#include <array>
#include <functional>

class CDb;
class Prompter;
class ReportPrinter;
class SheetGridView;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

// The measurement-sheet editor: the sheet's header above, the grid of its rows, the rest of
// the header below, OK and Abbrechen. The main window shows it in place of the selection
// view while one sheet is open.
class SheetEditorView : public QWidget {
    Q_OBJECT
public:
    // `saveDatabase` copies the working copy back ("Speichern").
    SheetEditorView(CDb& db, Prompter& prompter, ReportPrinter& printer,
                    std::function<bool()> saveDatabase, QWidget* parent = nullptr);

    // Opens sheet `sheetId` of the store's current lot, or a new sheet for -1. False when
    // there is nothing to edit (no free stations, or the lot cannot be read).
    bool Open(int32_t sheetId);
    bool IsNew() const { return session_.isNew; }
    bool IsModified() const { return modified_; }

    // OK: saves and leaves. Abbrechen: leaves, after asking when something changed.
    void Accept();
    void Cancel();
    // The window is being closed: saves like OK; false when the sheet could not be saved.
    bool SaveForClose();
    // "Speichern": the sheet, then the database file.
    bool SaveAll();
    // Stores the sheet and its rows; false (and the editor stays open) on failure.
    bool SaveSheet();
    // Printing saves the sheet first and prints nothing when that fails.
    void Print() { PrintSavedSheet(false); }
    void Preview() { PrintSavedSheet(true); }
    // The two preset check items of the Extras menu, held per open sheet.
    bool StationPreset() const { return stationPreset_; }
    bool StationPresetOffered() const { return StationPresetAvailable(session_.lot.lot); }
    bool LateralPreset() const { return lateralPreset_; }
    void SetStationPreset(bool on);
    void SetLateralPreset(bool on);

    SheetGridModel& Model() { return model_; }
    SheetGridView* Grid() const { return grid_; }

signals:
    // The editor is done; the selection view comes back.
    void left();
    // A short note for the status bar.
    void statusMessage(const QString& text);

private:
    void BuildLayout();
    void PrintSavedSheet(bool preview);
    void FillHeader();
    void RefreshMeasuringSystems();
    void RefreshCalibration();
    void TakeHeader();
    // Shows the header fields again from the sheet, keeping what was typed.
    void RefillHeader();
    void OnMeasuringSystemChosen(int column);
    void LeaveStationField(bool start);
    void SetModified() { modified_ = true; }

    CDb& db_;
    Prompter& prompter_;
    ReportPrinter& printer_;
    std::function<bool()> saveDatabase_;
    SheetSession session_;
    SheetGridModel model_;
    bool modified_ = false;
    bool filling_ = false;
    bool stationPreset_ = false;
    bool lateralPreset_ = true;
    QDate shownDate_;
    QDate shownCalibration_;

    QLineEdit* stationStart_ = nullptr;
    QLineEdit* stationEnd_ = nullptr;
    std::array<QComboBox*, 5> systems_{};
    std::array<QComboBox*, 5> counterPoles_{};
    QComboBox* device_ = nullptr;
    SheetGridView* grid_ = nullptr;
    QLabel* hint_ = nullptr;
    QCheckBox* functionCheck_ = nullptr;
    QPlainTextEdit* remarks_ = nullptr;
    QStackedWidget* calibration_ = nullptr;
    QLineEdit* calibrationText_ = nullptr;
    QDateEdit* calibrationDate_ = nullptr;
    QLineEdit* place_ = nullptr;
    QDateEdit* date_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
