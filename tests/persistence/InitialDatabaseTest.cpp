// The rows of a new database: defaults, version, value lists and regulation editions; and
// that creating one never touches an existing file.
#include "persistence/InitialDatabase.h"
#include "base/Files.h"
#include "persistence/SuppliedData.h"
#include "persistence/TableAccess.h"
#include "persistence/Tables.h"
#include "support/DbFixture.h"

#include <map>
#include <set>

using namespace table_access;

namespace {

using InitialDatabase = DbTest;

template <class R> std::vector<R> Rows(CDb& db, const TableSchema<R>& schema) {
    return SelectAll(db.Connection(), schema);
}

template <class R, class Key>
std::map<int, std::string> TextsByKey(const std::vector<R>& rows, Key key, std::string R::*text) {
    std::map<int, std::string> texts;
    for (const auto& row : rows)
        texts[static_cast<int>(row.*key)] = row.*text;
    return texts;
}

// The standard table must hold exactly one row. Each of its keys is then looked up in the table it
// points into, so a key that matches no row fails the test instead of passing silently.
TEST_F(InitialDatabase, HasOneStandardRowPointingAtTheCurrentEditions) {
    const auto standard = Rows(*db, StandardTable());
    ASSERT_EQ(standard.size(), 1u);
    const auto& row = standard.front();

    CTPD tpd;
    // Only the key in the probe matters for the lookup. The empty texts and the zero are
    // placeholders, and the same pattern is used for the asphalt probe below.
    ASSERT_TRUE(FindByKey(db->Connection(), TPDTable(), CTPD{row.TPD_ID, "", "", 0}, tpd));
    EXPECT_EQ(tpd.Vorschrift, "TP D-StB 12");
    ZTVA_Data asphalt;
    ZTVA_Data probe;
    probe.ZTV_Asphalt_ID = row.ZTVA_ID;
    ASSERT_TRUE(FindByKey(db->Connection(), ZTVAsphaltTable(), probe, asphalt));
    EXPECT_EQ(asphalt.Vorschrift, "ZTV Asphalt - StB 26, Teil 1");
    // The base-course edition and the currency are checked by key alone. Key 1 is the first ZTVT
    // row and the EUR row that the other tests check.
    EXPECT_EQ(row.ZTVT_ID, 1);
    EXPECT_EQ(row.Waehrungs_ID, 1);

    // The QS number that the standard row refers to must be a single space, not an empty string.
    const auto qs = TextsByKey(Rows(*db, QSNrTable()), &CQSNr::QSNr_ID, &CQSNr::QSNr);
    ASSERT_TRUE(qs.count(row.QSNr_ID));
    EXPECT_EQ(qs.at(row.QSNr_ID), " ");
    const auto places = TextsByKey(Rows(*db, OrtTable()), &COrt::Ort_ID, &COrt::Ort);
    // Only one place row exists, so both place keys of the standard row must point at that same
    // row.
    EXPECT_EQ(places.size(), 1u);
    EXPECT_TRUE(places.count(row.OrtAuswertung_ID));
    EXPECT_TRUE(places.count(row.OrtAufmassblatt_ID));
}

TEST_F(InitialDatabase, HasVersionRow42Of10September2026) {
    // The version table must hold exactly one row, not one row per upgrade step.
    const auto versions = Rows(*db, VersionTable());
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(versions.front().VersNr, "4.2");
    EXPECT_EQ(versions.front().Datum, "2026-09-10T00:00:00");
}

TEST_F(InitialDatabase, SuppliesTheValueLists) {
    const auto currencies =
        TextsByKey(Rows(*db, WaehrungTable()), &CWaehrung::Waehrungs_ID, &CWaehrung::Waehrung);
    ASSERT_TRUE(currencies.count(1));
    EXPECT_EQ(currencies.at(1), "EUR");

    // The whole map is compared, so any extra, missing or renumbered method fails. Methods are
    // keyed from 0, while counter poles are keyed from 1.
    const std::map<int, std::string> methods{{0, "elektromagnetisch"},
                                             {1, "Wirbelstromverfahren"},
                                             {2, "Puls-Induktionsverfahren"},
                                             {3, "Nivellement"}};
    EXPECT_EQ(TextsByKey(Rows(*db, MessmethodeTable()), &CMessmethode::Messmethode_ID,
                         &CMessmethode::Messmethode),
              methods);

    // Keys from 1, as the upgrade to 4.0 numbers them in an empty list.
    const std::map<int, std::string> counterPoles{
        {1, "AL 30x50"},     {2, "AL 30x60"}, {3, "AL 30x70"}, {4, "AL 30x100"}, {5, "AL 33x33"},
        {6, "AL 16,5x16,5"}, {7, "AL RO 07"}, {8, "AL RO 12"}, {9, "AL RO 30"},  {10, "ST RO 30"}};
    EXPECT_EQ(TextsByKey(Rows(*db, GegenpolTable()), &CGegenpol::Gegenpol_ID, &CGegenpol::Gegenpol),
              counterPoles);

    // Sets are used because only the presence of a value counts here; further QS numbers or
    // schemes may exist.
    std::set<std::string> qsNumbers;
    for (const auto& row : Rows(*db, QSNrTable()))
        qsNumbers.insert(row.QSNr);
    EXPECT_TRUE(qsNumbers.count(" "));

    std::set<std::string> schemes;
    for (const auto& row : Rows(*db, LageZurAchseTable()))
        schemes.insert(row.LZA);
    EXPECT_TRUE(schemes.count("li ; mi ; re"));
    EXPECT_TRUE(schemes.count("li ; re"));

    EXPECT_EQ(Rows(*db, OrtTable()).size(), 1u);
}

TEST_F(InitialDatabase, SuppliesTheTestAndBaseCourseRegulations) {
    // Keying by name means two rows with the same name would collapse into one entry. The loop
    // below then requires every TPD row, not just the current one, to be a supplied definition
    // (eigene_Def 0).
    std::map<std::string, CTPD> tpd;
    for (const auto& row : Rows(*db, TPDTable()))
        tpd[row.Vorschrift] = row;
    ASSERT_TRUE(tpd.count("TP D-StB 12"));
    EXPECT_EQ(tpd.at("TP D-StB 12").Fassung, "12");
    EXPECT_EQ(tpd.at("TP D-StB 12").eigene_Def, 0);
    for (const auto& [name, row] : tpd)
        EXPECT_EQ(row.eigene_Def, 0) << name;

    // The rows are compared by position, so they must come back in the order of expected: key 1
    // first, then key 4. Keys 2 and 3 are not present.
    const auto ztvt = Rows(*db, ZTVTTable());
    ASSERT_EQ(ztvt.size(), 2u);
    struct Expected {
        int key;
        const char* vorschrift;
        // Floats are compared exactly. The expected values 2.5, 3.0 and 10.0 are all exact in
        // binary floating point.
        float ed, ad;
    };
    const Expected expected[] = {{1, "ZTVT - StB 95", 2.5f, 10.0f},
                                 {4, "ZTVT - StB 95 (Asphaltoberbau)", 3.0f, 10.0f}};
    for (size_t i = 0; i < ztvt.size(); ++i) {
        SCOPED_TRACE(expected[i].vorschrift);
        EXPECT_EQ(ztvt[i].ZTVT_ID, expected[i].key);
        EXPECT_EQ(ztvt[i].Vorschrift, expected[i].vorschrift);
        EXPECT_EQ(ztvt[i].Fassung, "98");
        EXPECT_EQ(ztvt[i].eigene_Def, 0);
        EXPECT_EQ(ztvt[i].ED_ATS, expected[i].ed);
        EXPECT_EQ(ztvt[i].AD_ATS, expected[i].ad);
    }
}

TEST_F(InitialDatabase, NumbersTheAsphaltEditionsFromZeroInTableOrder) {
    const std::vector<std::pair<std::string, std::string>> expected{
        {"ZTV Asphalt - StB 07", "07"},
        {"ZTV Asphalt - StB 07 (Asphaltoberbau)", "07"},
        {"ZTV Asphalt - StB 07 (Vollgeb. Oberbau)", "13"},
        {"ZTV Asphalt - StB 07 / 13 (Vollgeb. Oberbau)", "13"},
        {"ZTV LW 16", "16"},
        {"ZTV BEA", "09/13"},
        {"ZTV Asphalt - StB 26, Teil 1", "26"},
        {"ZTV Asphalt - StB 26, Teil 1 (Vollgeb. Oberbau)", "26"},
        {"ZTV Asphalt - StB 26, Teil 2", "26"}};
    // The rows are selected in key order, and key i must equal position i. The nine editions are
    // therefore numbered 0 to 8 with no gaps. Fassung is text, for example "09/13".
    const auto rows = SelectAll(db->Connection(), ZTVAsphaltTable(), {{"ZTV_Asphalt_ID"}});
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(rows[i].ZTV_Asphalt_ID, static_cast<int16_t>(i));
        EXPECT_EQ(rows[i].Vorschrift, expected[i].first);
        EXPECT_EQ(rows[i].Fassung, expected[i].second);
        EXPECT_EQ(rows[i].eigene_Def, 0);
    }
}

