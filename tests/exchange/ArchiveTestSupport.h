#pragma once

#include "persistence/CDb.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Shared pieces of the archive tests.

// The bytes of tests/fixtures/archive/<name>.
std::string ArchiveFixture(const std::string& name);

// Every row of every table, in table and row order, as text: two dumps are equal exactly
// when the databases hold the same rows.
std::string DumpAllRows(CDb& db);

// Key of the value-list entry, found or added (the supplied lists may grow; tests never
// assume their keys).
int16_t ClientKey(CDb& db, const std::string& ag1, const std::string& ag2, const std::string& ag3);
int16_t ContractorKey(CDb& db, const std::string& an1, const std::string& an2,
                      const std::string& an3);
int16_t DeviceKey(CDb& db, const std::string& type, const std::string& name,
                  const std::string& lastCalib, const std::string& info);
int16_t CounterPoleKey(CDb& db, const std::string& name);
int16_t LzaKey(CDb& db, const std::string& scheme);

// The base-course edition of the sample lot; an import finds it only where it exists
// (base-course editions are never added by an import).
int16_t AddSampleBaseCourseEdition(CDb& db);

// The project that tests/fixtures/archive/sample.stx holds: one lot (key 7) with every field
// set, one object, range, point, sheet (key 12) and row. Returns the project key.
int32_t AddSampleProject(CDb& db);

// Replaces the keys of the exporting database in the key fields of an archive (lot keys in
// field 0 of lots, objects, ranges, points, sheets; sheet keys in field 1 of sheets and
// field 0 of rows) by the keys an import gave.
std::string RekeyArchive(const std::string& content,
                         const std::vector<std::pair<int32_t, int32_t>>& lotKeys,
                         const std::vector<std::pair<int32_t, int32_t>>& sheetKeys);
