/*
 * Shows, through the caller's prompter and with a warning icon, that a list append ran out of
 * memory.
 */
#include "evaluation/RecordList.h"

void ShowElementNotAdded(Prompter& prompter) {
    prompter.Show(std::string("Es ist nicht genug Arbeitsspeicher vorhanden!\n") +
                      "Das Objekt konnte nicht hinzugefügt werden!",
                  MessageIcon::Warning);
}
