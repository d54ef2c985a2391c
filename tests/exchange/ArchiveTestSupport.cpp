/*
 * Builds and reads the data that the archive tests compare: fixture bytes, a text dump of every
 * table, value-list keys found or added, a sample project that fills each table, and archive text
 * with its key fields rewritten. Each key helper goes through a list's FindOrAdd and narrows the
 * returned key to int16_t. The sample project writes lot key 7 and sheet key 12 as fixed numbers
 * into the deduction, object, range, point and measurement. Those rows therefore depend on the
 * keys set in SampleLot and on the sample sheet. RekeyArchive works on the text line by line and
 * tracks which listed section it is in.
 */
#include "ArchiveTestSupport.h"

#include "base/Files.h"
#include "base/Strings.h"
#include "persistence/LotPartsAccess.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/SheetAccess.h"
#include "persistence/TableAccess.h"
#include "persistence/Tables.h"
#include "persistence/ValueListAccess.h"

#include <gtest/gtest.h>
#include <map>

// A failed read records a non-fatal failure naming the file, and the function still returns
// whatever content holds.
std::string ArchiveFixture(const std::string& name) {
    std::string content;
    EXPECT_TRUE(ReadWholeFile(std::string(STRATANA_FIXTURES_DIR) + "/archive/" + name, content))
        << name;
    return content;
}

// Tables come in AllTables order and rows in rowid order, so equal databases give equal text. Each
// value is followed by '|', and NULL is written as the word NULL, so an empty text and a NULL
// differ.
std::string DumpAllRows(CDb& db) {
    std::string dump;
    auto& connection = db.Connection();
    for (const auto& table : AllTables()) {
        dump += "[" + table.name + "]\n";
        auto statement =
            connection.Prepare("SELECT * FROM " + QuoteIdentifier(table.name) + " ORDER BY rowid");
        while (statement.Step()) {
            for (int i = 0; i < statement.ColumnCount(); ++i)
                dump += (statement.ColumnIsNull(i) ? "NULL" : statement.ColumnText(i)) + "|";
            dump += "\n";
        }
    }
    return dump;
}

int16_t ClientKey(CDb& db, const std::string& ag1, const std::string& ag2, const std::string& ag3) {
    return static_cast<int16_t>(AuftraggeberList().FindOrAdd(db, CAuftraggeber{0, ag1, ag2, ag3}));
}

int16_t ContractorKey(CDb& db, const std::string& an1, const std::string& an2,
                      const std::string& an3) {
    return static_cast<int16_t>(
        AuftragnehmerList().FindOrAdd(db, CAuftragnehmer{0, an1, an2, an3}));
}

int16_t DeviceKey(CDb& db, const std::string& type, const std::string& name,
                  const std::string& lastCalib, const std::string& info) {
    // The comparator matches only the four named columns, so the other fields of the wanted entry
    // do not decide whether an existing entry is reused.
    const auto& list = GeraetetypList();
    return static_cast<int16_t>(list.FindOrAdd(
        db, CGeraetetyp{type, 0, name, lastCalib, info},
        [&](const CGeraetetyp& row, const CGeraetetyp& wanted) {
            return list.Equal(row, wanted, {"Geraetetyp", "Geraetename", "Lastcalib", "Info"});
        }));
}

int16_t CounterPoleKey(CDb& db, const std::string& name) {
    return static_cast<int16_t>(GegenpolList().FindOrAdd(db, CGegenpol{name, 0}));
}

int16_t LzaKey(CDb& db, const std::string& scheme) {
    return static_cast<int16_t>(LageZurAchseList().FindOrAdd(db, CLageZurAchse{0, scheme}));
}

int16_t AddSampleBaseCourseEdition(CDb& db) {
    ZTVT_Data base;
    base.Vorschrift = "ZTVT Test", base.Fassung = "98", base.eigene_Def = 1;
    base.ED_ATS = 3, base.AD_ATS = 10;
    return static_cast<int16_t>(ZTVTList().FindOrAdd(db, base));
}

