#pragma once

#include <cstdint>
#include <string>

// Records of the shared value lists. Keys are 16-bit (Waehrung: 8-bit).
struct CAuftraggeber {
    int16_t Auftraggeber_ID = 0;
    std::string AG1, AG2, AG3;
};

struct CAuftragnehmer {
    int16_t Auftragnehmer_ID = 0;
    std::string AN1, AN2, AN3;
};

struct CGegenpol {
    std::string Gegenpol;
    int16_t Gegenpol_ID = 0;
};

struct CGeraetetyp {
    std::string Geraetetyp;
    int16_t Geraetetyp_ID = 0;
    std::string Geraetename;
    std::string Lastcalib;
    std::string Info;
};

struct CLageZurAchse {
    int16_t LZA_ID = 0;
    std::string LZA;
};

struct CMessmethode {
    std::string Messmethode;
    int16_t Messmethode_ID = 0;
};

struct COrt {
    int16_t Ort_ID = 0;
    std::string Ort;
};

struct CQSNr {
    int16_t QSNr_ID = 0;
    std::string QSNr;
};

// The three partial-work lists share one record shape; `list` (1 to 3) picks the table.
struct CTeilleistung {
    std::string Text;
    int16_t ID = 0;
};

struct CWaehrung {
    uint8_t Waehrungs_ID = 0;
    std::string Waehrung;
};

// The text shown for an entry's blank text " " (counter-poles, device types).
inline constexpr char kLeer[] = "<leer>";

// Display texts of the drop-downs filled from the lists; a blank " " of a counter-pole or a
// device type shows as "<leer>".
std::string DisplayText(const CAuftraggeber& r);
std::string DisplayText(const CAuftragnehmer& r);
std::string DisplayText(const CGegenpol& r);
std::string DisplayText(const CGeraetetyp& r);
std::string DisplayText(const CMessmethode& r);
