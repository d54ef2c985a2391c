// Data steps of the upgrade from 1.0 to 2.2.
#include "persistence/CDb.h"
#include "persistence/SuppliedData.h"
#include "persistence/TableAccess.h"
#include "persistence/Tables.h"
#include "persistence/UpgradeSteps.h"
#include "records/SheetRecords.h"

#include <array>

using namespace table_access;

namespace {

// The partial-work texts that the keys of the sheets stood for before 2.1.
std::string OldPartialWorkText(int list, int key) {
    // Row n holds the texts of list n; index 0 of each row is empty, so key 0 gives an empty text,
    // as any key outside the row does.
    static const std::array<std::vector<const char*>, 3> texts = {{
        {"", "AB", "SMA", "OPA", "GA", "Abi2"},
        {"", "Abi2", "Abi1", "Abi"},
        {"", "ATS", "TDS", "Abi1"},
    }};
    // Lists count from 1: list 2 with key 1 picks the second row and returns "Abi2"; a negative
    // key or one past the row's end gives an empty text.
    const auto& textsOfList = texts[static_cast<size_t>(list - 1)];
    if (key < 0 || key >= static_cast<int>(textsOfList.size()))
        return {};
    return textsOfList[static_cast<size_t>(key)];
}

// Runs one part of the 1.5 step; an engine error is shown with the part's caption and
// fails the step.
template <class F> bool Part(UpgradeContext& c, const char* caption, F&& part) {
    try {
        part();
        return true;
    } catch (const DbError& error) {
        // Only DbError is caught and turned into a message plus false; any other exception leaves
        // the step.
        c.prompter.Show(StepErrorText(caption, error), MessageIcon::None);
        return false;
    }
}

} // namespace

void AddMeasuringMethodWhenMissing(SqliteConnection& db, const std::string& name,
                                   int64_t minimumKey) {
    // Names are compared exactly, so a method already present is never added again; otherwise the
    // key is the highest plus 1 but at least minimumKey.
    for (const auto& method : SelectAll(db, MessmethodeTable()))
        if (method.Messmethode == name)
            return;
    const auto key = NextKey(db, "Messmethode", "Messmethode_ID", minimumKey);
    Insert(db, MessmethodeTable(), CMessmethode{name, static_cast<int16_t>(key)});
}

// Order matters: if MessType2 held only the DS bit, the first rule makes it 0, and the second rule
// then also clears BS in MessType3.
void ApplyMaskRules(CAufmassblatt& sheet) {
    if (sheet.MessType1 == 0) {
        sheet.MessType2 &= static_cast<uint8_t>(~DS);
        sheet.MessType3 &= static_cast<uint8_t>(~DS);
    }
    if (sheet.MessType2 == 0)
        sheet.MessType3 &= static_cast<uint8_t>(~BS);
}

bool Data_1_2(UpgradeContext& c) {
    // A range end whose measuring point is not found by lot and running number gets station 0.
    auto stationOf = [&](int32_t lot, float number) {
        CMesspunktRow probe;
        probe.Bauleistung_ID = lot;
        probe.LfdNr = number;
        CMesspunktRow point;
        return FindByKey(c.db, MesspunktTable(), probe, point) ? point.Station : 0.0f;
    };
    for (auto range : SelectAll(c.db, AbrechnungsbereichTable())) {
        range.Station_Anfang = stationOf(range.Bauleistung_ID, range.LfdNr_von);
        range.Station_Ende = stationOf(range.Bauleistung_ID, range.LfdNr_bis);
        // Only the two station columns are written; the range's other columns keep their values.
        Update(c.db, AbrechnungsbereichTable(), range, {"Station_Anfang", "Station_Ende"});
    }
    return true;
}

bool Data_1_4(UpgradeContext& c) {
    const auto key = NextKey(c.db, "ZTVT", "ZTVT_ID");
    Insert(c.db, ZTVTTable(),
           ZTVT_Data{static_cast<int16_t>(key), "98", "ZTVT - StB 95 (Asphaltoberbau)", 0, 3.0f,
                     10.0f});
    // Each TPD row becomes eigene_Def 1, except rows matching both bound texts, which get 0.
    auto statement = c.db.Prepare("UPDATE TPD SET eigene_Def = CASE WHEN Vorschrift = ? AND "
                                  "Fassung = ? THEN 0 ELSE 1 END");
    statement.BindText(1, "TPD - StB 89");
    statement.BindText(2, "89");
    statement.Step();
    return true;
}