// Every def_ZTVT_ID must name an existing ZTVT key, except for Teil 2, which holds -1.
TEST_F(InitialDatabase, EveryAsphaltEditionProposesAnExistingBaseCourseEdition) {
    std::set<int> ztvtKeys;
    for (const auto& row : Rows(*db, ZTVTTable()))
        ztvtKeys.insert(row.ZTVT_ID);
    for (const auto& edition : Rows(*db, ZTVAsphaltTable())) {
        SCOPED_TRACE(edition.Vorschrift);
        if (edition.Vorschrift == "ZTV Asphalt - StB 26, Teil 2")
            EXPECT_EQ(edition.def_ZTVT_ID, -1); // proposes none
        else
            EXPECT_TRUE(ztvtKeys.count(edition.def_ZTVT_ID)) << edition.def_ZTVT_ID;
        // The "fully bound pavement" bit goes with the name.
        const bool fullyBound = edition.Vorschrift.find("(Vollgeb. Oberbau)") != std::string::npos;
        // Only the lowest bit of Option1 is tied to the name; other bits are not checked here.
        EXPECT_EQ(edition.Option1 & 1, fullyBound ? 1 : 0);
    }
}

// NumberIn finds the column descriptor by name and visits its access variant, whose alternatives
// read one member of the row. Arithmetic members are widened to double. Any other type records a
// test failure and returns 0, for example a Vorschrift text. The const_cast only lets the accessor
// bind; the value is only read.
double NumberIn(const ZTVA_Data& edition, std::string_view column) {
    double number = 0;
    std::visit(
        [&](auto access) {
            const auto& value = access(const_cast<ZTVA_Data&>(edition));
            if constexpr (std::is_arithmetic_v<std::decay_t<decltype(value)>>)
                number = static_cast<double>(value);
            else
                ADD_FAILURE() << column << " is not a number column";
        },
        ZTVAsphaltTable().ColumnNamed(column).access);
    return number;
}

