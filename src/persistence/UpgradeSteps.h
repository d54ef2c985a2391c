#pragma once

#include "base/Prompter.h"
#include "persistence/Sqlite.h"
#include "persistence/UpgradeSchema.h"

#include <string>
#include <vector>

// What every upgrade step works with: the connection to the working copy, the prompter for
// the steps' own messages and the schema editor, which remembers the columns it added.
struct UpgradeContext {
    UpgradeContext(SqliteConnection& connection, Prompter& messages)
        : db(connection), prompter(messages), schema(connection, messages) {}
    SqliteConnection& db;
    Prompter& prompter;
    SchemaEditor schema;
};

// A step returns false when it failed in a way it reports itself (an engine error shown
// with the step's own caption, or a missing edition it needs); any other engine error is
// thrown as DbError and cancels the upgrade.
using UpgradeStep = bool (*)(UpgradeContext&);

// One entry of the step table: the version numbers it starts at, the version it leads to
// and its steps.
struct UpgradeEntry {
    int first;
    int last;
    // The structural steps run only when the database's version number is at most this
    // (a database at 1.6 already has the column of the 1.7 entry).
    int structureUpTo;
    const char* version;
    int day, month, year;
    UpgradeStep structure; // nullptr: none
    UpgradeStep data;      // nullptr: none
};

// The step table in chain order, from 1.0 to the current version.
const std::vector<UpgradeEntry>& UpgradeEntries();
// "Update auf Version 4.0 vom 09.09.2020".
std::string EntryLabel(const UpgradeEntry& entry);
// Index of the entry a database with this version number starts at; -1 when there is none
// (1.3 has no entry).
int StartEntry(int versionNumber);

// Key for a new row: the highest key plus 1 (0 in an empty table), at least `minimum`.
int64_t NextKey(SqliteConnection& db, const std::string& table, const std::string& keyColumn,
                int64_t minimum = 0);

// Structural steps, named by the version they lead to.
bool Structure_1_2(UpgradeContext& c);
bool Structure_1_4(UpgradeContext& c);
bool Structure_1_5(UpgradeContext& c);
bool Structure_1_7(UpgradeContext& c);
bool Structure_1_8(UpgradeContext& c);
bool Structure_1_9(UpgradeContext& c);
bool Structure_2_0(UpgradeContext& c);
bool Structure_2_1(UpgradeContext& c);
bool Structure_2_2(UpgradeContext& c);
bool Structure_2_3(UpgradeContext& c);
bool Structure_2_4(UpgradeContext& c);
bool Structure_2_5(UpgradeContext& c);
bool Structure_2_8(UpgradeContext& c);
bool Structure_3_0(UpgradeContext& c);
bool Structure_3_4(UpgradeContext& c);
bool Structure_3_5(UpgradeContext& c);
bool Structure_3_6(UpgradeContext& c);
bool Structure_3_7(UpgradeContext& c);
bool Structure_3_8(UpgradeContext& c);
bool Structure_4_0(UpgradeContext& c);
bool Structure_4_1(UpgradeContext& c);

// Data steps, named by the version they lead to.
bool Data_1_2(UpgradeContext& c);
bool Data_1_4(UpgradeContext& c);
bool Data_1_5(UpgradeContext& c);
bool Data_1_7(UpgradeContext& c);
bool Data_1_8(UpgradeContext& c);
bool Data_2_0(UpgradeContext& c);
bool Data_2_1(UpgradeContext& c);
bool Data_2_2(UpgradeContext& c);
bool Data_2_3(UpgradeContext& c); // the layer model change (LayerModelUpgrade.cpp)
bool Data_2_5(UpgradeContext& c);
bool Data_2_6(UpgradeContext& c);
bool Data_3_2(UpgradeContext& c);
bool Data_3_3(UpgradeContext& c);
bool Data_3_5(UpgradeContext& c);
bool Data_4_0(UpgradeContext& c);
bool Data_4_1(UpgradeContext& c);
bool Data_4_2(UpgradeContext& c);

// The rules that keep a sheet's measuring masks consistent: without column 1 no mask holds
// the surface course, without column 2 mask 3 holds no binder course.
struct CAufmassblatt;
void ApplyMaskRules(CAufmassblatt& sheet);

// Adds a measuring method under the next key (at least `minimumKey`) unless one of that
// name exists.
void AddMeasuringMethodWhenMissing(SqliteConnection& db, const std::string& name,
                                   int64_t minimumKey);
