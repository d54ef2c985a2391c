/*
 * Declares the accessor for each table's schema, which binds a record type's members to named
 * columns and carries a key list and an index list; the table_access templates build all their SQL
 * from these schemas, and AllTables collects a TableInfo from every one. Each accessor returns a
 * const reference to one schema object defined in TablesMain.cpp or TablesLists.cpp, so every
 * caller works with the same object per table.
 */
#pragma once

#include "persistence/ProjectRecord.h"
#include "persistence/Schema.h"
#include "persistence/StandardRecord.h"
#include "persistence/ValueListRecords.h"
#include "records/DeductionRecord.h"
#include "records/LotRecords.h"
#include "records/RegulationRecords.h"
#include "records/SheetRecords.h"

#include <vector>

// The tables of the database, each bound to its record in column order.
const TableSchema<CBaumassnahme>& BaumassnahmeTable();
const TableSchema<CBauleistung>& BauleistungTable();
const TableSchema<CBLObjekt>& ObjektTable();
const TableSchema<CAbrBereich>& AbrechnungsbereichTable();
const TableSchema<CMesspunktRow>& MesspunktTable();
const TableSchema<CAufmassblatt>& AufmassblattTable();
const TableSchema<CMessung>& MessungTable();
const TableSchema<CAbzugsberechnung>& AbzugsberechnungTable();
// Standard and Version are given empty key lists, so the table_access helpers that work by key act
// on all of their rows.
const TableSchema<CStandard>& StandardTable();
const TableSchema<CAuftraggeber>& AuftraggeberTable();
const TableSchema<CAuftragnehmer>& AuftragnehmerTable();
const TableSchema<CGegenpol>& GegenpolTable();
const TableSchema<CGeraetetyp>& GeraetetypTable();
const TableSchema<CLageZurAchse>& LageZurAchseTable();
const TableSchema<CMessmethode>& MessmethodeTable();
const TableSchema<COrt>& OrtTable();
const TableSchema<CQSNr>& QSNrTable();
// list 1 to 3
const TableSchema<CTeilleistung>& TeilleistungTable(int list);
const TableSchema<CWaehrung>& WaehrungTable();
const TableSchema<CTPD>& TPDTable();
const TableSchema<ZTVT_Data>& ZTVTTable();
const TableSchema<ZTVA_Data>& ZTVAsphaltTable();
const TableSchema<CVersion>& VersionTable();

// Every table in the order of the schema description.
std::vector<TableInfo> AllTables();
