/*
 * Builds the whole lot dialog in code and returns pointers to its inputs in one LotDialogWidgets
 * value. BuildLotDialog lays out a top grid, a left column (stationing, station formats, layers,
 * regional evaluation) and a right column (regulations, objects, remarks) above a button row. Each
 * section helper fills its part of the struct and returns its group for the caller to place. Qt's
 * default focus chain follows the order widgets are created, so moving a creation call moves that
 * control in the tab order.
 */
#include "capture/ui/LotDialogLayout.h"

#include "capture/ui/DialogSupport.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Sets the object name and returns the pointer with its own type, so a widget can be created,
// named and stored in one expression. Lookups by object name depend on these strings, so renaming
// one breaks them.
template <class W> W* Named(W* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// An edit as wide as `sample` with room for the frame.
QLineEdit* ShortEdit(QWidget* parent, const QString& name, const QString& sample) {
    auto* edit = Named(new QLineEdit(parent), name);
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(sample) + 16);
    return edit;
}

// Two radio buttons stacked in a titled group.
QGroupBox* RadioPair(QWidget* parent, const QString& title, QRadioButton*& first,
                     QRadioButton*& second, const QString& firstText, const QString& secondText,
                     const QString& firstName, const QString& secondName) {
    // Both buttons have the group as their parent, and radio buttons are auto-exclusive among
    // siblings, so choosing one clears the other without a QButtonGroup. The out-parameters are
    // how the caller's struct fields get filled. The trailing stretch keeps the buttons at the top
    // when a neighbouring group is taller.
    auto* group = new QGroupBox(title, parent);
    first = Named(new QRadioButton(firstText, group), firstName);
    second = Named(new QRadioButton(secondText, group), secondName);
    auto* column = new QVBoxLayout(group);
    column->addWidget(first);
    column->addWidget(second);
    column->addStretch();
    return group;
}

// All three edits share one sample, so they are equally wide. Start and end take stations and are
// labelled in km; the step takes plain numbers in metres. The stretch on row 3 keeps the three
// rows together at the top of the group.
QGroupBox* Stationing(QDialog* dialog, LotDialogWidgets& w) {
    auto* group = new QGroupBox("Stationierung", dialog);
    w.start = ShortEdit(group, "startEdit", "9999 + 999");
    w.end = ShortEdit(group, "endEdit", "9999 + 999");
    w.step = ShortEdit(group, "stepEdit", "9999 + 999");
    AcceptStationsOnly(*w.start);
    AcceptStationsOnly(*w.end);
    AcceptNumbersOnly(*w.step);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel("Anfang:", group), 0, 0);
    grid->addWidget(w.start, 0, 1);
    grid->addWidget(new QLabel("km", group), 0, 2);
    grid->addWidget(new QLabel("Ende:", group), 1, 0);
    grid->addWidget(w.end, 1, 1);
    grid->addWidget(new QLabel("km", group), 1, 2);
    grid->addWidget(new QLabel("Stationsabstand:", group), 2, 0);
    grid->addWidget(w.step, 2, 1);
    grid->addWidget(new QLabel("m", group), 2, 2);
    grid->setRowStretch(3, 1);
    return group;
}

QWidget* StationFormatGroups(QDialog* dialog, LotDialogWidgets& w) {
    auto* box = new QWidget(dialog);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(RadioPair(box, "Stationswerte", w.kilometres, w.profiles, "Kilometer",
                             "Profilnummern", "kilometresRadio", "profilesRadio"));
    row->addWidget(RadioPair(box, "Notation", w.plus, w.decimal, "Plus", "Dezimal", "plusRadio",
                             "decimalRadio"));
    // The direction pair has no title of its own.
    row->addWidget(RadioPair(box, QString(), w.ascending, w.descending, "Aufsteig.", "Absteigend",
                             "ascendingRadio", "descendingRadio"));
    // Only the kilometre/profile pair is added to this group, with ids 0 and 1, so the choice can
    // be read or set by number. The other pairs are exclusive only through their own group boxes.
    // The group is parented to the box, which owns it.
    w.stationValues = new QButtonGroup(box);
    w.stationValues->addButton(w.kilometres, 0);
    w.stationValues->addButton(w.profiles, 1);
    return box;
}

