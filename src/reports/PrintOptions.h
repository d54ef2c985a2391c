#pragma once

#include "persistence/StandardRecord.h"
#include "reports/Surface.h"

// The print options the menus toggle and the reports read. The first four start from the
// default settings and go back into them (in memory) when toggled; marking and its
// brightness last for the run only; the profile page is the user's choice, kept with the
// user's settings by the program.
struct PrintOptions {
    bool sheetWithoutHeader = false;          // "Ausdruck ohne Kopf" (Aufm_AG)
    bool sheetWithoutSignatures = false;      // "Ausdruck ohne AG/AN" (Aufm_AN)
    bool withoutPreparedByContractor = false; // "Ausdruck ohne Aufgestellt AN" (Ausw_AN)
    bool withoutCheckedByClient = false;      // "Ausdruck ohne Geprüft AG" (Ausw_AG)
    bool markProblems = false;                // "Problemwerte farblich markieren"
    int markBrightness = 200;                 // MarkBrightness
    bool printProfile = false;                // "Dickenprofil drucken": a last page
};

PrintOptions PrintOptionsFromDefaults(const CStandard& defaults);
// Writes the four stored options back into the default settings row.
void StorePrintOptions(const PrintOptions& options, CStandard& defaults);

// Alt+"+": darker shading, in steps of 10 while above 54 (only while marking is on).
bool DarkenMarks(PrintOptions& options);
// Alt+"-": lighter shading, in steps of 10 while at most 245 (only while marking is on).
bool LightenMarks(PrintOptions& options);

// The shading colours, v = MarkBrightness.
Colour RedShade(int brightness);
Colour GreenShade(int brightness);
Colour YellowShade(int brightness);
Colour BlueShade(int brightness);
