/*
 * Turns the type keys stored in a lot into the names the reports print. Surface, binder and base
 * course keys are looked up in three fixed catalogues, each built once on first use as a
 * function-local static; foundation keys go through a switch. A key of 0 skips the lookup and a
 * key missing from its catalogue gives an empty name, so either way the layer counts as absent.
 */
#include "reports/LayerTypeNames.h"

#include <vector>

// The names of the built-in mix-type catalogues by key (the first row with a key counts).
namespace {

struct NamedType {
    int key;
    const char* name;
};

// The same key means different things in different catalogues: key 3 is "OPA" here, "AC 22 B S"
// among binder courses and "AC 32 T S" among base courses, so each layer must use its own list.
const std::vector<NamedType>& SurfaceCourseTypes() {
    static const std::vector<NamedType> rows = {
        {23, "AC 16 D S"},
        {5, "AC 11 D S"},
        {22, "AC 8 D S"},
        {6, "AC 11 D N"},
        {7, "AC 8 D N"},
        {24, "AC 11 D L"},
        {8, "AC 8 D L"},
        {9, "AC 5 D L"},
        {44, "AC 11 D SP"},
        {62, "AC 8 D DSHV"},
        {63, "AC 5 D DSHV"},
        {64, "SMA 11 D S"},
        {65, "SMA 8 D S"},
        {66, "SMA 5 D S"},
        {67, "SMA 8 D LA"},
        {68, "SMA 5 D LA"},
        {69, "MA 16 S"},
        {14, "MA 11 S"},
        {16, "MA 8 S"},
        {18, "MA 5 S"},
        {15, "MA 11 N"},
        {17, "MA 8 N"},
        {19, "MA 5 N"},
        {27, "PA 16"},
        {70, "PA 11 D"},
        {71, "PA 8 D"},
        {72, "PA 8 D WDA"},
        {73, "PA 5 D WDA"},
        {74, "PA 16 TD WDA"},
        {25, "AC 16 TD"},
        {61, "AC 11 ZuB"},
        {28, "AC 11 D LW"},
        {29, "AC 8 D LW"},
        {30, "AC 5 D LW"},
        {31, "AC 16 TD LW"},
        {32, "AC 11 TD LW"},
        {33, "AC 16 TD SP LW"},
        {47, "AC 16 B N"},
        {46, "AC 11 B N"},
        {50, "AC 22 B S"},
        {48, "AC 16 B S"},
        {51, "AC 22 B S SG"},
        {49, "AC 16 B SG"},
        {45, "AC 5 D LOA"},
        {52, "Beton"},
        {53, "C30/37"},
        {34, "DSK"},
        {35, "DSH"},
        {60, "DSH-V8"},
        {59, "DSH-V5"},
        {41, "DSH-V"},
        {20, "PA 11"},
        {21, "PA 8"},
        {58, "PMA 8"},
        {57, "PMA 5"},
        {36, "SMA 8 LA"},
        {54, "SMA 5 LA"},
        {12, "SMA 8 N"},
        {13, "SMA 5 N"},
        {10, "SMA 11 S"},
        {11, "SMA 8 S"},
        {43, "HVA SMA 11 S"},
        {26, "SMA 16 DTS"},
        {38, "SMA 16 LA"},
        {37, "SMA 11 LA"},
        {56, "SMA 22 BS"},
        {55, "SMA 16 BS"},
        {42, "RF"},
        {1, "AB"},
        {2, "SMA"},
        {3, "OPA"},
        {4, "GA"},
    };
    return rows;
}

const std::vector<NamedType>& BinderCourseTypes() {
    static const std::vector<NamedType> rows = {
        {1, "1-lagig"},   {2, "2-lagig"},    {3, "AC 22 B S"},  {4, "AC 16 B S"}, {5, "AC 16 B N"},
        {6, "AC 11 B N"}, {7, "SMA 22 B S"}, {8, "SMA 16 B S"}, {9, "AC 16 AuB"},
    };
    return rows;
}

// Serves both base course layers, TS and TS2.
const std::vector<NamedType>& BaseCourseTypes() {
    static const std::vector<NamedType> rows = {
        {3, "AC 32 T S"},  {4, "AC 22 T S"},   {9, "AC 16 T S"},    {5, "AC 32 T N"},
        {6, "AC 22 T N"},  {10, "AC 16 T N"},  {17, "PA 22 T WDA"}, {18, "PA 16 T WDA"},
        {19, "AC 22 TuB"}, {13, "AC 32 T LW"}, {14, "AC 22 T LW"},  {11, "AC 32 T L"},
        {7, "AC 22 T L"},  {12, "AC 16 T L"},  {15, "AC Tub"},      {16, "PA T WDA"},
        {1, "ATS"},        {2, "TDS"},         {8, "AC 16 T D"},
    };
    return rows;
}

// Linear scan in list order, so row order only decides between duplicate keys; no match gives an
// empty string.
std::string NameOf(const std::vector<NamedType>& rows, int key) {
    for (const auto& row : rows)
        if (row.key == key)
            return row.name;
    return {};
}

// Knows keys 1 to 3 only; anything else, 0 included, yields an empty name.
std::string FoundationName(int key) {
    switch (key) {
    case 1:
        return "FS";
    case 2:
        return "HGT";
    case 3:
        return "HGF";
    default:
        return {};
    }
}

} // namespace

LotLayerTypes LayerTypeNamesOf(const CBauleistung& lot) {
    LotLayerTypes names;
    // Zero means no layer of this kind, so the name stays empty.
    if (lot.Deckschicht_ID != 0)
        names.DS = NameOf(SurfaceCourseTypes(), lot.Deckschicht_ID);
    if (lot.Binderschicht_ID != 0)
        names.BS = NameOf(BinderCourseTypes(), lot.Binderschicht_ID);
    if (lot.Tragschicht_ID != 0)
        names.TS = NameOf(BaseCourseTypes(), lot.Tragschicht_ID);
    if (lot.Tragschicht2_ID != 0)
        names.TS2 = NameOf(BaseCourseTypes(), lot.Tragschicht2_ID);
    // Unlike the other layers this one has no zero check, because FoundationName already returns
    // an empty name for 0.
    names.FS = FoundationName(lot.Fundschicht_ID);
    return names;
}
