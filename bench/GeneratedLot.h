/*
 * Builds a throwaway benchmark database. NewBenchDatabase creates and opens the initial database
 * in a new temporary directory, and GeneratedLot fills it in one transaction with an asphalt
 * edition, a project, a lot, its sheets, objects, measurements, points and deduction settings. The
 * values come from a fixed-seed generator, so a given count produces the same data on every run.
 * The lot owns the database and its directory; destroying it closes the one and deletes the other.
 */
#pragma once

// A generated lot of `count` measuring points for the benchmarks.

#include "base/Prompter.h"
#include "persistence/CDb.h"
#include "persistence/InitialDatabase.h"
#include "persistence/LotPartsAccess.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/SheetAccess.h"
#include "persistence/TableAccess.h"
#include "persistence/ValueListAccess.h"
#include "persistence/WorkingCopy.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace bench {

class SilentPrompter : public Prompter {
public:
    // Answers Yes to every question, so no dialog can hold up a benchmark run.
    MessageAnswer Show(const std::string&, MessageIcon, MessageButtons) override {
        return MessageAnswer::Yes;
    }
};

// The initial database in a new temporary directory (`dir`), opened as the store.
inline std::unique_ptr<CDb> NewBenchDatabase(Prompter& prompter, std::string& dir) {
    // mkdtemp writes a unique name over the XXXXXX and creates the directory, so the pattern has
    // to be a writable array.
    char pattern[] = "/tmp/stratana-bench-XXXXXX";
    if (!mkdtemp(pattern))
        throw std::runtime_error("no temporary directory");
    dir = pattern;
    const std::string path = DatabasePath(dir);
    std::string error;
    if (!CreateInitialDatabase(path, error))
        throw std::runtime_error(error);
    auto db = std::make_unique<CDb>(prompter);
    if (!db->Open(path))
        throw std::runtime_error("cannot open " + path);
    return db;
}

constexpr int kPointsPerSheet = 500;
constexpr int kPointsPerObject = 1000;

// A lot of DS, BS, TS2 and TS with `count` points in sheets of 500, an object (measured) every
// 1000 points, three points per station, about one value in ten below its limit, and
// deduction settings that take every item.
class GeneratedLot {
public:
    // Everything Fill adds goes into one transaction and is committed once.
    explicit GeneratedLot(int count) {
        db = NewBenchDatabase(prompter_, dir_);
        SqliteTransaction transaction(db->Connection());
        Fill(count);
        transaction.Commit();
    }

    ~GeneratedLot() {
        // db goes first: it was built on prompter_, which as a later member would otherwise be
        // destroyed before it, and the database must be closed before its directory is removed.
        db.reset();
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(dir_, ignored);
    }