namespace {

// def_ZTVT_ID comes from the caller, and SampleLot passes 9 rather than the key that
// AddSampleBaseCourseEdition returned. Most fields are nonzero and several have fractions, so a
// lost or rounded column changes the archive.
ZTVA_Data SampleAsphaltEdition(int16_t baseCourseEdition) {
    ZTVA_Data e;
    e.Vorschrift = "ZTV Test";
    e.Fassung = "26";
    e.eigene_Def = 1;
    e.ED_DEBIATS = 10, e.ED_DEATS = 15, e.ED_DEBI = 15.5f, e.ED_DE = 25, e.ED_TS = 7.25f;
    e.ED_DS_PA = 15, e.ED_TDS = 25;
    e.AD_GR_DEBIATS = 1, e.AD_GR_DEATS = 2, e.AD_GR_DEBI = 3, e.AD_GR_DE = 10;
    e.AD_GR_DS_PA = 10.5f, e.AD_GR_TDS = 4, e.AD_GR_TS = 10, e.AD_GR_TDS2 = 25;
    e.AD_KL_DEBIATS = 5, e.AD_KL_DEATS = 6, e.AD_KL_DEBI = 15, e.AD_KL_DE = 16;
    e.AD_KL_DE3 = 15, e.AD_KL_DE4 = 14, e.AD_KL_DS_PA = 13.75f, e.AD_KL_TDS = 12, e.AD_KL_TS = 11;
    e.CM_KL_DS_BS_TS = 2.5f, e.CM_KL_DS_TS = 2.4f, e.CM_KL_TS = 3;
    e.vergueteter_ME = 3, e.vergueteter_ME_R = 5.125f;
    e.def_ZTVT_ID = baseCourseEdition;
    e.OptZTVA_2026 = 1, e.Option1 = 0;
    return e;
}

// The lot key is set to 7 here, and the other sample rows refer to that number. AD_Tragschicht is
// -1 and the QSNr entry is a single space, so a negative number and a blank-looking text are
// exported too.
CBauleistung SampleLot(CDb& db, int32_t projectId) {
    CBauleistung lot;
    lot.Bauleistung_ID = 7;
    lot.Baumassnahme_ID = projectId;
    lot.Name = "Los 1";
    lot.Auftraggeber_ID = ClientKey(db, "Kreis", "", "");
    lot.Auftragnehmer_ID = ContractorKey(db, "Bau AG", "", "Lübeck");
    lot.Kostenstelle = "KS";
    lot.OZ1 = "a", lot.OZ2 = "b", lot.OZ3 = "c", lot.OZ4 = "d", lot.OZ5 = "e";
    lot.LZA_ID = LzaKey(db, "li ; re");
    lot.QSNr_ID = static_cast<int16_t>(FindOrAddQSNr(db, CQSNr{0, " "}));
    lot.PlusNotation = 1, lot.GrossesBaulos = 1, lot.Ausgleich_nur1Schicht = 1;
    lot.Station_Anfang = 1.5f, lot.Station_Ende = 2.25f, lot.Station_Abstand = 20;
    lot.Deckschicht_ID = 10, lot.Binderschicht_ID = 4, lot.Tragschicht_ID = 0;
    lot.Tragschicht2_ID = 3, lot.Fundschicht_ID = 2;
    lot.Soll_Deckschicht = 4, lot.Soll_Abi1 = 8.5f, lot.Soll_Abi2 = 3, lot.Soll_Tragschicht = 12;
    lot.AD_Deckschicht = 4.3f, lot.AD_Abi1 = 0, lot.AD_Tragschicht = -1;
    lot.Soll_Tragschicht2 = 6.5f, lot.Soll_Fundschicht = 20;
    lot.AD_Tragschicht2 = 6.6f, lot.AD_Fundchicht = 0;
    lot.Geraetetyp_ID = DeviceKey(db, "MIT-Scan", "T2", "01.2024", "S/N 5");
    lot.Gegenpol_ID = CounterPoleKey(db, "Stahlplatte");
    lot.Auswertungsort = "Kiel", lot.Auswertungsdatum = 1700000000, lot.Bemerkungen = "Bem";
    lot.Messmethode_ID =
        static_cast<int16_t>(MessmethodeList().FindOrAdd(db, CMessmethode{"elektromagnetisch", 0}));
    lot.Rautiefe = 0.5f, lot.RautiefeOK = 1, lot.BlOld = 0;
    lot.BaulosTyp = 2, lot.BaulosM2 = 6500.5f, lot.Flags = 40;
    lot.Name_OB1 = "OB1", lot.Soll_OB1 = 2, lot.Ist_OB1 = 1.95f, lot.AD_OB1 = 2.01f;
    lot.AD_Ort = "Ort", lot.AD_Datum = 1700086400;
    lot.AD_Bemerk1 = "B1", lot.AD_Bemerk9 = "B9", lot.AD_Bemerk12 = "B12";
    lot.SpAuswertung = 3, lot.LZA_Typ = 2;

    lot.ZTVT_ID = AddSampleBaseCourseEdition(db);
    lot.ZTV_Asphalt_ID = static_cast<int16_t>(FindOrAddZTVAsphalt(db, SampleAsphaltEdition(9)));
    lot.TPD_ID = static_cast<int16_t>(TPDList().FindOrAdd(db, CTPD{0, "TPD Test", "12", 0}));
    return lot;
}

// Lot key 7 ties the deduction to SampleLot. Mittel and Einzel are complementary, with exactly one
// flag set at each of the six positions, and Anz counts 1 to 6, so swapped positions show.
CAbzugsberechnung SampleDeduction(CDb& db) {
    CAbzugsberechnung d;
    d.Bauleistung_ID = 7;
    d.Ausgleich_nur1Schicht = 0, d.Teilflaeche_berechnen = 1;
    d.AEP_TS = 1.5f, d.AEP_TS2 = 2.5f, d.AEP_BS = 3.25f, d.AEP_DS = 4;
    d.Flaeche_GesamtesLos = 1000, d.Flaeche_TS = 100, d.Flaeche_TS2 = 200, d.Flaeche_BS = 300;
    d.Flaeche_DS = 400, d.Flaeche_Decke = 500;
    d.Teilflaeche_GesamtesLos = 10, d.Teilflaeche_TS = 11, d.Teilflaeche_TS2 = 12;
    d.Teilflaeche_BS = 13, d.Teilflaeche_DS = 14, d.Teilflaeche_Decke = 15;
    d.Teilflaeche_DeckePlusTS = 16;
    d.Waehrungs_ID = static_cast<uint8_t>(WaehrungList().FindOrAdd(db, CWaehrung{0, "EUR"}));
    d.Mittel = {1, 0, 1, 0, 0, 1};
    d.Einzel = {0, 1, 0, 1, 1, 0};
    d.Anz = {1, 2, 3, 4, 5, 6};
    d.EP_berechnen = 1;
    return d;
}

} // namespace