// Only the columns listed for an edition are checked; all its other columns are free.
struct EditionParameters {
    const char* edition;
    std::vector<std::pair<const char*, double>> values; // column, value
};

// Each name serves both as the key into the editions map and as the trace label of a failing case.
const char kStB07[] = "ZTV Asphalt - StB 07";
const char kStB07A[] = "ZTV Asphalt - StB 07 (Asphaltoberbau)";
const char kStB07V[] = "ZTV Asphalt - StB 07 (Vollgeb. Oberbau)";
const char kStB0713[] = "ZTV Asphalt - StB 07 / 13";
const char kStB0713V[] = "ZTV Asphalt - StB 07 / 13 (Vollgeb. Oberbau)";
const char kLW16[] = "ZTV LW 16";
const char kBEA[] = "ZTV BEA";
const char kT1[] = "ZTV Asphalt - StB 26, Teil 1";
const char kT1V[] = "ZTV Asphalt - StB 26, Teil 1 (Vollgeb. Oberbau)";
const char kT2[] = "ZTV Asphalt - StB 26, Teil 2";

// Parameter values of the regulation texts, edition by edition.
const EditionParameters kParameterCases[] = {
    // StB 07 values, and the columns the 4.1 upgrade fills by the base-course edition.
    {kStB07,
     {{"ED_DEBIATS", 10},    {"ED_DEATS", 15},        {"ED_DEBI", 15},    {"ED_DE", 25},
      {"ED_TDS", 25},        {"AD_GR_DEBIATS", 0},    {"AD_GR_DEBI", 10}, {"AD_GR_DE", 10},
      {"AD_GR_TDS", 10},     {"AD_KL_DEBI", 15},      {"AD_KL_DE", 15},   {"AD_KL_TDS", 15},
      {"vergueteter_ME", 5}, {"vergueteter_ME_R", 0}, {"ED_DS_PA", 15},   {"AD_GR_DS_PA", 10},
      {"AD_KL_DS_PA", 15},   {"AD_GR_TDS2", 25},      {"AD_GR_TS", 10},   {"AD_KL_TS", 10},
      {"CM_KL_TS", 2.5},     {"CM_KL_DS_BS_TS", 0},   {"def_ZTVT_ID", 1}, {"OptZTVA_2026", 0},
      {"Option1", 0}}},
    {kStB07A,
     {{"ED_DE", 25}, {"AD_KL_DEBI", 15}, {"def_ZTVT_ID", 4}, {"CM_KL_TS", 3.0}, {"Option1", 0}}},
    {kStB07V,
     {{"ED_DEBIATS", 10},
      {"AD_GR_DEBI", 10},
      {"def_ZTVT_ID", 4},
      {"CM_KL_TS", 3.0},
      {"Option1", 1}}},
    {kStB0713,
     {{"ED_DEATS", 15}, {"AD_KL_TDS", 15}, {"def_ZTVT_ID", 1}, {"CM_KL_TS", 2.5}, {"Option1", 0}}},
    {kStB0713V, {{"vergueteter_ME", 5}, {"def_ZTVT_ID", 4}, {"CM_KL_TS", 3.0}, {"Option1", 1}}},
    // ZTV LW 16: its own values, package parameters 0.
    {kLW16,
     {{"ED_DEATS", 15},
      {"ED_DE", 15},
      {"ED_TDS", 15},
      {"AD_GR_DE", 10},
      {"AD_GR_TDS", 10},
      {"AD_KL_DE", 10},
      {"AD_KL_TDS", 10},
      {"vergueteter_ME", 10},
      {"def_ZTVT_ID", 1},
      {"ED_DEBIATS", 0},
      {"ED_DEBI", 0},
      {"AD_GR_DEBI", 0},
      {"AD_KL_DEBI", 0},
      {"AD_GR_DEBIATS", 0},
      {"AD_KL_DEATS", 0}}},
    // ZTV BEA: only the mean value of the surface course in large lots of its own.
    {kBEA,
     {{"AD_GR_DE", 10},
      {"ED_DE", 0},
      {"AD_KL_DE", 0},
      {"ED_DEBIATS", 0},
      {"vergueteter_ME", 0},
      {"OptZTVA_2026", 0}}},
    // StB 26, Teil 1: every value of the text.
    {kT1,
     {{"ED_DEBIATS", 10},      {"ED_DEATS", 15},     {"ED_DEBI", 15},     {"ED_DE", 25},
      {"ED_TDS", 25},          {"ED_TS", 0},         {"ED_DS_PA", 15},    {"AD_GR_DEBIATS", 0},
      {"AD_GR_DEATS", 0},      {"AD_GR_DEBI", 10},   {"AD_GR_DE", 10},    {"AD_GR_TDS", 10},
      {"AD_GR_TS", 10},        {"AD_GR_DS_PA", 10},  {"AD_GR_TDS2", 25},  {"AD_KL_DEBIATS", 0},
      {"AD_KL_DEATS", 0},      {"AD_KL_DEBI", 15},   {"AD_KL_DE", 15},    {"AD_KL_TDS", 15},
      {"AD_KL_TS", 10},        {"AD_KL_DE3", 15},    {"AD_KL_DE4", 15},   {"AD_KL_DS_PA", 15},
      {"CM_KL_DS_BS_TS", 2.5}, {"CM_KL_DS_TS", 2.5}, {"CM_KL_TS", 2.5},   {"vergueteter_ME", 3},
      {"vergueteter_ME_R", 5}, {"def_ZTVT_ID", 1},   {"OptZTVA_2026", 1}, {"Option1", 0}}},
    // Teil 1 (Vollgeb. Oberbau): what sets it apart from Teil 1, and a few shared values.
    {kT1V,
     {{"ED_DEBI", 15},
      {"AD_KL_TS", 10},
      {"CM_KL_DS_BS_TS", 2.5},
      {"CM_KL_TS", 3.0},
      {"def_ZTVT_ID", 4},
      {"OptZTVA_2026", 1},
      {"Option1", 1}}},
    // Teil 2: no single values at all.
    {kT2,
     {{"ED_DEBIATS", 0},    {"ED_DE", 0},        {"ED_TDS", 0},         {"ED_DS_PA", 0},
      {"AD_GR_DEBI", 0},    {"AD_GR_DE", 10},    {"AD_GR_TDS", 0},      {"AD_GR_TS", 0},
      {"AD_GR_DS_PA", 10},  {"AD_GR_TDS2", 25},  {"AD_KL_DE", 0},       {"AD_KL_TS", 0},
      {"AD_KL_DE3", 15},    {"AD_KL_DE4", 15},   {"AD_KL_DS_PA", 0},    {"CM_KL_DS_BS_TS", 2.5},
      {"CM_KL_DS_TS", 2.5}, {"CM_KL_TS", 0},     {"vergueteter_ME", 3}, {"vergueteter_ME_R", 5},
      {"def_ZTVT_ID", -1},  {"OptZTVA_2026", 1}, {"Option1", 0}}},
};

