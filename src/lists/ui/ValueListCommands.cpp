/*
 * Maps a list kind to the title of its dialog and opens the matching dialog on an editor for that
 * list. The editor is opened first, and if that fails no dialog appears. The dialog is chosen in a
 * fixed order. The two edition kinds have dialogs of their own, address-style kinds come next, and
 * every remaining kind gets the text dialog.
 */
#include "lists/ui/ValueListCommands.h"

#include "lists/ui/AddressListDialog.h"
#include "lists/ui/AsphaltEditionDialog.h"
#include "lists/ui/BaseCourseEditionDialog.h"
#include "lists/ui/TextListDialog.h"

#include <memory>

QString ValueListTitle(ListKind kind) {
    switch (kind) {
    case ListKind::Clients:
        return "Auftraggeber bearbeiten";
    case ListKind::Contractors:
        return "Auftragnehmer bearbeiten";
    case ListKind::DeviceTypes:
        return "Gegerätetypen bearbeiten";
    case ListKind::CounterPoles:
        return "Gegenpol bearbeiten";
    case ListKind::LateralPositions:
        return "\"Lage zur Achse\" Typen bearbeiten";
    case ListKind::MeasuringMethods:
        return "Messmethoden bearbeiten";
    case ListKind::Places:
        return "Ortsbezeichnungen für Aufmaßblätter bearbeiten";
    case ListKind::QsNumbers:
        return "Qualitätssicherungs-Nummern bearbeiten";
    case ListKind::AsphaltEditions:
        return "ZTV-Asphalt und ZTV LW 16 (Richtlinie für den Bau Ländlicher Wege)";
    case ListKind::BaseCourseEditions:
        return "ZTVT";
    case ListKind::TestRegulations:
        break;
    }
    // TestRegulations breaks out of the switch to reach "TPD", as would any value that no case
    // lists.
    return "TPD";
}

bool EditValueList(ListKind kind, CDb& db, Prompter& prompter, QWidget* parent) {
    auto editor = OpenListEditor(db, kind, prompter);
    if (!editor)
        return false;
    // The dialog is destroyed when the function returns, after exec has finished. Nothing keeps it
    // past the modal run.
    std::unique_ptr<ValueListDialog> dialog;
    if (kind == ListKind::AsphaltEditions)
        dialog = std::make_unique<AsphaltEditionDialog>(db, std::move(*editor), parent);
    else if (kind == ListKind::BaseCourseEditions)
        dialog = std::make_unique<BaseCourseEditionDialog>(db, std::move(*editor), parent);
    else if (Traits(kind).addressStyle)
        dialog = std::make_unique<AddressListDialog>(db, std::move(*editor), ValueListTitle(kind),
                                                     parent);
    else
        dialog =
            std::make_unique<TextListDialog>(db, std::move(*editor), ValueListTitle(kind), parent);
    dialog->setObjectName("valueListDialog");
    // The result is true only for OK. Closing the window or pressing Abbrechen yields false.
    return dialog->exec() == QDialog::Accepted;
}