    std::unique_ptr<CDb> db;
    // Stays -1 until Fill stores the id of the lot it adds.
    int32_t lotId = -1;
    const std::string& Directory() const { return dir_; }

private:
    void Fill(int count) {
        ZTVA_Data edition{};
        edition.Vorschrift = std::string("Bench-ZTV");
        edition.Fassung = std::string("26");
        edition.eigene_Def = 1;
        edition.ED_DE = 15;
        edition.ED_DEBI = 15;
        edition.ED_TS = 10;
        edition.ED_DEBIATS = 10;
        edition.CM_KL_DS_BS_TS = 2.5f;
        edition.vergueteter_ME = 3;
        edition.vergueteter_ME_R = 5;
        // The first unused key keeps the edition clear of those already in the initial database;
        // the lot below refers to it.
        edition.ZTV_Asphalt_ID = static_cast<int16_t>(
            table_access::FirstFreeKey(db->Connection(), "ZTV_Asphalt", "ZTV_Asphalt_ID"));
        ZTVAsphaltList().Add(*db, edition);

        CBaumassnahme project;
        project.Name = "Bench";
        AddProject(*db, project);
        CBauleistung lot;
        // The lot takes the project id read back after AddProject.
        lot.Baumassnahme_ID = project.Baumassnahme_ID;
        lot.Name = "Los";
        lot.ZTV_Asphalt_ID = edition.ZTV_Asphalt_ID;
        lot.ZTVT_ID = 1;
        lot.Deckschicht_ID = 23;
        lot.Binderschicht_ID = 3;
        lot.Tragschicht_ID = 3;
        lot.Tragschicht2_ID = 4;
        lot.Soll_Deckschicht = 4;
        lot.Soll_Abi1 = 8;
        lot.Soll_Tragschicht = 10;
        lot.Soll_Tragschicht2 = 8;
        lot.autom_Berechnung = 1;
        lot.PlusNotation = 1;
        lot.Station_Anfang = 0;
        // Station of the last point: for count 1000 it is (999 / 3) * 0.02 = 333 * 0.02 = 6.66.
        lot.Station_Ende = static_cast<float>(count / 3) * 0.02f;
        AddLot(*db, lot);
        lotId = lot.Bauleistung_ID;

        int32_t sheetId = -1;
        unsigned seed = 1;
        // A linear congruential step from a fixed seed of 1; the upper bits, taken modulo range,
        // give 0 to range - 1, and the sequence is the same on every run.
        const auto next = [&seed](int range) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<int>((seed >> 16) % static_cast<unsigned>(range));
        };
        for (int i = 0; i < count; ++i) {
            // Three points in a row share a station: i = 0, 1 and 2 give 0, and i = 3 gives 0.02.
            const float station = static_cast<float>(i / 3) * 0.02f;
            if (i % kPointsPerSheet == 0) {
                CAufmassblatt sheet;
                sheet.Bauleistung_ID = lotId;
                sheet.Station_Anfang = station;
                // A sheet of 500 points spans at most 166 stations, or 3.32, so every point it
                // holds lies within its 3.4 range.
                sheet.Station_Ende = station + 3.4f;
                for (int column = 1; column <= 5; ++column)
                    sheet.SetMessType(column, std::array<uint8_t, 5>{1, 3, 11, 15, 0}[column - 1]);
                AddSheet(*db, sheet);
                sheetId = sheet.Aufmassblatt_ID;
            }
            if (i % kPointsPerObject == 0) {
                CBLObjekt object;
                object.Bauleistung_ID = lotId;
                // Objects are numbered from 1: i = 0 gives 1, and i = 1000 gives 2.
                object.LfdNr = static_cast<int16_t>(i / kPointsPerObject + 1);
                object.Station_Anfang = station + 0.005f;
                object.Station_Ende = station + 0.05f;
                object.Messwerte_erfassen = 1;
                object.Name = "Objekt";
                AddObject(*db, object);
            }
            // Layers around their targets; now and then one well below its limit.
            const float ds = 3.6f + static_cast<float>(next(90)) / 100.0f;
            const float bs = 7.5f + static_cast<float>(next(120)) / 100.0f;
            const float ts2 = 7.0f + static_cast<float>(next(150)) / 100.0f;
            const float ts = 8.5f + static_cast<float>(next(220)) / 100.0f;
            CMessung row;
            row.Aufmassblatt_ID = sheetId;
            row.LfdNr = static_cast<float>(i + 1);
            // The columns hold running sums down to the bottom of each layer: ds alone runs from
            // 3.60 to 4.49, then ds + bs, and so on.
            row.SetValue(1, ds);
            row.SetValue(2, ds + bs);
            row.SetValue(3, ds + bs + ts2);
            row.SetValue(4, ds + bs + ts2 + ts);
            AddMeasurement(*db, row);

            CMesspunktRow point;
            point.Bauleistung_ID = lotId;
            // The point carries the same running number as its measurement row.
            point.LfdNr = row.LfdNr;
            point.Station = station;
            // The lateral position cycles li, mi, re, one for each of a station's three points.
            point.LZA = std::array<const char*, 3>{"li", "mi", "re"}[i % 3];
            point.Flaeche_TS = point.Flaeche_BS = point.Flaeche_DS = 20;
            point.Flaeche_Decke = point.Flaeche_Gesamt = point.Flaeche_TS2 = 20;
            ::AddPoint(*db, point);
        }

        CAbzugsberechnung settings;
        settings.Bauleistung_ID = lotId;
        settings.AEP_TS = 20;
        settings.AEP_TS2 = 18;
        settings.AEP_BS = 15;
        settings.AEP_DS = 12;
        settings.Einzel = {1, 1, 1, 1, 1, 1};
        settings.Mittel = {1, 1, 1, 1, 0, 1};
        // The areas are 20 * count / 3, e.g. 6666.67 for 1,000 points.
        settings.Flaeche_TS = settings.Flaeche_TS2 = settings.Flaeche_BS = 20.0f * count / 3;
        settings.Flaeche_DS = settings.Flaeche_Decke = 20.0f * count / 3;
        settings.Waehrungs_ID = 1;
        AddDeduction(*db, settings);
    }

    SilentPrompter prompter_;
    std::string dir_;
};

} // namespace bench
