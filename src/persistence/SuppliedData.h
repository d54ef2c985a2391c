#pragma once

#include "evaluation/RegulationRecords.h"

#include <string>
#include <vector>

// Regulation editions and counter-poles that the program supplies (new databases and the
// upgrade steps insert them).

// The asphalt editions with their parameters; def_ZTVT_ID refers to the supplied base-course
// editions (1 "ZTVT - StB 95", 4 "ZTVT - StB 95 (Asphaltoberbau)"). Keys are not set.
std::vector<ZTVA_Data> SuppliedAsphaltEditions();
// The supplied asphalt edition with this Vorschrift; throws std::out_of_range when unknown.
ZTVA_Data SuppliedAsphaltEdition(const std::string& vorschrift);
// The built-in counter-poles, in the order they are added.
std::vector<std::string> SuppliedCounterPoles();
