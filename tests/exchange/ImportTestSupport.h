#pragma once

#include "persistence/CDb.h"
#include "records/LotRecords.h"

#include <string>

// Bytes of a fixture file below tests/fixtures; empty when it is missing.
std::string FixtureBytes(const std::string& relativePath);

// What a test lot has: its layers, lateral-position scheme and stationing.
struct TestLot {
    bool surface = true;
    bool binder = true;
    bool upperBase = true;  // TS2
    bool lowerBase = false; // TS (TS1)
    std::string scheme = "li ; mi ; re";
    float start = 0;
    float end = 10;
    bool descending = false;
};

// Adds a project and the lot (with the scheme as a new value-list entry); returns the lot.
CBauleistung AddTestLot(CDb& db, const TestLot& lotSetup);

// Number of rows of a table, for checks that nothing was written.
int64_t CountRows(CDb& db, const std::string& table);