// Adds the project first, because the lot needs its key. It then adds the lot and its deduction,
// object, range, point, sheet and measurement. Name holds a ';', and Bemerkungen holds CR LF and a
// tab.
int32_t AddSampleProject(CDb& db) {
    CBaumassnahme project;
    project.Name = "Ortsumgehung Süd; 2. BA";
    project.Auftraggeber_ID = ClientKey(db, "Land SH", "LBV", "Kiel");
    project.Auftragnehmer_ID = ContractorKey(db, "Bau AG", "", "Lübeck");
    project.Kostenstelle = "K-17";
    project.OZ1 = "1.1", project.OZ3 = "3", project.OZ4 = "o4", project.OZ5 = "o5";
    project.Bemerkungen = "Zeile 1\r\nZeile\t2";
    EXPECT_TRUE(AddProject(db, project));

    CBauleistung lot = SampleLot(db, project.Baumassnahme_ID);
    EXPECT_TRUE(AddLot(db, lot));
    EXPECT_TRUE(AddDeduction(db, SampleDeduction(db)));

    CBLObjekt object;
    object.Bauleistung_ID = 7, object.LfdNr = 2, object.Name = "Brücke";
    object.Station_Anfang = 1.6f, object.Station_Ende = 1.65f, object.LZA = "li";
    object.Messwerte_erfassen = 1;
    EXPECT_TRUE(AddObject(db, object));

    CAbrBereich range;
    range.Bauleistung_ID = 7;
    range.Auftraggeber_ID = ClientKey(db, "Stadt", "Amt", "3");
    range.Auftragnehmer_ID = ContractorKey(db, "Firma", "", "");
    range.LfdNr_von = 1, range.LfdNr_bis = 10.5f, range.Kostenstelle = "KR", range.OZ1 = "x";
    range.Station_Anfang = 1.5f, range.Station_Ende = 2, range.Bemerkungen = "R";
    EXPECT_TRUE(AddRange(db, range));

    CMesspunktRow point;
    point.Bauleistung_ID = 7, point.LfdNr = 1, point.Station = 1.5f, point.LZA = "li";
    point.Flaeche_TS = 1.25f, point.Flaeche_BS = 2, point.Flaeche_DS = 3.5f;
    point.Flaeche_Gesamt = 7.125f, point.Bemerkungen = "P", point.Flaeche_TS2 = 0.5f;
    EXPECT_TRUE(AddPoint(db, point));

    CAufmassblatt sheet;
    // Sheet key 12 is set here, and the measurement below names it. The sheet belongs to lot 7.
    sheet.Aufmassblatt_ID = 12, sheet.Bauleistung_ID = 7, sheet.LfdNr = 1;
    sheet.Teilleistung1 = "TL;1", sheet.Teilleistung3 = "TL3";
    sheet.Station_Anfang = 1.5f, sheet.Station_Ende = 1.75f, sheet.Ort = "Kiel";
    sheet.aufgestellt_am = 1700000000, sheet.Bemerkungen = "Blatt";
    sheet.LastKalDate = 1690000000, sheet.PruefOK = 1;
    sheet.MessType1 = 1, sheet.MessType2 = 3, sheet.MessType3 = 11, sheet.MessType4 = 0;
    sheet.MessType5 = 31;
    sheet.GeraeteTyp_ID = DeviceKey(db, "Typ B", "", "", "");
    // The chained assignment gives Gegenpol1 and Gegenpol3 the same entry, so two columns share
    // one value-list key.
    sheet.Gegenpol1 = sheet.Gegenpol3 = CounterPoleKey(db, "Stahlplatte");
    sheet.Gegenpol2 = CounterPoleKey(db, "Folie");
    sheet.Gegenpol4 = CounterPoleKey(db, "Alu");
    sheet.Gegenpol5 = 999; // names no entry
    EXPECT_TRUE(AddSheet(db, sheet));

    CMessung row;
    row.Aufmassblatt_ID = 12, row.LfdNr = 1, row.Schicht1 = 4.1f, row.Schicht2 = -1;
    row.Schicht3 = 20.25f, row.Bemerkungen = "M\n", row.Schicht4 = 0, row.Schicht5 = 33.3f;
    EXPECT_TRUE(AddMeasurement(db, row));
    return project.Baumassnahme_ID;
}

