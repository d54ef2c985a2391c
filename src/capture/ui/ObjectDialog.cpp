/*
 * Edits one object's name, scheme, station range and measured flag without changing the stored
 * object until OK passes the checks. The constructor fills the fields from NewObjectEntries or
 * ObjectEntriesOf. Leaving a station or scheme field runs the rule functions to rewrite its text.
 * accept builds the entries again, lets CheckObject fill a copy of the object, and only then
 * replaces object_, which Object() returns.
 */
#include "capture/ui/ObjectDialog.h"

#include "capture/ObjectRules.h"
#include "capture/ui/DialogSupport.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

QLineEdit* Named(QLineEdit* edit, const char* name) {
    edit->setObjectName(name);
    return edit;
}

} // namespace

ObjectDialog::ObjectDialog(Prompter& prompter, const CBLObjekt& object, bool isNew,
                           const std::string& lotScheme, StationFormat format, QWidget* parent)
    : QDialog(parent), prompter_(prompter), object_(object), lotScheme_(lotScheme), format_(format),
      name_(Named(new QLineEdit(this), "nameEdit")),
      scheme_(Named(new QLineEdit(this), "schemeEdit")) {
    setWindowTitle(isNew ? "Neues Objekt" : "Objekt ändern");
    const int wide = name_->fontMetrics().horizontalAdvance(QString(36, 'x'));
    name_->setMinimumWidth(wide);
    scheme_->setMinimumWidth(wide);

    auto* stations = new QGroupBox("Station", this);
    start_ = Named(new QLineEdit(stations), "startEdit");
    end_ = Named(new QLineEdit(stations), "endEdit");
    AcceptStationsOnly(*start_);
    AcceptStationsOnly(*end_);
    auto* stationGrid = new QGridLayout(stations);
    stationGrid->addWidget(new QLabel("Anfang:", stations), 0, 0);
    stationGrid->addWidget(start_, 0, 1);
    stationGrid->addWidget(new QLabel("km", stations), 0, 2);
    stationGrid->addWidget(new QLabel("Ende:", stations), 1, 0);
    stationGrid->addWidget(end_, 1, 1);
    stationGrid->addWidget(new QLabel("km", stations), 1, 2);

    auto* measured = new QGroupBox("Messwerte erfassen", this);
    yes_ = new QRadioButton("ja", measured);
    no_ = new QRadioButton("nein", measured);
    yes_->setObjectName("measuredYes");
    no_->setObjectName("measuredNo");
    auto* measuredRow = new QHBoxLayout(measured);
    measuredRow->addWidget(yes_);
    measuredRow->addWidget(no_);
    measuredRow->addStretch();

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel("Name des Objekts:", this), 0, 0);
    grid->addWidget(name_, 0, 1);
    grid->addWidget(new QLabel("Schema \"Lage zur Achse\":", this), 1, 0);
    grid->addWidget(scheme_, 1, 1);
    grid->addWidget(stations, 2, 0, 1, 2);
    grid->addWidget(measured, 3, 0, 1, 2);
    grid->addWidget(MakeOkCancel(this), 4, 0, 1, 2);
    // Station and scheme fields come after the name in the tab order, the radios last.
    setTabOrder(name_, scheme_);
    setTabOrder(scheme_, start_);
    setTabOrder(start_, end_);
    setTabOrder(end_, yes_);

    const ObjectEntries entries =
        isNew ? NewObjectEntries(lotScheme) : ObjectEntriesOf(object, format);
    name_->setText(ToQ(entries.name));
    scheme_->setText(ToQ(entries.scheme));
    // schemeBefore_ holds the last accepted scheme text, and LeaveScheme passes it to the rule
    // along with the new text.
    schemeBefore_ = scheme_->text();
    start_->setText(ToQ(entries.start));
    end_->setText(ToQ(entries.end));
    // A measured value other than 0 or 1 leaves both radios unchecked.
    yes_->setChecked(entries.measured == 1);
    no_->setChecked(entries.measured == 0);

    connect(start_, &QLineEdit::editingFinished, this, [this] { LeaveStation(start_); });
    connect(end_, &QLineEdit::editingFinished, this, [this] { LeaveStation(end_); });
    connect(scheme_, &QLineEdit::editingFinished, this, &ObjectDialog::LeaveScheme);
}

// Returns 1 for yes, 0 for no, and -1 when neither radio is checked.
int ObjectDialog::Measured() const {
    return yes_->isChecked() ? 1 : (no_->isChecked() ? 0 : -1);
}

void ObjectDialog::LeaveStation(QLineEdit* field) {
    field->setText(ToQ(ObjectStationLeaveText(FromQ(field->text()), format_)));
}

void ObjectDialog::LeaveScheme() {
    const SchemeLeave leave =
        ObjectSchemeLeave(FromQ(scheme_->text()), FromQ(schemeBefore_), Measured(), lotScheme_);
    // The field shows the text the rule returns, and that text becomes the new previous value. A
    // non-empty message is shown as a warning but does not undo the change.
    scheme_->setText(ToQ(leave.text));
    schemeBefore_ = scheme_->text();
    if (!leave.message.empty())
        prompter_.Show(leave.message, MessageIcon::Warning);
}

void ObjectDialog::accept() {
    ObjectEntries entries{FromQ(name_->text()), FromQ(scheme_->text()), FromQ(start_->text()),
                          FromQ(end_->text()), Measured()};
    // The check works on a copy, so a refused OK leaves object_ unchanged and the dialog stays
    // open.
    CBLObjekt taken = object_;
    if (const auto refused = CheckObject(entries, lotScheme_, taken)) {
        prompter_.Show(refused->message, MessageIcon::Warning);
        // refused->focus indexes this array, so its values 0 to 4 must keep the order name,
        // scheme, start, end, yes.
        QWidget* focus[] = {name_, scheme_, start_, end_, yes_};
        focus[static_cast<int>(refused->focus)]->setFocus();
        return;
    }
    // Before closing, the scheme field shows the scheme as it stands in entries after the check.
    scheme_->setText(ToQ(entries.scheme));
    object_ = taken;
    QDialog::accept();
}
