#pragma once

#include "base/Prompter.h"
#include "capture/LotEditRules.h"
#include "capture/ui/LotDialogLayout.h"
#include "exchange/ui/GaugeFileDialog.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

class CDb;

// Creates ("Neue Bauleistung", key -1) or edits ("Bauleistung bearbeiten") a lot of a project
// with its objects. OK runs the checks and writes the lot and its objects; "Druckvorschau"
// does the same and closes asking for the preview of the lot's master data; "Import MIT
// Daten" saves the lot and imports a gauge file into new sheets of it.
class LotDialog : public QDialog {
    Q_OBJECT
public:
    using GaugeFileChooser = std::function<std::optional<GaugeFileChoice>(QWidget*)>;

    LotDialog(CDb& db, Prompter& prompter, int32_t projectId, int32_t lotId, const QString& title,
              QWidget* parent = nullptr);
    // The lot's key, assigned when a new lot is first saved.
    int32_t LotId() const { return lot_.Bauleistung_ID; }
    // The dialog was closed with "Druckvorschau".
    bool PreviewRequested() const { return previewRequested_; }
    // The lot was written, by OK or before a gauge import (which also happens when the
    // dialog is then cancelled).
    bool WasSaved() const { return saved_; }
    // The file choice of "Import MIT Daten" (the gauge file dialog unless replaced).
    void SetGaugeFileChooser(GaugeFileChooser chooser) { chooseGaugeFile_ = std::move(chooser); }

public slots:
    void accept() override;

private:
    void Connect();
    void ShowLot();
    LotEntries ReadEntries() const;
    StationFormat Format() const;
    bool Rules25() const;
    void FillLayers(const std::array<int, kLayerSlotCount>& keys);
    void FillRegional(int keep);
    void KeepStoredChoices(const LotEntries& entries);
    void FillSchemes(int key);
    void ShowObjects();
    std::string SchemeText() const;
    int SheetCount();

    void AsphaltChosen();
    void LeaveStation(QLineEdit* field, QString& before);
    void StationValuesClicked(int id);
    void NotationChanged();
    void UpdateStationControls();
    void NewObject();
    void ChangeObject();
    void DeleteObject();
    void OpenFurtherSettings();
    void RequestPreview();
    void ImportGauge();

    // The OK checks and the write; false leaves the dialog as it is.
    bool CheckAndSave();
    void Focus(LotField field);

    CDb& db_;
    Prompter& prompter_;
    CBauleistung lot_;
    bool isNew_;
    std::vector<CBLObjekt> objects_;
    std::vector<ZTVA_Data> editions_;
    std::vector<CLageZurAchse> schemes_;
    LotDialogWidgets w_;
    QString startBefore_;
    QString endBefore_;
    bool profileNumbers_ = false;
    bool previewRequested_ = false;
    bool saved_ = false;
    GaugeFileChooser chooseGaugeFile_;
};
