#pragma once

#include "lists/ValueListEditor.h"

#include <QDialog>

#include <string>
#include <vector>

class CDb;
class QBoxLayout;
class ElidedLabel;
class QKeySequence;
class QPushButton;

// The frame every value-list dialog shares: the edit fields of its list (built by the
// subclass), the information lines where the list shows them, the navigation buttons,
// "Neu", "Löschen", "OK" and "Abbrechen". The rules live in the editor; OK writes the list
// copy back, "Abbrechen" writes nothing.
class ValueListDialog : public QDialog {
    Q_OBJECT
public:
    ValueListDialog(CDb& db, ValueListEditor editor, const QString& title,
                    QWidget* parent = nullptr);

    const ValueListEditor& Editor() const { return editor_; }

public slots:
    void accept() override;

protected:
    // Puts the edit fields into `layout`; called once by Build().
    virtual void AddFields(QBoxLayout* layout) = 0;
    virtual std::vector<std::string> FieldTexts() const = 0;
    virtual void ShowFields(const std::vector<std::string>& texts, bool editable) = 0;
    virtual QWidget* FirstField() const = 0;

    // Builds the controls; the subclass's constructor calls it.
    void Build();
    // An edit field was left.
    void FieldLeft();

private:
    // Hands the typed texts to the editor, runs `operation`, shows the result.
    template <class F> void Run(F operation);
    void Refresh();
    QPushButton* NavigationButton(const char* name, int icon, const QString& tip,
                                  const QKeySequence& key);

    CDb& db_;
    ValueListEditor editor_;
    QPushButton* first_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* last_ = nullptr;
    QPushButton* new_ = nullptr;
    QPushButton* delete_ = nullptr;
    ElidedLabel* info1_ = nullptr;
    ElidedLabel* info2_ = nullptr;
    bool refreshing_ = false;
};
