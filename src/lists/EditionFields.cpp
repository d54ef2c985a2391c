/*
 * Maps asphalt (ZTVA) and base-course (ZTVT) edition records to and from lists of text fields for
 * an editor. A fixed table pairs each asphalt control id with a float member. Entry i of the table
 * is text index kFirstNumberField + i, and three integer fields follow the numbers. The number
 * helpers show zero as an empty text and turn an empty text back into zero. Two option helpers
 * read and set bit 0 of an integer text.
 */
#include "lists/EditionFields.h"

#include "base/Printf.h"
#include "capture/FieldNumbers.h"

#include <charconv>
#include <cstdlib>

namespace {

// A value equal to none becomes empty; for example, a def_ZTVT_ID of -1 shows as "".
std::string IntegerText(long value, long none) {
    return value == none ? std::string() : std::to_string(value);
}

long IntegerOf(const std::string& text, long none) {
    // Empty gives none; otherwise strtol reads the leading digits, so "12x" gives 12 and "x" gives
    // 0.
    return text.empty() ? none : std::strtol(text.c_str(), nullptr, 10);
}

} // namespace

const std::vector<AsphaltNumberField>& AsphaltNumberFields() {
    // Built once on first call. The order sets each field's text index and the indexes of the
    // three fields after it, so it must not change without the texts changing too.
    static const std::vector<AsphaltNumberField> fields{
        // a) mean values, large lots
        {1033, &ZTVA_Data::AD_GR_DEBIATS},
        {1028, &ZTVA_Data::AD_GR_DEATS},
        {1030, &ZTVA_Data::AD_GR_DE},
        {1040, &ZTVA_Data::AD_GR_DS_PA},
        {1029, &ZTVA_Data::AD_GR_DEBI},
        {1031, &ZTVA_Data::AD_GR_TDS},
        {1043, &ZTVA_Data::AD_GR_TDS2},
        {1061, &ZTVA_Data::AD_GR_TS},
        // a) mean values, small lots
        {1035, &ZTVA_Data::AD_KL_DEBIATS},
        {1032, &ZTVA_Data::AD_KL_DEATS},
        {1037, &ZTVA_Data::AD_KL_DE},
        {1041, &ZTVA_Data::AD_KL_DS_PA},
        {1047, &ZTVA_Data::AD_KL_DE3},
        {1050, &ZTVA_Data::AD_KL_DE4},
        {1036, &ZTVA_Data::AD_KL_DEBI},
        {1038, &ZTVA_Data::AD_KL_TDS},
        {1062, &ZTVA_Data::AD_KL_TS},
        // b) single values
        {1034, &ZTVA_Data::ED_DEBIATS},
        {1023, &ZTVA_Data::ED_DEATS},
        {1025, &ZTVA_Data::ED_DE},
        {1027, &ZTVA_Data::ED_DS_PA},
        {1024, &ZTVA_Data::ED_DEBI},
        {1026, &ZTVA_Data::ED_TDS},
        {1060, &ZTVA_Data::ED_TS},
        // single values in cm
        {1051, &ZTVA_Data::CM_KL_DS_BS_TS},
        {1052, &ZTVA_Data::CM_KL_DS_TS},
        {1063, &ZTVA_Data::CM_KL_TS},
        // paid surplus
        {1195, &ZTVA_Data::vergueteter_ME},
        {1196, &ZTVA_Data::vergueteter_ME_R},
    };
    return fields;
}

int AsphaltZtvtField() {
    // The table has 29 entries, so this is kFirstNumberField + 29, followed by the rules and
    // fully-bound fields.
    return kFirstNumberField + static_cast<int>(AsphaltNumberFields().size());
}

int AsphaltRules25Field() {
    return AsphaltZtvtField() + 1;
}

int AsphaltFullyBoundField() {
    return AsphaltZtvtField() + 2;
}