// Row i+1 holds the label, combo, thickness edit and unit for layer i, under a "Solldicke" header
// that spans the thickness and unit columns. `labels`, `names` and the loop bound must stay five
// long to match the struct's arrays. For example, index 2 is TS2, whose combo is named
// layerComboTS2.
QGroupBox* Layers(QDialog* dialog, LotDialogWidgets& w) {
    auto* group = new QGroupBox("Konstruktiver Aufbau", dialog);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel("Solldicke", group), 0, 2, 1, 2);
    const char* labels[] = {"Deckschicht", "Binderschicht", "Tragschicht 2", "Tragschicht 1",
                            "Fundationsschicht"};
    const char* names[] = {"DS", "BS", "TS2", "TS1", "FS"};
    for (int i = 0; i < 5; ++i) {
        const auto index = static_cast<size_t>(i);
        w.layers[index] = Named(new QComboBox(group), QString("layerCombo") + names[i]);
        w.layers[index]->setMinimumContentsLength(14);
        w.thicknesses[index] = ShortEdit(group, QString("thicknessEdit") + names[i], "000.0");
        AcceptNumbersOnly(*w.thicknesses[index]);
        grid->addWidget(new QLabel(labels[i], group), i + 1, 0);
        grid->addWidget(w.layers[index], i + 1, 1);
        grid->addWidget(w.thicknesses[index], i + 1, 2);
        grid->addWidget(new QLabel("cm", group), i + 1, 3);
    }
    w.textureUsed = Named(new QCheckBox("Rautiefe:", group), "textureCheck");
    w.texture = ShortEdit(group, "textureEdit", "000.0");
    AcceptNumbersOnly(*w.texture);
    // The roughness row (6) lines up with the combo and thickness columns, and the note spans all
    // four columns. Column 1 takes the spare width, so the combos grow.
    grid->addWidget(w.textureUsed, 6, 1, Qt::AlignRight);
    grid->addWidget(w.texture, 6, 2);
    grid->addWidget(new QLabel("mm", group), 6, 3);
    auto* note = new QLabel("Bitte beachten Sie, dass bei einem dreischichtigen Aufbau (DS, BS, "
                            "TS)\ndie Tragschicht 2 (TS2) für die Eingabe verwendet werden muss. ",
                            group);
    grid->addWidget(note, 7, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    return group;
}

QGroupBox* Regulations(QDialog* dialog, LotDialogWidgets& w) {
    auto* group = new QGroupBox("Vorschriften", dialog);
    w.asphalt = Named(new QComboBox(group), "asphaltCombo");
    w.base = Named(new QComboBox(group), "baseCombo");
    w.tpd = Named(new QComboBox(group), "tpdCombo");
    // Each combo sizes to its contents, but never below 30 characters. The base combo starts
    // disabled and has no label on row 1, so it reads as a second line under "Auswertung".
    for (auto* combo : {w.asphalt, w.base, w.tpd}) {
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        combo->setMinimumContentsLength(30);
    }
    w.base->setEnabled(false);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel("Auswertung", group), 0, 0);
    grid->addWidget(w.asphalt, 0, 1);
    grid->addWidget(w.base, 1, 1);
    grid->addWidget(new QLabel("Aufmaßblatt", group), 2, 0);
    grid->addWidget(w.tpd, 2, 1);
    grid->setColumnStretch(1, 1);
    return group;
}

QGroupBox* Objects(QDialog* dialog, LotDialogWidgets& w) {
    auto* group = new QGroupBox("Objekte", dialog);
    w.objects = Named(new QTreeWidget(group), "objectList");
    // The tree acts as a flat multi-column list. Its minimum width is the advance of 70 'x'
    // characters, and its stretch factor of 1 makes it take the extra height rather than the
    // button row.
    w.objects->setRootIsDecorated(false);
    w.objects->setHeaderLabels({"Objekt", "Anfang", "Ende", "Messwerte erf.", "Lage z. Achse"});
    // The name takes the room the other columns leave.
    w.objects->header()->setStretchLastSection(false);
    w.objects->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    w.objects->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    w.objects->setMinimumSize(w.objects->fontMetrics().horizontalAdvance(QString(70, 'x')), 110);
    w.newObject = Named(new QPushButton("Neues Objekt", group), "newObjectButton");
    w.changeObject = Named(new QPushButton("Objekt ändern", group), "changeObjectButton");
    w.deleteObject = Named(new QPushButton("Objekt löschen", group), "deleteObjectButton");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(w.newObject);
    buttons->addWidget(w.changeObject);
    buttons->addWidget(w.deleteObject);
    buttons->addStretch();
    auto* column = new QVBoxLayout(group);
    column->addWidget(w.objects, 1);
    column->addLayout(buttons);
    return group;
}

} // namespace