bool Data_1_5(UpgradeContext& c) {
    // The parts run in order and the first failure ends the step; the second part binds the key
    // set by the first, so every lot gets the new method.
    int64_t method = 0;
    if (!Part(c, "Fehler: Update Messmethode", [&] {
            method = NextKey(c.db, "Messmethode", "Messmethode_ID");
            Insert(c.db, MessmethodeTable(),
                   CMessmethode{"elektromagnetisch", static_cast<int16_t>(method)});
        }))
        return false;
    if (!Part(c, "Fehler: Update Bauleistung", [&] {
            auto statement = c.db.Prepare("UPDATE Bauleistung SET Messmethode_ID = ?");
            statement.BindInt(1, method);
            statement.Step();
        }))
        return false;
    return Part(c, "Fehler: Update Ort", [&] {
        const auto place = NextKey(c.db, "Ort", "Ort_ID");
        Insert(c.db, OrtTable(), COrt{static_cast<int16_t>(place), kSuppliedPlaceName});
        c.db.Execute("UPDATE Standard SET Messmethode_ID = 0, OrtAuswertung_ID = 0, "
                     "OrtAufmassblatt_ID = 0, Aufm_AG = 0, Aufm_AN = 0, Ausw_AG = 0, "
                     "Ausw_AN = 0, Waehrungs_ID = 1");
    });
}

bool Data_1_8(UpgradeContext& c) {
    c.db.Execute("UPDATE Bauleistung SET Rautiefe = 0");
    return true;
}

bool Data_2_0(UpgradeContext& c) {
    // Only a column added by this upgrade is reset; one that existed before keeps its values.
    if (c.schema.WasAdded("Aufmassblatt", "LastKalDate"))
        c.db.Execute("UPDATE Aufmassblatt SET LastKalDate = 0");
    return true;
}

bool Data_2_1(UpgradeContext& c) {
    for (auto sheet : SelectAll(c.db, AufmassblattTable())) {
        // An unknown key gives an empty text, which the 2.2 step turns into measurement type 0.
        sheet.Teilleistung1 = OldPartialWorkText(1, sheet.Teilleistung1_ID);
        sheet.Teilleistung2 = OldPartialWorkText(2, sheet.Teilleistung2_ID);
        sheet.Teilleistung3 = OldPartialWorkText(3, sheet.Teilleistung3_ID);
        Update(c.db, AufmassblattTable(), sheet,
               {"Teilleistung1", "Teilleistung2", "Teilleistung3"});
    }
    // Every lot gets BlOld 1, and RautiefeOK is 1 exactly where Rautiefe is nonzero.
    c.db.Execute("UPDATE Bauleistung SET RautiefeOK = CASE WHEN Rautiefe <> 0 THEN 1 ELSE 0 END, "
                 "BlOld = 1");
    AddMeasuringMethodWhenMissing(c.db, "Wirbelstromverfahren", 0);
    AddMeasuringMethodWhenMissing(c.db, "Puls-Induktionsverfahren", 0);
    return true;
}

bool Data_2_2(UpgradeContext& c) {
    const auto key = NextKey(c.db, "TPD", "TPD_ID", 1);
    Insert(c.db, TPDTable(), CTPD{static_cast<int16_t>(key), "TP D-StB 12", "12", 0});
    for (auto sheet : SelectAll(c.db, AufmassblattTable())) {
        // Reads the texts written by the 2.1 step: empty gives 0, otherwise the list's fixed
        // value, before the mask rules run.
        sheet.MessType1 = sheet.Teilleistung1.empty() ? 0 : 1;
        sheet.MessType2 = sheet.Teilleistung2.empty() ? 0 : 3;
        sheet.MessType3 = sheet.Teilleistung3.empty() ? 0 : 11;
        sheet.MessType4 = 0;
        sheet.MessType5 = 0;
        ApplyMaskRules(sheet);
        Update(c.db, AufmassblattTable(), sheet,
               {"MessType1", "MessType2", "MessType3", "MessType4", "MessType5"});
    }
    return true;
}
