#pragma once

#include "records/RegulationRecords.h"

#include <string>
#include <vector>

// Regulation editions, counter-poles and the place name that the program supplies (new
// databases and the upgrade steps insert them).

// Keys of the supplied base-course editions; the asphalt editions refer to them.
constexpr int16_t kZtvtStB95Key = 1;               // "ZTVT - StB 95"
constexpr int16_t kZtvtStB95AsphaltoberbauKey = 4; // "ZTVT - StB 95 (Asphaltoberbau)"

// The base-course editions with their keys: 1 "ZTVT - StB 95", 4 "ZTVT - StB 95
// (Asphaltoberbau)", both Fassung "98".
std::vector<ZTVT_Data> SuppliedBaseCourseEditions();

// The asphalt editions with every parameter as a current database holds them (also the
// columns that the upgrade to 4.1 fills), in the order a new database numbers them from
// key 0: 0 "ZTV Asphalt - StB 07", 1 "... (Asphaltoberbau)", 2 "... (Vollgeb. Oberbau)",
// 3 "ZTV Asphalt - StB 07 / 13", 4 "... (Vollgeb. Oberbau)", 5 "ZTV LW 16", 6 "ZTV BEA",
// 7 "ZTV Asphalt - StB 26, Teil 1", 8 "... (Vollgeb. Oberbau)", 9 "ZTV Asphalt - StB 26,
// Teil 2". def_ZTVT_ID refers to the keys above. Keys are not set.
std::vector<ZTVA_Data> SuppliedAsphaltEditions();
// The editions a new database holds: all of the above but "ZTV Asphalt - StB 07 / 13",
// which the upgrade to 4.1 withdraws again. Keys from 0 in this order.
std::vector<ZTVA_Data> NewDatabaseAsphaltEditions();
// The supplied asphalt edition with this Vorschrift; throws std::out_of_range when unknown.
ZTVA_Data SuppliedAsphaltEdition(const std::string& vorschrift);
// The edition that new lots use by default.
inline constexpr char kNewestAsphaltEdition[] = "ZTV Asphalt - StB 26, Teil 1";

// The built-in counter-poles, in the order they are added.
std::vector<std::string> SuppliedCounterPoles();

// The town of the one place entry that a new database (and the upgrade to 1.5) supplies.
inline constexpr char kSuppliedPlaceName[] = "Kiel";
