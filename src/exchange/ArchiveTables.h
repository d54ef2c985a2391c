#pragma once

#include "exchange/ArchiveFields.h"
#include "exchange/ArchiveRecords.h"

// The field tables of the seven sections. Indices not listed stay empty on export and are
// ignored on import.
const ArchiveFieldTable<CBaumassnahme>& ProjectFields();
const ArchiveFieldTable<ArchiveLot>& LotFields();
const ArchiveFieldTable<CBLObjekt>& ObjectFields();
const ArchiveFieldTable<ArchiveRange>& RangeFields();
const ArchiveFieldTable<CMesspunktRow>& PointFields();
const ArchiveFieldTable<ArchiveSheet>& SheetFields();
const ArchiveFieldTable<CMessung>& RowFields();

// Field of a lot record that later versions added; a file that leaves it empty comes from a
// version with a single base course.
inline constexpr size_t kLotFieldAepTs2 = 168;
