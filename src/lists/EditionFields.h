#pragma once

#include "records/RegulationRecords.h"

#include <string>
#include <vector>

// The edit fields of the two regulation-edition dialogs as the texts of a list entry, so that
// the value-list editor navigates, validates and writes them back like any other list.
//
// Numbers are held as the shortest text that reads back to the stored float ("" for 0), so a
// row the user did not touch is written back unchanged; the dialogs show them as "%.1f".
// def_ZTVT_ID is its key ("" for -1 = none), the two option words their value ("" for 0).

// A number field of the asphalt dialog: the dialog's control number and the parameter.
struct AsphaltNumberField {
    int control;
    float ZTVA_Data::*member;
};

inline constexpr int kVorschriftField = 0;
inline constexpr int kFassungField = 1;
inline constexpr int kFirstNumberField = 2;

// The 29 parameters of an asphalt edition in the order of the entry's texts.
const std::vector<AsphaltNumberField>& AsphaltNumberFields();
// Behind the numbers: the proposed base-course edition, OptZTVA_2026 and Option1.
int AsphaltZtvtField();
int AsphaltRules25Field();
int AsphaltFullyBoundField();
int AsphaltFieldCount();
// The text index of a number control; -1 for an unknown control.
int AsphaltFieldOfControl(int control);

std::vector<std::string> AsphaltTexts(const ZTVA_Data& edition);
void FillAsphalt(ZTVA_Data& edition, const std::vector<std::string>& texts);

// Base-course editions: Vorschrift, Fassung, ED_ATS (cm), AD_ATS (%).
inline constexpr int kEdAtsField = 2;
inline constexpr int kAdAtsField = 3;
inline constexpr int kBaseCourseFieldCount = 4;
std::vector<std::string> BaseCourseTexts(const ZTVT_Data& edition);
void FillBaseCourse(ZTVT_Data& edition, const std::vector<std::string>& texts);

// A stored number as an entry text, and back (unreadable texts give 0).
std::string NumberEntryText(float value);
float EntryNumber(const std::string& text);
// What a number field shows: "" for values not greater than 0, else "%.1f" (decimal point).
std::string ShownNumber(const std::string& entryText);
// A typed number (either decimal separator) as an entry text; not greater than 0 is "".
std::string TypedNumber(const std::string& typed);

// Bit value 1 of an option word held as an entry text, read and set.
bool OptionBitSet(const std::string& entryText);
std::string WithOptionBit(const std::string& entryText, bool set);
