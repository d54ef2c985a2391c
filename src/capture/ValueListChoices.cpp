/*
 * Reads value lists from the database and turns their rows into entries for selection lists. Each
 * read goes through the shared AllRows helper, which hands CDb::Guard an empty vector as its
 * second argument. Most lists become ListChoice pairs of id and display text through the generic
 * Choices mapper. Contractors and clients keep three name lines as PartyChoice. Asphalt editions
 * and lateral schemes are returned as whole rows, so that a caller can keep them and build choices
 * afterwards.
 */
#include "capture/ValueListChoices.h"

#include "capture/LotChoices.h"
#include "persistence/CDb.h"
#include "persistence/ValueListAccess.h"

namespace {

// Returns the rows in the order given by the list's All.
template <class R> std::vector<R> AllRows(CDb& db, const ValueList<R>& list) {
    return db.Guard([&] { return list.All(db.Connection()); }, std::vector<R>{});
}

template <class R, class Make>
std::vector<ListChoice> Choices(CDb& db, const ValueList<R>& list, Make make) {
    std::vector<ListChoice> choices;
    for (const auto& row : AllRows(db, list))
        choices.push_back(make(row));
    return choices;
}

} // namespace

// Keeps the id and the three name lines AN1..AN3.
std::vector<PartyChoice> ContractorChoices(CDb& db) {
    std::vector<PartyChoice> choices;
    for (const auto& row : AllRows(db, AuftragnehmerList()))
        choices.push_back({row.Auftragnehmer_ID, row.AN1, row.AN2, row.AN3});
    return choices;
}

std::vector<PartyChoice> ClientChoices(CDb& db) {
    std::vector<PartyChoice> choices;
    for (const auto& row : AllRows(db, AuftraggeberList()))
        choices.push_back({row.Auftraggeber_ID, row.AG1, row.AG2, row.AG3});
    return choices;
}

std::vector<ListChoice> DeviceTypeChoices(CDb& db) {
    return Choices(db, GeraetetypList(), [](const CGeraetetyp& row) {
        return ListChoice{row.Geraetetyp_ID, DisplayText(row)};
    });
}

std::vector<ListChoice> MethodChoices(CDb& db) {
    return Choices(db, MessmethodeList(), [](const CMessmethode& row) {
        return ListChoice{row.Messmethode_ID, DisplayText(row)};
    });
}

std::vector<ListChoice> CounterPoleChoices(CDb& db) {
    return Choices(db, GegenpolList(), [](const CGegenpol& row) {
        return ListChoice{row.Gegenpol_ID, DisplayText(row)};
    });
}

std::vector<ListChoice> QsNumberChoices(CDb& db) {
    return Choices(db, QSNrList(), [](const CQSNr& row) {
        return ListChoice{row.QSNr_ID, row.QSNr};
    });
}

std::vector<ListChoice> TestRegulationChoices(CDb& db) {
    return Choices(db, TPDList(), [](const CTPD& row) {
        return ListChoice{row.TPD_ID, EditionText(row.Vorschrift, row.Fassung)};
    });
}

std::vector<ListChoice> BaseEditionChoices(CDb& db) {
    return Choices(db, ZTVTList(), [](const ZTVT_Data& row) {
        return ListChoice{row.ZTVT_ID, EditionText(row.Vorschrift, row.Fassung)};
    });
}

std::vector<ListChoice> PlaceChoices(CDb& db) {
    return Choices(db, OrtList(), [](const COrt& row) { return ListChoice{row.Ort_ID, row.Ort}; });
}

std::vector<ListChoice> CurrencyChoices(CDb& db) {
    return Choices(db, WaehrungList(), [](const CWaehrung& row) {
        return ListChoice{row.Waehrungs_ID, row.Waehrung};
    });
}

// Returns whole edition rows. AsphaltEditionChoices then builds choices from them without a second
// read.
std::vector<ZTVA_Data> AsphaltEditions(CDb& db) {
    return AllRows(db, ZTVAsphaltList());
}

std::vector<ListChoice> AsphaltEditionChoices(const std::vector<ZTVA_Data>& editions) {
    std::vector<ListChoice> choices;
    for (const auto& edition : editions)
        choices.push_back(
            {edition.ZTV_Asphalt_ID, EditionText(edition.Vorschrift, edition.Fassung)});
    return choices;
}

// Returns every lateral-position scheme row in full.
std::vector<CLageZurAchse> LateralSchemes(CDb& db) {
    return AllRows(db, LageZurAchseList());
}
