#pragma once

#include "base/Prompter.h"
#include "records/Stationing.h"

#include <QDialog>

class QButtonGroup;
class QLineEdit;
class QRadioButton;

// Creates ("Neues Objekt") or edits ("Objekt ändern") an object of a lot in memory; the lot
// dialog writes it with the lot.
class ObjectDialog : public QDialog {
    Q_OBJECT
public:
    ObjectDialog(Prompter& prompter, const CBLObjekt& object, bool isNew,
                 const std::string& lotScheme, StationFormat format, QWidget* parent = nullptr);
    const CBLObjekt& Object() const { return object_; }

public slots:
    void accept() override;

private:
    int Measured() const;
    void LeaveStation(QLineEdit* field);
    void LeaveScheme();

    Prompter& prompter_;
    CBLObjekt object_;
    std::string lotScheme_;
    StationFormat format_;
    QString schemeBefore_;
    QLineEdit* name_;
    QLineEdit* scheme_;
    QLineEdit* start_;
    QLineEdit* end_;
    QRadioButton* yes_;
    QRadioButton* no_;
};
