/*
 * Implements the save methods of the lot record lists on two shared templates, and the key
 * lookups. SaveWithNewKeys works one element at a time: it draws a key from the table, writes it
 * into the element and inserts it, so each insert has landed before the next key is drawn.
 * SaveEach only inserts. Both keep going after a failure and report false at the end, while the
 * point list counts its failures and stops early.
 */
#include "evaluation/LotLists.h"

#include "evaluation/NewKeys.h"
#include "persistence/LotPartsAccess.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/SheetAccess.h"

namespace {

// Gives each element the key that `newKey` draws, then inserts it with `add`.
template <class List, class NewKey, class SetKey, class Insert>
bool SaveWithNewKeys(List& list, NewKey newKey, SetKey setKey, Insert insert) {
    bool all = true;
    list.ForEach([&](auto& element) {
        const int32_t key = newKey();
        // A negative key means the key query failed. That element keeps its old key and is not
        // inserted, and the loop moves on to the next one.
        if (key < 0) {
            all = false;
            return;
        }
        setKey(element, key);
        if (!insert(element))
            all = false;
    });
    return all;
}

template <class List, class Insert> bool SaveEach(List& list, Insert insert) {
    bool all = true;
    list.ForEach([&](auto& element) {
        if (!insert(element))
            all = false;
    });
    return all;
}

template <class List, class KeyOf> int IndexOfKey(const List& list, int32_t key, KeyOf keyOf) {
    for (int i = 0; i < list.Count(); ++i)
        if (keyOf(*list.Get(i)) == key)
            return i;
    // A missing key gives the count, one past the last index, rather than -1.
    return list.Count();
}

} // namespace

bool CArrayBL::SaveAllWithNewKeys(CDb& db) {
    return SaveWithNewKeys(
        *this, [&] { return NewLotKey(db); },
        [](CBauleistung& lot, int32_t key) { lot.Bauleistung_ID = key; },
        [&](CBauleistung& lot) { return AddLot(db, lot); });
}

CBauleistung* CArrayBL::Find(int32_t lotId) {
    // IndexOf's result goes straight to Get, so a missing key reaches Get as index Count().
    const int index = IndexOf(lotId);
    return Get(index);
}

int CArrayBL::IndexOf(int32_t lotId) const {
    return IndexOfKey(*this, lotId, [](const CBauleistung& lot) { return lot.Bauleistung_ID; });
}

int32_t CArrayBL::KeyAt(int index) const {
    const auto* lot = Get(index);
    return lot ? lot->Bauleistung_ID : -1;
}

bool CArrayAB::SaveAllWithNewKeys(CDb& db) {
    return SaveWithNewKeys(
        *this, [&] { return NewSheetKey(db); },
        [](CAufmassblatt& sheet, int32_t key) { sheet.Aufmassblatt_ID = key; },
        [&](CAufmassblatt& sheet) { return AddSheet(db, sheet); });
}

int CArrayAB::IndexOf(int32_t sheetId) const {
    return IndexOfKey(*this, sheetId,
                      [](const CAufmassblatt& sheet) { return sheet.Aufmassblatt_ID; });
}

int32_t CArrayAB::KeyAt(int index) const {
    const auto* sheet = Get(index);
    return sheet ? sheet->Aufmassblatt_ID : -1;
}

bool CArrayAbrBer::SaveAllWithNewKeys(CDb& db) {
    return SaveWithNewKeys(
        *this, [&] { return NewRangeKey(db); },
        [](CAbrBereich& range, int32_t key) { range.AbrBer_ID = static_cast<int16_t>(key); },
        [&](CAbrBereich& range) { return AddRange(db, range); });
}

bool CArrayAbzug::SaveAll(CDb& db) {
    return SaveEach(
        *this, [&](const CAbzugsberechnung& deduction) { return AddDeduction(db, deduction); });
}

bool CArrayObj::SaveAll(CDb& db) {
    return SaveEach(*this, [&](const CBLObjekt& object) { return AddObject(db, object); });
}

// Copies only the fields that table Messpunkt keeps; the row is built fresh for each insert.
CMesspunktRow StoredPoint(const CMesspunkt& point) {
    CMesspunktRow row;
    row.Bauleistung_ID = point.Bauleistung_ID;
    row.LfdNr = point.LfdNr;
    row.Station = point.Station;
    row.LZA = point.LZA;
    row.Flaeche_BS = point.Flaeche_BS;
    row.Flaeche_Decke = point.Flaeche_Decke;
    row.Flaeche_DS = point.Flaeche_DS;
    row.Flaeche_Gesamt = point.Flaeche_Gesamt;
    row.Flaeche_TS = point.Flaeche_TS;
    row.Flaeche_TS2 = point.Flaeche_TS2;
    row.Bemerkungen = point.Bemerkungen;
    return row;
}

bool CArrayMpkt::SaveAll(CDb& db) {
    int failures = 0;
    for (int i = 0; i < Count(); ++i) {
        if (AddPoint(db, StoredPoint(*Get(i))))
            continue;
        // Failures one to five leave the result true. The sixth returns false at once, and the
        // points after it are not inserted.
        if (++failures > kToleratedFailures)
            return false;
    }
    return true;
}
