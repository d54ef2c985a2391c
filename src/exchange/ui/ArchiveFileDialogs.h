#pragma once

#include <QFileDialog>
#include <QPlainTextEdit>
#include <string>

// The file dialogs of the project archive. Both are Qt's own dialogs rather than the
// desktop's, so that the import dialog can show its preview beside the file list.

// The save dialog of the export: the proposed file name of the project, extension "stx".
class CArchiveSaveDialog : public QFileDialog {
    Q_OBJECT
public:
    CArchiveSaveDialog(const std::string& projectName, QWidget* parent = nullptr);
};

// The open dialog of the import ("Baumaßnahme importieren"): while a file is selected, the
// preview shows the project of an archive, or the warning for any other file. In levelling
// mode ("Nivellement importieren") several survey files may be chosen and the preview shows
// the first lines of the selected one.
class CArchiveOpenDialog : public QFileDialog {
    Q_OBJECT
public:
    enum class Mode { Archive, Levelling };
    explicit CArchiveOpenDialog(QWidget* parent = nullptr, Mode mode = Mode::Archive);
    QPlainTextEdit* Preview() const { return preview_; }

private:
    void ShowPreview(const QString& path);

    Mode mode_;
    QPlainTextEdit* preview_ = nullptr;
};
