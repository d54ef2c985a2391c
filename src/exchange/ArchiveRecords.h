#pragma once

#include "persistence/ProjectRecord.h"
#include "persistence/ValueListRecords.h"
#include "records/DeductionRecord.h"
#include "records/LotRecords.h"
#include "records/RegulationRecords.h"
#include "records/SheetRecords.h"

#include <array>
#include <string>
#include <vector>

// The contents of a project archive in memory. References to value lists travel as the
// entries' texts; the keys of lots and sheets are those of the exporting database and only
// pair the records of the sections with one another.

// A lot with its regulation blocks (in `lot`), its deduction settings and the texts of the
// value-list entries it refers to.
struct ArchiveLot {
    CBauleistung lot;
    CAbzugsberechnung deduction;
    CAuftraggeber client;
    CAuftragnehmer contractor;
    std::string lza;
    std::string qsNr;
    std::string surfaceType;    // Deckschicht_ID
    std::string binderType;     // Binderschicht_ID
    std::string baseType;       // Tragschicht_ID
    std::string upperBaseType;  // Tragschicht2_ID
    std::string foundationCode; // Fundschicht_ID: "FS", "HGT", "HGF"
    CGeraetetyp device;
    std::string counterPole;
    std::string measuringMethod;
    std::string currency;
    CTPD tpd;
};

struct ArchiveRange {
    CAbrBereich range;
    CAuftraggeber client;
    CAuftragnehmer contractor;
};

struct ArchiveSheet {
    CAufmassblatt sheet;
    CGeraetetyp device; // all texts empty: the sheet takes its lot's device type
    std::array<std::string, 5> counterPoles;
};

struct ProjectArchive {
    CBaumassnahme project; // with the address lines of its client and contractor
    std::vector<ArchiveLot> lots;
    std::vector<CBLObjekt> objects;
    std::vector<ArchiveRange> ranges;
    std::vector<CMesspunktRow> points;
    std::vector<ArchiveSheet> sheets;
    std::vector<CMessung> rows;
};
