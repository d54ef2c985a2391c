#pragma once

#include <cstdint>
#include <string>

class CDb;
struct CBauleistung;
struct CGeraetetyp;

// A measurement sheet (table Aufmassblatt).
struct CAufmassblatt {
    int32_t Aufmassblatt_ID = -1;
    int32_t Bauleistung_ID = 0;
    int16_t LfdNr = 0;
    float Station_Anfang = 0;
    float Station_Ende = 0;
    std::string Ort;
    int32_t aufgestellt_am = 0;
    int32_t angelegt_am = 0;
    int32_t geaendert_am = 0;
    std::string Bemerkungen;
    int16_t Teilleistung1_ID = 0;
    int16_t Teilleistung2_ID = 0;
    int16_t Teilleistung3_ID = 0;
    int32_t PruefOK = 0;
    int32_t LastKalDate = 0;
    std::string Teilleistung1;
    std::string Teilleistung2;
    std::string Teilleistung3;
    // Layer bit sets measured by value columns 1 to 5; a new sheet measures cumulative
    // depths from the surface.
    uint8_t MessType1 = 1;
    uint8_t MessType2 = 3;
    uint8_t MessType3 = 11;
    uint8_t MessType4 = 15;
    uint8_t MessType5 = 31;
    int16_t GeraeteTyp_ID = 0;
    int16_t Gegenpol1 = 0;
    int16_t Gegenpol2 = 0;
    int16_t Gegenpol3 = 0;
    int16_t Gegenpol4 = 0;
    int16_t Gegenpol5 = 0;

    uint8_t MessType(int column) const;
    void SetMessType(int column, uint8_t mask);
    int16_t Gegenpol(int column) const;
    // The name of the counter-pole of value column 1 to 5; empty for another column.
    std::string GegenpolName(CDb& db, int column) const;
    // The device-type record of GeraeteTyp_ID; all texts empty when there is none.
    CGeraetetyp DeviceType(CDb& db) const;
    // Sets the mask of each column whose layer the lot lacks to 0: column 1 DS, 2 BS,
    // 3 TS2, 4 TS, 5 FS.
    void ClearMasksOfAbsentLayers(const CBauleistung& lot);
};

// Value of a missing measurement and of an unset lateral position.
inline constexpr float kMissingValue = -1.0f;
inline constexpr int32_t kUnsetLageZurAchse = -99999999;

// One measurement row of a sheet (table Messung), followed by the station and lateral text
// of the lot's measuring point with the same LfdNr and the row's lateral order key.
struct CMessung {
    int32_t Aufmassblatt_ID = 0;
    float LfdNr = 0;
    std::string Bemerkungen;
    float Schicht1 = 0;
    float Schicht2 = 0;
    float Schicht3 = 0;
    float Schicht4 = 0;
    float Schicht5 = 0;
    double HoeheDecke = 0;
    double HoeheDeckbuch = 0;
    double Hoehe3 = 0;
    double Hoehe4 = 0;
    double Hoehe5 = 0;
    int32_t LageZurAchse = 0;

    // Not stored with the row.
    float Station = 0;
    std::string LZA;
    int32_t LzaOrder = 0;

    float Value(int column) const;
    void SetValue(int column, float value);
};