// Names are mapped to rows first, so each case looks up its edition by name regardless of key.
// Values are compared as doubles; listed values such as 2.5 and 3.0 stay exact when widened from
// float.
TEST_F(InitialDatabase, AsphaltEditionsHoldTheParametersOfTheirRegulation) {
    std::map<std::string, ZTVA_Data> editions;
    for (const auto& row : Rows(*db, ZTVAsphaltTable()))
        editions[row.Vorschrift] = row;
    // Withdrawn again by the upgrade to 4.1: only the upgrade steps insert it.
    editions[kStB0713] = SuppliedAsphaltEdition(kStB0713);
    for (const auto& [edition, values] : kParameterCases) {
        SCOPED_TRACE(edition);
        ASSERT_TRUE(editions.count(edition));
        for (const auto& [column, expected] : values)
            EXPECT_EQ(NumberIn(editions.at(edition), column), expected) << column;
    }
}

// SuppliedAsphaltEdition looks an edition up by its full name. An unknown name, such as StB 94,
// throws std::out_of_range rather than returning a default row.
TEST(SuppliedAsphaltEdition, FindsAnEditionByNameAndRefusesUnknownNames) {
    EXPECT_EQ(SuppliedAsphaltEdition("ZTV LW 16").Fassung, "16");
    EXPECT_EQ(SuppliedAsphaltEdition("ZTV Asphalt - StB 26, Teil 2").def_ZTVT_ID, -1);
    EXPECT_THROW(SuppliedAsphaltEdition("ZTV Asphalt - StB 94"), std::out_of_range);
}

