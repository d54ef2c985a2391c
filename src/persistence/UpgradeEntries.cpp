#include "base/Printf.h"
#include "persistence/Schema.h"
#include "persistence/UpgradeSteps.h"

// Statements of the chain that SQLite has no counterpart for, and why nothing is lost:
// - 2.6 and 2.7 change the type of Bauleistung.Rautiefe and Messung.Schicht4/Schicht5 from
//   Short to REAL. A SQLite column of INTEGER affinity keeps every REAL value that is not a
//   whole number as it is, and stores whole numbers exactly, so the values read back are
//   the values written; the statements are left out.
// - 3.1 drops the relations of Bauleistung to the former mix-type tables. Our files never
//   held such relations; there is nothing to drop.
const std::vector<UpgradeEntry>& UpgradeEntries() {
    static const std::vector<UpgradeEntry> entries = {
        {10, 11, 11, "1.2", 11, 10, 1999, Structure_1_2, Data_1_2},
        {12, 12, 12, "1.4", 23, 6, 2000, Structure_1_4, Data_1_4},
        {14, 14, 14, "1.5", 14, 5, 2006, Structure_1_5, Data_1_5},
        {15, 16, 15, "1.7", 25, 10, 2009, Structure_1_7, Data_1_7},
        {17, 17, 17, "1.8", 15, 7, 2013, Structure_1_8, Data_1_8},
        {18, 18, 18, "1.9", 15, 8, 2013, Structure_1_9, nullptr},
        {19, 19, 19, "2.0", 20, 8, 2013, Structure_2_0, Data_2_0},
        {20, 20, 20, "2.1", 14, 10, 2013, Structure_2_1, Data_2_1},
        {21, 21, 21, "2.2", 4, 11, 2013, Structure_2_2, Data_2_2},
        {22, 22, 22, "2.3", 20, 11, 2013, Structure_2_3, Data_2_3},
        {23, 23, 23, "2.4", 3, 2, 2014, Structure_2_4, nullptr},
        {24, 24, 24, "2.5", 31, 3, 2014, Structure_2_5, Data_2_5},
        {25, 25, 25, "2.6", 22, 4, 2014, nullptr, Data_2_6},
        {26, 26, 26, "2.7", 22, 5, 2014, nullptr, nullptr},
        {27, 27, 27, "2.8", 8, 10, 2014, Structure_2_8, nullptr},
        {28, 28, 28, "2.9", 9, 4, 2015, nullptr, nullptr},
        {29, 29, 29, "3.0", 21, 6, 2016, Structure_3_0, nullptr},
        {30, 30, 30, "3.1", 15, 8, 2016, nullptr, nullptr},
        {31, 31, 31, "3.2", 19, 1, 2017, nullptr, Data_3_2},
        {32, 32, 32, "3.3", 19, 4, 2017, nullptr, Data_3_3},
        {33, 33, 33, "3.4", 23, 8, 2017, Structure_3_4, nullptr},
        {34, 34, 34, "3.5", 5, 9, 2018, Structure_3_5, Data_3_5},
        {35, 35, 35, "3.6", 5, 8, 2019, Structure_3_6, nullptr},
        {36, 36, 36, "3.7", 14, 2, 2020, Structure_3_7, nullptr},
        {37, 37, 37, "3.8", 20, 7, 2020, Structure_3_8, nullptr},
        {38, 39, 39, "4.0", 9, 9, 2020, Structure_4_0, Data_4_0},
        {40, 40, 40, "4.1", 28, 11, 2025, Structure_4_1, Data_4_1},
        {41, 41, 41, "4.2", 10, 9, 2026, nullptr, Data_4_2},
    };
    return entries;
}

std::string EntryLabel(const UpgradeEntry& entry) {
    return Printf("Update auf Version %s vom %02d.%02d.%d", entry.version, entry.day, entry.month,
                  entry.year);
}

int StartEntry(int versionNumber) {
    const auto& entries = UpgradeEntries();
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].first <= versionNumber && versionNumber <= entries[i].last)
            return static_cast<int>(i);
    return -1;
}

int64_t NextKey(SqliteConnection& db, const std::string& table, const std::string& keyColumn,
                int64_t minimum) {
    auto statement =
        db.Prepare("SELECT MAX(" + QuoteIdentifier(keyColumn) + ") FROM " + QuoteIdentifier(table));
    int64_t key = 0;
    if (statement.Step() && !statement.ColumnIsNull(0))
        key = statement.ColumnInt(0) + 1;
    return key < minimum ? minimum : key;
}
