#pragma once

#include "evaluation/RecordList.h"
#include "records/DeductionRecord.h"
#include "records/LotRecords.h"
#include "records/SheetRecords.h"

#include <cstdint>

class CDb;

// The owning lists of the records of a lot. "Save all" inserts every element through the
// data access layer; a failed insert has shown its message and does not stop the loop
// (points: see CArrayMpkt). The result tells whether every element was saved.

class CArrayBL : public OwningList<CBauleistung> {
public:
    using OwningList::OwningList;
    // Every lot receives the first unused Bauleistung_ID just before it is inserted.
    bool SaveAllWithNewKeys(CDb& db);
    // The first lot with this key, or null.
    CBauleistung* Find(int32_t lotId);
    // Index of the first lot with this key, or the count when there is none.
    int IndexOf(int32_t lotId) const;
    // -1 for an index outside the list.
    int32_t KeyAt(int index) const;
};

class CArrayAB : public OwningList<CAufmassblatt> {
public:
    using OwningList::OwningList;
    // Every sheet receives the first unused Aufmassblatt_ID just before it is inserted.
    bool SaveAllWithNewKeys(CDb& db);
    int IndexOf(int32_t sheetId) const;
    int32_t KeyAt(int index) const;
};

class CArrayAbrBer : public OwningList<CAbrBereich> {
public:
    using OwningList::OwningList;
    // Every range receives the first unused AbrBer_ID just before it is inserted.
    bool SaveAllWithNewKeys(CDb& db);
};

class CArrayAbzug : public OwningList<CAbzugsberechnung> {
public:
    using OwningList::OwningList;
    bool SaveAll(CDb& db);
};

class CArrayObj : public OwningList<CBLObjekt> {
public:
    using OwningList::OwningList;
    bool SaveAll(CDb& db);
};

class CArrayMpkt : public OwningList<CMesspunkt> {
public:
    using OwningList::OwningList;
    // Inserts each point as a row of table Messpunkt (station, lateral text, partial areas,
    // remark). A few failed inserts are tolerated, each shown by its own message; the
    // sixth failure stops the loop and the result is false.
    bool SaveAll(CDb& db);

    static constexpr int kToleratedFailures = 5;
};

// The stored row of an evaluation point: what table Messpunkt keeps of it.
CMesspunktRow StoredPoint(const CMesspunkt& point);
