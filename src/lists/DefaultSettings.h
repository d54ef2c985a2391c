#pragma once

#include "capture/LotSizeClass.h"
#include "persistence/StandardRecord.h"
#include "records/RegulationRecords.h"
#include "reports/PrintOptions.h"

#include <string>
#include <vector>

class CDb;

// The dialog "Standardwerte vorgeben" over the row of table Standard. A key of -1 is a
// drop-down without choice and leaves the row's key as it was; the place drop-down is the
// exception, its empty first entry (-1) is stored as no place.
struct DefaultSettingsEntries {
    int contractorId = -1;
    int clientId = -1;
    int asphaltId = -1;
    int baseId = -1;
    int tpdId = -1;
    int placeId = -1;
    int qsNrId = -1;
    int currencyId = -1;
    int deviceTypeId = -1;
    int methodId = -1;
    // "Auswertung ohne" "AG" / "AN" and "Aufmaßblatt ohne" "Kopf" / "AG/AN".
    PrintOptions print;
    LotSizeEntries lotSize;
    // "(Abr.Dicke / Solldicke) * summierter AEP" rather than "summierte EP der Einzelschichten".
    bool packagePrice = false;
    // "der unmittelbar darüberliegenden" rather than "aller darüberliegender Schichten".
    bool compensateNextLayerOnly = false;
    // "errechnet aus:" rather than "eingegeben".
    bool partialAreaComputed = false;
    LotFlagBoxes flags{};
    int regionalRule = 0; // index of "Spezielle Auswertung:", -1 keeps the row's rule
};

inline constexpr int kSaxonyAnhaltRule = 2;
inline constexpr const char* kDefaultsRegionalRules[] = {
    "keine", "Schleswig-Holstein: Deckschicht maximal 4,8 cm",
    "Sachsen-Anhalt: Spezielle Behandlung der Einbau und Schichtdicke",
    "Autobahn GmbH: Spezielle Behandlung der Einbau und Schichtdicke"};

DefaultSettingsEntries DefaultSettingsOf(const CStandard& row);
// Stores the entries; Flags becomes the sum of the ticked bits (every other bit cleared).
void ApplyDefaultSettings(const DefaultSettingsEntries& entries, CStandard& row);
// Takes the entries into the row in memory and writes it (the modified flag is set when it
// changed). False after an engine error (shown).
bool WriteDefaultSettings(CDb& db, const DefaultSettingsEntries& entries);

// The radio groups of the EP, the compensation and the partial area are enabled unless the
// Saxony-Anhalt rule is chosen.
bool OptionGroupsEnabled(int regionalRule);

// A supplied edition of Fassung "07" fixes the base-course edition to its own
// (def_ZTVT_ID); every other edition leaves it to free choice.
struct BaseEditionLock {
    bool locked = false;
    int baseId = -1; // the edition to choose while locked
};
BaseEditionLock BaseEditionLockFor(const std::vector<ZTVA_Data>& editions, int asphaltKey);
