#pragma once

#include <QDialog>

// "Inf&o über Stratana...": the version and the date the program was built.
class CAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit CAboutBox(QWidget* parent = nullptr);
};
