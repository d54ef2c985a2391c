/*
 * Finds whether an entry of a value list is still referred to and, if so, builds the information
 * lines and the refusal message that the list dialogs show. FindListUse runs Find inside the
 * database guard. Find picks one helper by list kind. Each helper runs one or two queries through
 * FirstRow and returns an empty ListUse when none of them yields a row. Where a helper asks both
 * lots and projects or sheets, it asks lots first, so only the first match found is reported.
 * SchemeChangeRefusal reuses the message parts of the lateral-position refusal.
 */
#include "lists/ValueListUses.h"

#include "base/Printf.h"
#include "persistence/CDb.h"

#include <cstdlib>
#include <optional>
#include <vector>

namespace {

// Message parts that the refusals join; each ends in a newline so that the joined message reads as
// separate lines.
constexpr char kNotDeleted[] = "kann daher NICHT GELÖSCHT werden!\n";
constexpr char kInLot[] = "einer Bauleistung ausgewählt worden und\n";
constexpr char kInSheet[] = "einem Aufmassblatt ausgewählt worden und\n";
constexpr char kRegulationLead[] = "Diese Vorschrift ist in mindestens\n";
constexpr char kSchemeLead[] = "Dieses Schema \"Lage zur Achse\" ist in mindestens\n";

// The first row of a statement whose only parameter is the key (bound as often as the
// statement names it); the columns as texts, nullopt when there is no row.
std::optional<std::vector<std::string>> FirstRow(CDb& db, const char* sql, int16_t id,
                                                 int parameters = 1) {
    // The statement is prepared anew on each call; the key is bound to positions 1 through
    // parameters, which must equal the number of placeholders in the text.
    auto statement = db.Connection().Prepare(sql);
    for (int i = 1; i <= parameters; ++i)
        statement.BindInt(i, id);
    // Only the first row is read. Where a query orders by key with LIMIT 1, this is the
    // lowest-keyed match.
    if (!statement.Step())
        return std::nullopt;
    // Every column is taken as text, numeric ones included; callers index the vector by the column
    // order of their SELECT.
    std::vector<std::string> columns;
    for (int i = 0; i < statement.ColumnCount(); ++i)
        columns.push_back(statement.ColumnText(i));
    return columns;
}

// lotSql must select two columns (project name, lot name) and projectSql one column. The refusal
// is built once with who put in; for example, who "Auftraggeber" gives "Dieser Auftraggeber ist in
// mindestens ...".
ListUse PartyUse(CDb& db, int16_t id, const char* lotSql, const char* projectSql, const char* who) {
    const std::string refusal = std::string("Dieser ") + who +
                                " ist in mindestens\neiner Bauleistung oder Baumaßnahme "
                                "ausgewählt worden und\n" +
                                kNotDeleted;
    // The lot query goes first, so an entry used in both a lot and a project reports the lot,
    // shown as "project, lot" from columns 0 and 1.
    if (const auto lot = FirstRow(db, lotSql, id))
        return {true, "Wird u. a. verwendet in Bauleistung:",
                Printf("%s, %s", (*lot)[0].c_str(), (*lot)[1].c_str()), refusal};
    if (const auto project = FirstRow(db, projectSql, id))
        return {true, "Wird u. a. verwendet in Baumaßnahme:", (*project)[0], refusal};
    // A default ListUse has used false and no lines, so the entry may be deleted.
    return {};
}

ListUse DeviceUse(CDb& db, int16_t id) {
    // Device types are looked for in sheets only; the sheet's project is reached through its lot,
    // and LEFT JOINs keep a sheet even without a matching lot or project.
    const auto sheet = FirstRow(db,
                                "SELECT s.LfdNr, p.Name, l.Name FROM Aufmassblatt s"
                                " LEFT JOIN Bauleistung l ON l.Bauleistung_ID = s.Bauleistung_ID"
                                " LEFT JOIN Baumassnahme p ON p.Baumassnahme_ID = l.Baumassnahme_ID"
                                " WHERE s.GeraeteTyp_ID = ? ORDER BY s.Aufmassblatt_ID LIMIT 1",
                                id);
    if (!sheet)
        return {};
    // std::atoi turns the number text back into an int for %d: the text "12" gives "Wird u. a.
    // verwendet in Aufmassblatt 12:", and a non-numeric text gives 0.
    return {true,
            Printf("Wird u. a. verwendet in Aufmassblatt %d:", std::atoi((*sheet)[0].c_str())),
            Printf("Bm.: %s, Bl.: %s", (*sheet)[1].c_str(), (*sheet)[2].c_str()),
            std::string("Dieser Geraetetyp ist in mindestens\n") +
                "einem Aufmassblatt ausgewählt worden und\n" + kNotDeleted};
}

ListUse CounterPoleUse(CDb& db, int16_t id) {
    // Both refusals share this lead and differ only in the middle line (lot or sheet).
    const std::string lead = "Dieser Gegenpoleintrag ist in mindestens\n";
    if (const auto lot = FirstRow(db,
                                  "SELECT Name FROM Bauleistung WHERE Gegenpol_ID = ?"
                                  " ORDER BY Bauleistung_ID LIMIT 1",
                                  id))
        return {true, "Dieser Gegenpol ist vorhanden in Bauleistung:", (*lot)[0],
                lead + kInLot + kNotDeleted};
    // A counter pole may stand in any of the five counter-pole columns of a sheet, so the query
    // names the key five times and FirstRow binds it to all five placeholders; only the lot name
    // is shown.
    if (const auto sheet =
            FirstRow(db,
                     "SELECT l.Name FROM Aufmassblatt s"
                     " LEFT JOIN Bauleistung l ON l.Bauleistung_ID = s.Bauleistung_ID"
                     " WHERE s.Gegenpol1 = ? OR s.Gegenpol2 = ? OR s.Gegenpol3 = ?"
                     " OR s.Gegenpol4 = ? OR s.Gegenpol5 = ? ORDER BY s.Aufmassblatt_ID LIMIT 1",
                     id, 5))
        return {true, "Dieser Gegenpol ist vorhanden in Aufmassblatt:", (*sheet)[0],
                lead + kInSheet + kNotDeleted};
    return {};
}

// Lists whose use is looked for in lots only and shows no information lines.
ListUse LotUse(CDb& db, int16_t id, const char* sql, std::string refusal) {
    // The query only tests existence, so the row's content is ignored; a used result carries no
    // lines, only the refusal.
    if (!FirstRow(db, sql, id))
        return {};
    return {true, {}, {}, std::move(refusal)};
}

// Each case passes the query on the column that holds the key, together with its own refusal text.
ListUse Find(CDb& db, ListKind kind, int16_t id) {
    switch (kind) {
    case ListKind::Clients:
        return PartyUse(db, id,
                        "SELECT p.Name, l.Name FROM Bauleistung l"
                        " LEFT JOIN Baumassnahme p ON p.Baumassnahme_ID = l.Baumassnahme_ID"
                        " WHERE l.Auftraggeber_ID = ? ORDER BY l.Bauleistung_ID LIMIT 1",
                        "SELECT Name FROM Baumassnahme WHERE Auftraggeber_ID = ?"
                        " ORDER BY Baumassnahme_ID LIMIT 1",
                        "Auftraggeber");
    case ListKind::Contractors:
        return PartyUse(db, id,
                        "SELECT p.Name, l.Name FROM Bauleistung l"
                        " LEFT JOIN Baumassnahme p ON p.Baumassnahme_ID = l.Baumassnahme_ID"
                        " WHERE l.Auftragnehmer_ID = ? ORDER BY l.Bauleistung_ID LIMIT 1",
                        "SELECT Name FROM Baumassnahme WHERE Auftragnehmer_ID = ?"
                        " ORDER BY Baumassnahme_ID LIMIT 1",
                        "Auftragnehmer");
    case ListKind::DeviceTypes:
        return DeviceUse(db, id);
    case ListKind::CounterPoles:
        return CounterPoleUse(db, id);
    case ListKind::LateralPositions:
        return LotUse(db, id, "SELECT 1 FROM Bauleistung WHERE LZA_ID = ? LIMIT 1",
                      std::string(kSchemeLead) + kInLot + kNotDeleted);
    case ListKind::MeasuringMethods:
        return LotUse(db, id, "SELECT 1 FROM Bauleistung WHERE Messmethode_ID = ? LIMIT 1",
                      std::string("Dieser Messmethodeeintrag ist in mindestens\n") + kInLot +
                          kNotDeleted);
    // Places are looked for in the Standard table rather than in lots, so their refusal leaves out
    // kInLot and has its own middle line.
    case ListKind::Places:
        return LotUse(db, id, "SELECT 1 FROM Standard WHERE OrtAuswertung_ID = ? LIMIT 1",
                      std::string("Dieser Orteintrag ist als Standard\n") +
                          "ausgewählt worden und\n" + kNotDeleted);
    case ListKind::QsNumbers:
        return LotUse(db, id, "SELECT 1 FROM Bauleistung WHERE QSNr_ID = ? LIMIT 1",
                      std::string("Dieser QSNr ist in mindestens\n") + kInLot + kNotDeleted);
    case ListKind::AsphaltEditions:
        return LotUse(db, id, "SELECT 1 FROM Bauleistung WHERE ZTV_Asphalt_ID = ? LIMIT 1",
                      std::string(kRegulationLead) + kInLot + kNotDeleted);
    // Both regulation lists share the kRegulationLead refusal; only the queried column differs.
    case ListKind::BaseCourseEditions:
        return LotUse(db, id, "SELECT 1 FROM Bauleistung WHERE ZTVT_ID = ? LIMIT 1",
                      std::string(kRegulationLead) + kInLot + kNotDeleted);
    // TestRegulations leaves the switch and is handled by the query after it, as is any kind that
    // no case names.
    case ListKind::TestRegulations:
        break;
    }
    return LotUse(db, id, "SELECT 1 FROM Bauleistung WHERE TPD_ID = ? LIMIT 1",
                  std::string("Diese TPD ist in mindestens\n") +
                      "einem Aufmaßblatt ausgewählt worden und\n" + kNotDeleted);
}

} // namespace

ListUse FindListUse(CDb& db, ListKind kind, int16_t id) {
    // The fallback given to Guard is a used entry with empty lines and no refusal, so an entry
    // whose use cannot be checked is kept from deletion.
    return db.Guard([&] { return Find(db, kind, id); }, ListUse{true, {}, {}, {}});
}

// Same lead and lot line as the lateral-position deletion refusal, but the last line refuses a
// change instead of a deletion.
std::string SchemeChangeRefusal() {
    return std::string(kSchemeLead) + kInLot + "darf daher NICHT VERÄNDERT werden!\n";
}