// The struct is returned by value. Its pointers refer to widgets owned by `dialog` and are valid
// only as long as the dialog exists. The project name is read-only and outside the focus chain, so
// Tab starts at the lot name.
LotDialogWidgets BuildLotDialog(QDialog* dialog) {
    LotDialogWidgets w;
    w.projectName = Named(new QLineEdit(dialog), "projectNameEdit");
    w.projectName->setReadOnly(true);
    w.projectName->setFocusPolicy(Qt::NoFocus);
    w.name = Named(new QLineEdit(dialog), "nameEdit");
    w.scheme = Named(new QComboBox(dialog), "schemeCombo");
    w.scheme->setMinimumContentsLength(16);
    w.arrangement = Named(new QComboBox(dialog), "arrangementCombo");
    // The item data 0, 1 and 2, not the visible text, identifies the chosen arrangement.
    w.arrangement->addItem("Normal", 0);
    w.arrangement->addItem("Ein Messwert pro Station", 1);
    w.arrangement->addItem("Lage zur Achse auf und ab", 2);

    auto* top = new QGridLayout;
    top->addWidget(new QLabel("Name der Baumaßnahme:", dialog), 0, 0);
    top->addWidget(w.projectName, 0, 1, 1, 3);
    top->addWidget(new QLabel("Name der Bauleistung:", dialog), 1, 0);
    top->addWidget(w.name, 1, 1, 1, 3);
    top->addWidget(new QLabel("Schema \"Lage zur Achse\":", dialog), 2, 0);
    top->addWidget(w.scheme, 2, 1);
    top->addWidget(new QLabel("Anordnung \"Lage zur A.\":", dialog), 2, 2);
    top->addWidget(w.arrangement, 2, 3);
    // Columns 1 and 3 stretch equally, so the scheme and arrangement combos share the spare width,
    // while the name fields span columns 1 to 3.
    top->setColumnStretch(1, 1);
    top->setColumnStretch(3, 1);

    auto* stationRow = new QHBoxLayout;
    stationRow->addWidget(Stationing(dialog, w));
    stationRow->addWidget(StationFormatGroups(dialog, w));
    stationRow->addStretch();

    auto* left = new QVBoxLayout;
    left->addLayout(stationRow);
    left->addWidget(Layers(dialog, w));
    auto* regionalRow = new QVBoxLayout;
    regionalRow->addWidget(
        new QLabel("Spezielle Auswertung der Einbau- und Schichtdicke:", dialog));
    w.regional = Named(new QComboBox(dialog), "regionalCombo");
    regionalRow->addWidget(w.regional);
    left->addLayout(regionalRow);
    left->addStretch();

    auto* right = new QVBoxLayout;
    right->addWidget(Regulations(dialog, w));
    right->addWidget(Objects(dialog, w));
    right->addWidget(new QLabel("Bemerkungen:", dialog));
    w.remarks = Named(new QPlainTextEdit(dialog), "remarksEdit");
    // Tab moves focus on instead of inserting a tab character, so keyboard users can leave the
    // remarks field.
    w.remarks->setTabChangesFocus(true);
    w.remarks->setMinimumHeight(70);
    right->addWidget(w.remarks, 1);

    w.furtherSettings =
        Named(new QPushButton("weitere Einstellungen...", dialog), "furtherSettingsButton");
    w.preview = Named(new QPushButton("Druckvorschau", dialog), "previewButton");
    w.gaugeImport = Named(new QPushButton("Import MIT Daten", dialog), "gaugeImportButton");
    w.buttons = MakeOkCancel(dialog);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(w.furtherSettings);
    bottom->addWidget(w.preview);
    bottom->addWidget(w.gaugeImport);
    bottom->addStretch();
    bottom->addWidget(w.buttons);

    auto* columns = new QHBoxLayout;
    // Only the right column stretches, so a wider dialog widens the objects list and remarks. The
    // column row takes all spare height in the outer layout.
    columns->addLayout(left, 0);
    columns->addLayout(right, 1);
    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(top);
    layout->addLayout(columns, 1);
    layout->addLayout(bottom);
    return w;
}
