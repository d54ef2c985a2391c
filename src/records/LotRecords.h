#pragma once

#include "records/RegulationRecords.h"

#include <cstdint>
#include <string>

class CDb;
struct CAuftraggeber;
struct CAuftragnehmer;

// Layer bits of the measuring masks and of the layer sets.
enum Schicht : uint8_t { DS = 1, BS = 2, TS = 4, TS2 = 8, FS = 16 };

// A construction lot: the 81 columns of table Bauleistung, then the two regulation blocks
// that the data access layer loads with the lot.
struct CBauleistung {
    int32_t Bauleistung_ID = -1;
    int32_t Baumassnahme_ID = 0;
    int16_t Auftraggeber_ID = 0;
    int16_t Auftragnehmer_ID = 0;
    std::string Kostenstelle;
    std::string OZ1, OZ2, OZ3, OZ4, OZ5;
    int16_t ZTVT_ID = 0;
    int16_t ZTV_Asphalt_ID = 0;
    int16_t TPD_ID = 0;
    int16_t LZA_ID = 0;
    std::string Name;
    int32_t ProfilNr = 0;
    int32_t PlusNotation = 0;
    float Station_Anfang = 0;
    float Station_Ende = 0;
    float Soll_Deckschicht = 0;
    float Soll_Abi2 = 0;
    float Soll_Abi1 = 0;
    float Soll_Tragschicht = 0;
    std::string Auswertungsort;
    int32_t Auswertungsdatum = 0;
    int32_t angelegt_am = 0;
    int32_t geaendert_am = 0;
    std::string Bemerkungen;
    int16_t Binderschicht_ID = 0;
    int16_t Deckschicht_ID = 0;
    int16_t Tragschicht_ID = 0;
    int16_t QSNr_ID = 0;
    float AD_Abi1 = 0;
    float AD_Abi2 = 0;
    float AD_Deckschicht = 0;
    float AD_Tragschicht = 0;
    int16_t Station_Abstand = 0;
    int32_t GrossesBaulos = 0;
    int16_t BaulosTyp = 0;
    float BaulosM2 = 0;
    int32_t autom_Berechnung = 0;
    int16_t Gegenpol_ID = 0;
    int16_t Geraetetyp_ID = 0;
    std::string AD_Bemerk1, AD_Bemerk2, AD_Bemerk3, AD_Bemerk4;
    std::string AD_Bemerk5, AD_Bemerk6, AD_Bemerk7, AD_Bemerk8;
    int32_t AD_Datum = 0;
    std::string AD_Ort;
    int32_t AB_ohne_LfdNr = 0;
    std::string AD_Bemerk10, AD_Bemerk11, AD_Bemerk12;
    std::string AD_Bemerk9;
    float AD_OB1 = 0;
    float AD_OB2 = 0;
    int32_t Ausgleich_nur1Schicht = 0;
    int32_t DeckSchicht48 = 0;
    int32_t SpAuswertung = 0;
    float Ist_OB1 = 0;
    float Ist_OB2 = 0;
    std::string Name_OB1;
    std::string Name_OB2;
    float Soll_OB1 = 0;
    float Soll_OB2 = 0;
    int16_t Messmethode_ID = 0;
    float Rautiefe = 0;
    int32_t RautiefeOK = 0;
    int16_t BlOld = 0;
    int16_t Tragschicht2_ID = 0;
    int16_t Fundschicht_ID = 0;
    float AD_Tragschicht2 = 0;
    float AD_Fundchicht = 0;
    float Soll_Tragschicht2 = 0;
    float Soll_Fundschicht = 0;
    int16_t LZA_Typ = 0;
    int32_t Flags = 0;

    // Not stored with the row: the editions selected by ZTV_Asphalt_ID and ZTVT_ID.
    ZTVA_Data ztva;
    ZTVT_Data ztvt;
};

// An object of a lot (table Objekt), such as a bridge.
struct CBLObjekt {
    int32_t Bauleistung_ID = 0;
    int16_t LfdNr = 0;
    float Station_Anfang = 0;
    float Station_Ende = 0;
    std::string LZA;
    int32_t Messwerte_erfassen = 0;
    std::string Name;
};

// A billing range of a lot (table Abrechnungsbereich).
struct CAbrBereich {
    int32_t Bauleistung_ID = -1;
    int16_t AbrBer_ID = -1;
    float LfdNr_von = 0;
    float LfdNr_bis = 0;
    std::string Kostenstelle;
    std::string OZ1, OZ2, OZ3;
    int16_t Auftraggeber_ID = 0;
    int16_t Auftragnehmer_ID = 0;
    std::string Bemerkungen;
    int32_t angelegt_am = 0;
    int32_t geaendert_am = 0;
    float Station_Anfang = 0;
    float Station_Ende = 0;

    // The client and the contractor of the range (empty texts when the key has no entry);
    // false after an engine error.
    bool LoadClient(CDb& db, CAuftraggeber& out) const;
    bool LoadContractor(CDb& db, CAuftragnehmer& out) const;
};

// The stored measuring point of a lot (table Messpunkt): station, lateral position and the
// partial areas of the measurement rows with the same LfdNr.
struct CMesspunktRow {
    int32_t Bauleistung_ID = -1;
    float LfdNr = 0;
    float Station = 0;
    std::string LZA;
    float Flaeche_BS = 0;
    float Flaeche_Decke = 0;
    float Flaeche_DS = 0;
    float Flaeche_Gesamt = 0;
    float Flaeche_TS = 0;
    float Flaeche_TS2 = 0;
    std::string Bemerkungen;
};

// One evaluation point, built per measurement row of a lot.
struct CMesspunkt {
    int32_t Bauleistung_ID = -1;
    int32_t Aufmassblatt_ID = 0;
    float LfdNr = 0;
    float Station = 0;
    std::string LZA;
    float DS = 0;
    float BS = 0;
    float TS = 0;
    float TS2 = 0;
    float FS = 0;
    std::string Bemerkungen;
    float Flaeche_TS = 0;
    float Flaeche_BS = 0;
    float Flaeche_DS = 0;
    float Flaeche_Decke = 0;
    float Flaeche_Gesamt = 0;
    float Flaeche_TS2 = 0;
    int32_t DSCapped = 0;
    double Hoehe3 = 0;
    double HoeheDeckbuch = 0;
    double HoeheDecke = 0;
    double Hoehe4 = 0;
    double Hoehe5 = 0;
    int32_t LageZurAchse = 0;
};
