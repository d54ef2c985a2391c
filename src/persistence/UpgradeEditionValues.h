#pragma once

#include "records/RegulationRecords.h"

#include <string>
#include <vector>

// The parameter values that the upgrade steps write into asphalt editions before 4.1: the
// values of the editions at the version each step leads to, so they are kept with the steps.
// (The editions of 4.1 are those of new databases, SuppliedAsphaltEdition.)

// An edition with every parameter 0 and no proposed base-course edition: what a step leaves
// where it sets nothing.
ZTVA_Data UnsetEdition(const std::string& vorschrift, const std::string& fassung);
// The StB 07 parameter set (steps to 1.7 and 2.6); the parameters that did not exist then
// stay 0.
ZTVA_Data Stb07Edition(const std::string& vorschrift, const std::string& fassung,
                       int16_t defZtvtId);
// Writes the "ZTV LW 16" parameters of version 3.3 into `edition`: Fassung "16", its limits,
// the package parameters 0, def_ZTVT_ID 1.
void SetLw16Values(ZTVA_Data& edition);

// The three editions of ZTV Asphalt-StB 26 in the order version 4.1 adds them; their values
// are those of the supplied editions.
std::vector<std::string> Stb26EditionNames();