// What an existing file holds before and after the refused creation.
void ExpectRefusedAndUntouched(const std::string& path) {
    // ExpectRefusedAndUntouched reads the whole file, expects creation to fail with a non-empty
    // message, then rereads and compares byte for byte. A failed ASSERT here only leaves the
    // helper, not the calling test.
    std::string before;
    ASSERT_TRUE(ReadWholeFile(path, before));
    std::string error;
    EXPECT_FALSE(CreateInitialDatabase(path, error));
    EXPECT_FALSE(error.empty());
    std::string after;
    ASSERT_TRUE(ReadWholeFile(path, after));
    EXPECT_EQ(after, before);
}

// Three existing files must all be refused. The first is foreign content with an embedded NUL and
// CRLF; the explicit length of 13 keeps the bytes after the NUL. The second is a database created
// by CreateInitialDatabase itself. The third is a zero-length file, so even an empty file counts
// as existing.
TEST(CreateInitialDatabase, RefusesAnExistingFileAndLeavesItByteForByte) {
    TempDir dir;
    const auto foreign = dir.File("foreign.mdb");
    ASSERT_TRUE(WriteFileAtomically(foreign, std::string("kein\0SQLite\r\n", 13)));
    ExpectRefusedAndUntouched(foreign);

    const auto existing = dir.File("Stratana.mdb");
    std::string error;
    ASSERT_TRUE(CreateInitialDatabase(existing, error)) << error;
    ExpectRefusedAndUntouched(existing);

    const auto empty = dir.File("empty.mdb");
    ASSERT_TRUE(WriteFileAtomically(empty, ""));
    ExpectRefusedAndUntouched(empty);
}

} // namespace