// Builds maps from old to new keys. If a key appears twice in a vector, the map's range
// constructor keeps the first pair.
std::string RekeyArchive(const std::string& content,
                         const std::vector<std::pair<int32_t, int32_t>>& lotKeys,
                         const std::vector<std::pair<int32_t, int32_t>>& sheetKeys) {
    const std::map<int32_t, int32_t> lots(lotKeys.begin(), lotKeys.end());
    const std::map<int32_t, int32_t> sheets(sheetKeys.begin(), sheetKeys.end());
    // Section header -> the fields holding lot keys and sheet keys.
    struct KeyFields {
        std::string header;
        int lotField;
        int sheetField;
    };
    // A field index of -1 means the section holds no key of that kind. Sheets carry both kinds:
    // the lot key in field 0 and their own key in field 1.
    const KeyFields sections[] = {
        {"[**BEGIN BAULEISTUNGEN**]", 0, -1},  {"[**BEGIN OBJEKTE**]", 0, -1},
        {"[**BEGIN ABRBEREICHE**]", 0, -1},    {"[**BEGIN MESSPUNKTE**]", 0, -1},
        {"[**BEGIN AUFMASSBLAETTER**]", 0, 1}, {"[**BEGIN MESSUNGEN**]", -1, 0}};
    const KeyFields* current = nullptr;
    std::string result;
    for (auto line : SplitString(content, '\n')) {
        // The CR is taken off for the header comparison and put back on output, so archives with
        // CR LF and with LF both keep their line ends.
        const bool cr = !line.empty() && line.back() == '\r';
        if (cr)
            line.pop_back();
        // Any [** line, including end markers and unlisted headers, leaves the current section.
        // The loop below re-enters a section only on an exact listed header.
        if (line.starts_with("[**"))
            current = nullptr;
        for (const auto& section : sections)
            if (line == section.header)
                current = &section;
        // Header lines pass through untouched, while data lines are split, rekeyed and rejoined
        // with ';'.
        if (current && !line.starts_with("[**")) {
            auto fields = SplitString(line, ';');
            auto rekey = [&](int field, const std::map<int32_t, int32_t>& keys) {
                if (field < 0 || static_cast<size_t>(field) >= fields.size())
                    return;
                const auto found = keys.find(std::stoi(fields[field]));
                if (found != keys.end())
                    fields[field] = std::to_string(found->second);
            };
            rekey(current->lotField, lots);
            rekey(current->sheetField, sheets);
            line.clear();
            for (size_t i = 0; i < fields.size(); ++i)
                line += (i ? ";" : "") + fields[i];
        }
        result += line + (cr ? "\r\n" : "\n");
    }
    result.pop_back(); // SplitString gave one part after the final line end
    return result;
}