int AsphaltFieldCount() {
    return AsphaltZtvtField() + 3;
}

int AsphaltFieldOfControl(int control) {
    // Linear search over the table; a control not in it gives -1.
    const auto& fields = AsphaltNumberFields();
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].control == control)
            return kFirstNumberField + static_cast<int>(i);
    return -1;
}

std::vector<std::string> AsphaltTexts(const ZTVA_Data& edition) {
    // The order here must match the order FillAsphalt reads in: the two texts, the numbers, then
    // the three integers.
    std::vector<std::string> texts{edition.Vorschrift, edition.Fassung};
    for (const auto& field : AsphaltNumberFields())
        texts.push_back(NumberEntryText(edition.*field.member));
    texts.push_back(IntegerText(edition.def_ZTVT_ID, -1));
    texts.push_back(IntegerText(edition.OptZTVA_2026, 0));
    texts.push_back(IntegerText(edition.Option1, 0));
    return texts;
}

void FillAsphalt(ZTVA_Data& edition, const std::vector<std::string>& texts) {
    // texts must hold at least AsphaltFieldCount entries, because operator[] does no bounds check.
    edition.Vorschrift = texts[kVorschriftField];
    edition.Fassung = texts[kFassungField];
    int index = kFirstNumberField;
    for (const auto& field : AsphaltNumberFields())
        edition.*field.member = EntryNumber(texts[static_cast<size_t>(index++)]);
    // The parsed values are narrowed to the record's column types.
    edition.def_ZTVT_ID = static_cast<int16_t>(IntegerOf(texts[size_t(AsphaltZtvtField())], -1));
    edition.OptZTVA_2026 = static_cast<int32_t>(IntegerOf(texts[size_t(AsphaltRules25Field())], 0));
    edition.Option1 = static_cast<int32_t>(IntegerOf(texts[size_t(AsphaltFullyBoundField())], 0));
}

std::vector<std::string> BaseCourseTexts(const ZTVT_Data& edition) {
    return {edition.Vorschrift, edition.Fassung, NumberEntryText(edition.ED_ATS),
            NumberEntryText(edition.AD_ATS)};
}

void FillBaseCourse(ZTVT_Data& edition, const std::vector<std::string>& texts) {
    edition.Vorschrift = texts[kVorschriftField];
    edition.Fassung = texts[kFassungField];
    edition.ED_ATS = EntryNumber(texts[kEdAtsField]);
    edition.AD_ATS = EntryNumber(texts[kAdAtsField]);
}

std::string NumberEntryText(float value) {
    // Zero shows as an empty field, and EntryNumber turns empty back into 0, so both round-trip.
    if (value == 0)
        return {};
    char buffer[32];
    // to_chars writes the shortest text that reads back as the same float, such as "2.5".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

float EntryNumber(const std::string& text) {
    return text.empty() ? 0.0f : ParseFloatField(text);
}

std::string ShownNumber(const std::string& entryText) {
    const float value = EntryNumber(entryText);
    // A positive value is shown with one decimal, so "4" becomes "4.0"; zero or below shows
    // nothing.
    return value > 0 ? Printf("%.1f", static_cast<double>(value)) : std::string();
}

std::string TypedNumber(const std::string& typed) {
    const float value = ParseFloatField(typed);
    // A typed value of zero or below gives an empty entry, which is stored as 0.
    return value > 0 ? NumberEntryText(value) : std::string();
}

bool OptionBitSet(const std::string& entryText) {
    // Only bit 0 counts: "3" is true, "2" is false, and "" reads as 0, so false.
    return (IntegerOf(entryText, 0) & 1) != 0;
}

std::string WithOptionBit(const std::string& entryText, bool set) {
    const long value = IntegerOf(entryText, 0);
    // Other bits are kept: "2" with set becomes "3", while "1" cleared becomes 0 and so "".
    return IntegerText(set ? (value | 1) : (value & ~1L), 0);
}
