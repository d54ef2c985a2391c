// Opening (filling the grid) and saving a sheet of 2,000 rows through the editor's model,
// next to the plainest possible write of the same rows: one prepared statement per table in
// one transaction. The editor's save should stay within three times the plain write.

#include "base/Prompter.h"
#include "capture/SheetEditing.h"
#include "capture/SheetGrid.h"
#include "persistence/CDb.h"
#include "persistence/InitialDatabase.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/Sqlite.h"
#include "persistence/ValueListAccess.h"
#include "persistence/WorkingCopy.h"

#include "GeneratedLot.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace {

class SilentPrompter : public Prompter {
public:
    MessageAnswer Show(const std::string&, MessageIcon, MessageButtons) override {
        return MessageAnswer::Ok;
    }
};

// A lot km 0 to 33.300 with step 50 m and positions li ; mi ; re: one sheet over the whole
// lot holds 2,001 rows.
class LargeSheet {
public:
    LargeSheet() {
        db = bench::NewBenchDatabase(prompter_, dir_);
        LageZurAchseList().Add(*db, CLageZurAchse{60, "li ; mi ; re"});
        CBaumassnahme project;
        project.Name = "Bench";
        AddProject(*db, project);
        CBauleistung lot;
        lot.Baumassnahme_ID = project.Baumassnahme_ID;
        lot.Station_Anfang = 0.0f;
        lot.Station_Ende = 33.3f;
        lot.Station_Abstand = 50;
        lot.LZA_ID = 60;
        lot.Deckschicht_ID = 1;
        lot.Binderschicht_ID = 1;
        AddLot(*db, lot);
        lotId = lot.Bauleistung_ID;
        SheetSession session;
        OpenSheetSession(*db, lotId, -1, session);
        const SheetGrid grid = Filled(session, 1.0f);
        SaveSheetSession(*db, session, grid);
        sheetId = session.sheet.Aufmassblatt_ID;
    }
    ~LargeSheet() {
        db.reset();
        std::filesystem::remove_all(dir_);
    }

    static SheetGrid Filled(const SheetSession& session, float value) {
        SheetGrid grid = FilledGrid(session);
        for (int row = 0; row < grid.RowCount(); ++row)
            grid.SetCellText(row, kGridFirstValue, std::to_string(value));
        return grid;
    }

    std::unique_ptr<CDb> db;
    int32_t lotId = -1;
    int32_t sheetId = -1;

private:
    SilentPrompter prompter_;
    std::string dir_;
};

LargeSheet& Sheet() {
    static LargeSheet sheet;
    return sheet;
}

void BM_SheetOpenAndFill(benchmark::State& state) {
    LargeSheet& sheet = Sheet();
    for (auto _ : state) {
        SheetSession session;
        OpenSheetSession(*sheet.db, sheet.lotId, sheet.sheetId, session);
        const SheetGrid grid = FilledGrid(session);
        benchmark::DoNotOptimize(grid.RowCount());
    }
}
BENCHMARK(BM_SheetOpenAndFill)->Unit(benchmark::kMillisecond);

// Every row's value changes, so every row is written.
void BM_SheetSave(benchmark::State& state) {
    LargeSheet& sheet = Sheet();
    SheetSession session;
    OpenSheetSession(*sheet.db, sheet.lotId, sheet.sheetId, session);
    float value = 2.0f;
    for (auto _ : state) {
        state.PauseTiming();
        const SheetGrid grid = LargeSheet::Filled(session, value);
        value = value == 2.0f ? 3.0f : 2.0f;
        state.ResumeTiming();
        if (!SaveSheetSession(*sheet.db, session, grid))
            state.SkipWithError("save failed");
    }
    state.counters["rows"] = static_cast<double>(session.storedRows.size());
}
BENCHMARK(BM_SheetSave)->Unit(benchmark::kMillisecond);

// The same number of rows and points written with one prepared statement each, in one
// transaction that is rolled back.
void BM_PlainRowInsert(benchmark::State& state) {
    LargeSheet& sheet = Sheet();
    auto& connection = sheet.db->Connection();
    for (auto _ : state) {
        SqliteTransaction transaction(connection);
        auto rows = connection.Prepare(
            "INSERT INTO Messung (Aufmassblatt_ID, LfdNr, Schicht1, Schicht2, Bemerkungen) "
            "VALUES (?, ?, ?, ?, '')");
        auto points = connection.Prepare(
            "INSERT INTO Messpunkt (Bauleistung_ID, LfdNr, Station, LZA) VALUES (?, ?, ?, ?)");
        for (int i = 0; i < 2001; ++i) {
            rows.Reset();
            rows.BindInt(1, 999999);
            rows.BindDouble(2, 100000 + i);
            rows.BindDouble(3, 4.0);
            rows.BindDouble(4, 12.0);
            rows.Step();
            points.Reset();
            points.BindInt(1, sheet.lotId);
            points.BindDouble(2, 100000 + i);
            points.BindDouble(3, i / 3 * 0.05);
            points.BindText(4, "li");
            points.Step();
        }
    }
}
BENCHMARK(BM_PlainRowInsert)->Unit(benchmark::kMillisecond);

} // namespace
