#pragma once

#include "exchange/GaugeFile.h"

#include <QFileDialog>

#include <optional>
#include <vector>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

// The file chosen for a gauge import, with the readings and their selection when the
// preview of that very file was used.
struct GaugeFileChoice {
    QString path;
    bool previewed = false;
    std::vector<CMITPunkt> readings;
};

// "MIT Daten importieren": a file dialog with "Vorschau", the "Ort:" choice and a read-only
// text area that shows the file's lines or the readings of the chosen place.
class GaugeFileDialog : public QFileDialog {
    Q_OBJECT
public:
    explicit GaugeFileDialog(QWidget* parent = nullptr);
    // The chosen file; call after the dialog was accepted.
    GaugeFileChoice Choice() const;
    // The file the preview shows; the first selected file otherwise.
    void Preview();

private:
    QString SelectedPath() const;
    void ChoosePlace(int entry);

    QPushButton* previewButton_;
    QComboBox* places_;
    QPlainTextEdit* text_;
    QString previewPath_;
    std::vector<CMITPunkt> readings_;
};

// Runs the dialog; nothing when it was cancelled.
std::optional<GaugeFileChoice> ChooseGaugeFile(QWidget* parent);
