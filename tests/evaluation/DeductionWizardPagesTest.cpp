/*
 * Checks the deduction wizard pages against lots stored in a test database: the prices page, the
 * mean-areas page and the partial-areas page. Each page object is opened from a loaded
 * `CAuswertung`, edited through its leave, tick and set calls, checked for completeness and then
 * saved. The tests then read the stored `CAbzugsberechnung`, the stored points and `db->defaults`
 * to see what the save wrote back. The number parsing shared by the pages is tested separately,
 * first.
 */
#include "evaluation/DeductionWizardPages.h"
#include "evaluation/Auswertung.h"
#include "evaluation/Compensation.h"
#include "evaluation/DeductionPartialAreas.h"
#include "evaluation/EvaluationLoad.h"
#include "persistence/LotPartsAccess.h"
#include "persistence/ProjectLotAccess.h"
#include "support/DbFixture.h"
#include "support/ReportLotFixture.h"

#include <gmock/gmock.h>

#include <optional>

using ::testing::Each;

namespace {

TEST(DeductionFieldsTest, NumbersAreReadWithEitherSeparator) {
    // Each case gives a text, whether it counts as a number and the value `FieldValue` reads from
    // it. Texts that are not numbers read as 0.
    const struct {
        const char* text;
        bool number;
        double value;
    } cases[] = {
        {"12.50", true, 12.5}, {"12,50", true, 12.5}, {" 7 ", true, 7},    {"-3,5", true, -3.5},
        {"", false, 0},        {"abc", false, 0},     {"1,2,3", false, 0}, {"12a", false, 0},
        {",", false, 0},       {"+4.", true, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsNumberText(c.text), c.number) << c.text;
        EXPECT_DOUBLE_EQ(FieldValue(c.text), c.value) << c.text;
    }
    // The message trims the entry before quoting it, as " abc " shows.
    EXPECT_EQ(NotANumberMessage(" abc "),
              "\"abc\" ist keine Zahl.\nBitte geben Sie eine Zahl ein (mit Komma oder Punkt).");
}

// A realistic lot loaded as the evaluation view has it.
class DeductionWizardPagesTest : public DbTest {
protected:
    void Load(int32_t lotId) {
        // `emplace` builds a fresh evaluation on the fixture's database. This lets a test load
        // again after changing stored data.
        evaluation.emplace(*db);
        CAusgleichsberechnung compensation;
        ASSERT_TRUE(LoadEvaluation(*evaluation, compensation, lotId));
        // Copies the billing thicknesses from the compensation into the evaluation, which the
        // deduction pages read.
        compensation.WriteBillingThicknesses(*evaluation);
    }
    // A lot without deduction settings whose points all reach their limits.
    int32_t LotWithoutSettings() {
        const ReportLot lot = AddReportLot(*db);
        // 24 regular rows. The stored `Anz` of 24 in every item, checked after saving the prices
        // page, comes from these rows.
        AddReportSheet(*db, lot.lotId, 1, 1.0f, 1.5f, RegularRows(24, 1, 1.0f));
        return lot.lotId;
    }
    CAbzugsberechnung Stored(int32_t lotId) {
        CAbzugsberechnung settings;
        // A missing settings row fails the test, but a default-built `CAbzugsberechnung` is still
        // returned.
        EXPECT_TRUE(GetDeduction(*db, lotId, settings));
        return settings;
    }

    // Optional because `CAuswertung` needs the database at construction, and each `Load` rebuilds
    // it.
    std::optional<CAuswertung> evaluation;
};

TEST_F(DeductionWizardPagesTest, NewSettingsTakeTheDefaultsButKeepTheChosenCurrency) {
    const int32_t lotId = LotWithoutSettings();
    Load(lotId);
    // The defaults are changed after loading but before opening the page. New settings must take
    // them from `db->defaults` at open time.
    db->defaults.row.Waehrungs_ID = 0;
    db->defaults.row.Mittel_TS = 1;
    db->defaults.row.Mittel_DS = 0;
    db->defaults.row.Einzel_BS = 1;
    db->defaults.row.Einzel_Gesamt = 1;
    db->defaults.row.Teilflaeche_berechnen = 1;
    db->defaults.Mittel_TS2 = 1;

    PricesPage page = OpenPricesPage(*evaluation);
    ASSERT_TRUE(page.newSettings);
    EXPECT_EQ(page.currency, 0);
    for (const auto& column : page.columns) {
        EXPECT_TRUE(column.Enabled());
        EXPECT_EQ(column.price, "");
    }
    // Prices are incomplete while any enabled column is empty.
    EXPECT_FALSE(PricesComplete(page));
    page.columns[0].price = "24,5";
    LeavePrice(page, 0);
    // Leaving a price field turns the comma entry into point notation with two decimals.
    EXPECT_EQ(page.columns[0].price, "24.50");
    page.columns[1].price = "21";
    page.columns[2].price = "17.8";
    page.columns[3].price = "x";
    // Completeness only asks for non-empty fields, so "x" passes here. `FirstInvalidPrice` then
    // reports the column whose text is not a number, or −1 if there is none.
    EXPECT_TRUE(PricesComplete(page));
    EXPECT_EQ(FirstInvalidPrice(page), 3);
    page.columns[3].price = "14.2";
    EXPECT_EQ(FirstInvalidPrice(page), -1);
    page.currency = 1;
    // The currency chosen on the page replaces the default of 0. The mean and single-value flags
    // are taken from the defaults set above.
    ASSERT_TRUE(SavePricesPage(*evaluation, page));

    const CAbzugsberechnung stored = Stored(lotId);
    EXPECT_FLOAT_EQ(stored.AEP_TS, 24.5f);
    EXPECT_FLOAT_EQ(stored.AEP_DS, 14.2f);
    EXPECT_EQ(stored.Waehrungs_ID, 1);
    EXPECT_EQ(stored.Mittel[kItemTS], 1);
    EXPECT_EQ(stored.Mittel[kItemDS], 0);
    EXPECT_EQ(stored.Mittel[kItemTS2], 1);
    EXPECT_EQ(stored.Einzel[kItemBS], 1);
    EXPECT_EQ(stored.Einzel[kItemPackage], 1);
    EXPECT_EQ(stored.Teilflaeche_berechnen, 1);
    EXPECT_THAT(stored.Anz, Each(24)); // every line holds a value in every item
    EXPECT_TRUE(db->IsModified());

    // Opened again: the stored prices and currency, no longer new.
    page = OpenPricesPage(*evaluation);
    // Once settings are stored the page is no longer new. Prices come back formatted from the
    // stored values.
    EXPECT_FALSE(page.newSettings);
    EXPECT_EQ(page.columns[2].price, "17.80");
    EXPECT_EQ(page.currency, 1);
    EXPECT_EQ(PriceLabel(page).rfind("Einheitspreis [", 0), 0u);
}

TEST_F(DeductionWizardPagesTest, MeanItemsFollowTheirBoxesAndTheTotalArea) {
    const BillingLot billing = AddBillingLot(*db);
    Load(billing.lot.lotId);
    AreasPage page = OpenAreasPage(*evaluation);
    // The billing lot's total area fills the total field, which can be edited here.
    EXPECT_EQ(page.total, "12000.00");
    EXPECT_TRUE(page.totalEditable);
    // TS, TS2, BS, DS, Decke; the supplied ZTV Asphalt edition keeps the BS area read-only.
    const bool ticked[] = {true, true, true, true, false};
    for (size_t k = 0; k < page.items.size(); ++k) {
        EXPECT_TRUE(page.items[k].enabled) << k;
        EXPECT_EQ(page.items[k].ticked, ticked[k]) << k;
    }
    // Item 2 is BS, which stays read-only under the lot's edition of ZTV Asphalt, while TS can be
    // edited.
    EXPECT_FALSE(page.items[2].Editable());
    EXPECT_TRUE(page.items[0].Editable());

    TickMeanItem(page, 4, true);
    // Ticking an item copies the current total area into it.
    EXPECT_EQ(page.items[4].area, "12000.00");
    page.items[1].area = "9000";
    const struct {
        const char* typed;
        const char* total;
        const char* decke;
    } totals[] = {{"0", "12000.00", "12000.00"},
                  {"-5", "12000.00", "12000.00"},
                  {"abc", "12000.00", "12000.00"},
                  {"15000,5", "15000.50", "15000.50"}};
    for (const auto& t : totals) {
        const std::string previous = page.total;
        page.total = t.typed;
        // The previous text is passed in so that a zero, negative or non-numeric total falls back
        // to it. A valid total also replaces each item area equal to the old total, as Decke
        // shows.
        LeaveTotalArea(page, previous);
        EXPECT_EQ(page.total, t.total) << t.typed;
        EXPECT_EQ(page.items[4].area, t.decke) << t.typed;
    }
    EXPECT_EQ(page.items[1].area, "9000"); // not equal to the old total: kept
    // Formats the mean areas, so "9000" becomes "9000.00".
    LeaveMeanAreas(page);
    EXPECT_EQ(page.items[1].area, "9000.00");
    TickMeanItem(page, 3, false);
    // Unticking an item clears its area.
    EXPECT_EQ(page.items[3].area, "");
    EXPECT_TRUE(AreasComplete(page));
    page.items[0].area = "";
    EXPECT_FALSE(AreasComplete(page));
    page.items[0].area = "1,2,3";
    // Item 0 holds "1,2,3" and the call returns 1, one past its item index.
    EXPECT_EQ(FirstInvalidArea(page), 1);
    page.items[0].area = "100";

    // Saving writes the total and the ticked areas, and stores 0 for the unticked DS. It also
    // copies the ticks into `db->defaults`.
    ASSERT_TRUE(SaveAreasPage(*evaluation, page));
    const CAbzugsberechnung stored = Stored(billing.lot.lotId);
    EXPECT_FLOAT_EQ(stored.Flaeche_GesamtesLos, 15000.5f);
    EXPECT_FLOAT_EQ(stored.Flaeche_TS2, 9000);
    EXPECT_FLOAT_EQ(stored.Flaeche_DS, 0);
    EXPECT_EQ(stored.Mittel[kItemDS], 0);
    EXPECT_EQ(stored.Mittel[kItemDecke], 1);
    EXPECT_EQ(db->defaults.row.Mittel_Decke, 1);
    EXPECT_EQ(db->defaults.row.Mittel_DS, 0);
    EXPECT_EQ(db->defaults.Mittel_TS2, 1);

    // Without any box nothing may go on.
    for (int k = 0; k < 5; ++k)
        TickMeanItem(page, k, false);
    EXPECT_FALSE(AreasComplete(page));
}

TEST_F(DeductionWizardPagesTest, TotalAreaOfALargeLotComesFromTheLot) {
    const BillingLot billing = AddBillingLot(*db);
    CBauleistung lot;
    ASSERT_TRUE(GetLot(*db, billing.lot.lotId, lot));
    // A lot of type 3 with `BaulosM2` set provides the total area itself, so the page shows
    // 8000.00 and locks the field.
    lot.BaulosTyp = 3;
    lot.BaulosM2 = 8000;
    ASSERT_TRUE(ChangeLot(*db, lot));
    Load(billing.lot.lotId);
    const AreasPage page = OpenAreasPage(*evaluation);
    EXPECT_EQ(page.total, "8000.00");
    EXPECT_FALSE(page.totalEditable);
}

TEST_F(DeductionWizardPagesTest, PartialAreasPageIsSkippedWithoutPointsBelow) {
    Load(LotWithoutSettings());
    PartialAreasPage page(*evaluation);
    // `Open` returns false when no point lies below a limit, and the deduction list stays empty.
    EXPECT_FALSE(page.Open());
    EXPECT_TRUE(evaluation->deductionList.empty());
}

TEST_F(DeductionWizardPagesTest, PartialAreasOfTheBillingLot) {
    const BillingLot billing = AddBillingLot(*db);
    Load(billing.lot.lotId);
    PartialAreasPage page(*evaluation);
    ASSERT_TRUE(page.Open());
    ASSERT_FALSE(page.points.empty());
    // The page opens in entered mode rather than computed mode.
    EXPECT_FALSE(page.computed);
    // BS stays out under the supplied ZTV Asphalt edition, every other item is ticked.
    EXPECT_FALSE(page.items[kItemBS].ticked);
    EXPECT_TRUE(page.items[kItemTS].ticked);
    // Entered mode: the stored 100 m² of every point below, no counts.
    for (size_t p = 0; p < page.points.size(); ++p)
        for (int item = 0; item < kItems; ++item)
            EXPECT_EQ(page.points[p].areas[static_cast<size_t>(item)],
                      page.CellEditable(static_cast<int>(p), item) ? "100.00" : "")
                << p << "/" << item;
    EXPECT_EQ(page.items[kItemTS].count, "");

    // A cell takes positive numbers only.
    int tsPoint = -1;
    for (size_t p = 0; p < page.points.size() && tsPoint < 0; ++p)
        if (page.CellEditable(static_cast<int>(p), kItemTS))
            tsPoint = static_cast<int>(p);
    ASSERT_GE(tsPoint, 0);
    // Negative and non-numeric cells are rejected. A comma value is accepted.
    EXPECT_FALSE(page.SetCell(tsPoint, kItemTS, "-4"));
    EXPECT_FALSE(page.SetCell(tsPoint, kItemTS, "x"));
    EXPECT_TRUE(page.SetCell(tsPoint, kItemTS, "75,5"));

    // An empty cell of a ticked item stops "Weiter" at its point.
    page.points[static_cast<size_t>(tsPoint)].areas[kItemTS].clear();
    PartialAreasCheck check = page.CheckGoOn();
    EXPECT_EQ(check.message, "Alle aktivierten Eingabefelder für die Teilflächen\n"
                             "der Einzelwerte müssen gefüllt sein!\n");
    // The check points at the first point with an empty ticked cell, which cannot come after the
    // one just cleared.
    EXPECT_LE(check.point, tsPoint);
    page.points[static_cast<size_t>(tsPoint)].areas[kItemTS] = "75.50";
    page.items[kItemTS].partial = "zehn";
    check = page.CheckGoOn();
    // An invalid partial area is reported as field 1 + item.
    EXPECT_EQ(check.field, 1 + kItemTS);
    page.items[kItemTS].partial = "";
    for (int item = 0; item < kItems; ++item)
        page.Tick(item, false);
    // When every item is unticked, the check asks for at least one layer instead of checking
    // cells.
    EXPECT_EQ(page.CheckGoOn().message, "Es muss mindestens eine Schicht aktiviert sein!");
}

TEST_F(DeductionWizardPagesTest, SavingWritesTheOfferedAreasOnly) {
    const BillingLot billing = AddBillingLot(*db);
    Load(billing.lot.lotId);
    PartialAreasPage page(*evaluation);
    ASSERT_TRUE(page.Open());
    page.Tick(kItemDS, false);
    size_t tsPoint = 0;
    // Moves to the first point that is below in TS. `SetCell` is only called on an editable cell.
    while (!page.CellEditable(static_cast<int>(tsPoint), kItemTS))
        ++tsPoint;
    ASSERT_TRUE(page.SetCell(static_cast<int>(tsPoint), kItemTS, "42"));
    ASSERT_TRUE(page.CheckGoOn().message.empty());
    ASSERT_TRUE(page.Save());

    // The point is looked up by its number read as a float.
    const float number = std::stof(page.points[tsPoint].number);
    CMesspunktRow point;
    ASSERT_TRUE(GetPoint(*db, billing.lot.lotId, number, point));
    EXPECT_FLOAT_EQ(point.Flaeche_TS, 42);
    // The unticked DS and the items the point is not below in keep what was stored.
    EXPECT_FLOAT_EQ(point.Flaeche_DS, 100);
    EXPECT_FLOAT_EQ(point.Flaeche_BS, 100);
    EXPECT_EQ(evaluation->deductionList[tsPoint].areas[kItemTS], "42.00");
    const CAbzugsberechnung stored = Stored(billing.lot.lotId);
    // Unticking DS is stored in the settings and also in the defaults.
    EXPECT_EQ(stored.Einzel[kItemDS], 0);
    EXPECT_EQ(stored.Einzel[kItemTS], 1);
    EXPECT_EQ(db->defaults.row.Einzel_DS, 0);
    EXPECT_EQ(db->defaults.row.Einzel_TS, 1);
}

TEST_F(DeductionWizardPagesTest, ComputedAreasFollowTheCount) {
    const BillingLot billing = AddBillingLot(*db);
    Load(billing.lot.lotId);
    evaluation->deductionSettings.Flaeche_TS = 1200;
    evaluation->deductionSettings.Anz[kItemTS] = 24;
    evaluation->deductionSettings.Teilflaeche_TS = 0;
    PartialAreasPage page(*evaluation);
    ASSERT_TRUE(page.Open());
    page.SetComputed(true);
    EXPECT_EQ(page.items[kItemTS].count, "24");
    // Computed mode divides the stored area by the count: 1200 / 24 = 50.00.
    EXPECT_EQ(page.items[kItemTS].partial, "50.00");
    std::vector<size_t> tsPoints;
    for (size_t p = 0; p < page.points.size(); ++p)
        if (page.CellEditable(static_cast<int>(p), kItemTS)) {
            tsPoints.push_back(p);
            page.points[p].areas[kItemTS] = "50.00";
        }
    ASSERT_FALSE(tsPoints.empty());
    page.points[tsPoints[0]].areas[kItemTS] = "33.00"; // typed by hand: kept
    page.items[kItemTS].count = "20";
    // Called with the previous count "24". The partial area becomes 1200 / 20 = 60.00, and cells
    // holding the old 50.00 follow while the typed 33.00 stays.
    page.LeaveCount(kItemTS, "24");
    EXPECT_EQ(page.items[kItemTS].partial, "60.00");
    EXPECT_EQ(page.points[tsPoints[0]].areas[kItemTS], "33.00");
    for (size_t k = 1; k < tsPoints.size(); ++k)
        EXPECT_EQ(page.points[tsPoints[k]].areas[kItemTS], "60.00");
    page.items[kItemTS].count = "0";
    // A count of 0 leaves no partial area. The first TS cell is emptied as well.
    page.LeaveCount(kItemTS, "20");
    EXPECT_EQ(page.items[kItemTS].partial, "");
    EXPECT_EQ(page.points[tsPoints[0]].areas[kItemTS], "");

    // The top area replaces what equals its old text in the ticked items.
    page.SetComputed(false);
    EXPECT_EQ(page.items[kItemDS].count, "");
    page.top = "80";
    page.items[kItemDS].partial = "";
    // The old top text is empty, so a DS partial area that is empty takes the new top 80.00.
    page.LeaveTop("");
    EXPECT_EQ(page.top, "80.00");
    EXPECT_EQ(page.items[kItemDS].partial, "80.00");
    page.top = "0";
    // A top of 0 is rejected and the previous 80.00 is restored.
    page.LeaveTop("80.00");
    EXPECT_EQ(page.top, "80.00");
}

TEST_F(DeductionWizardPagesTest, ResultHeadingsUnderTheEarlierRules) {
    const BillingLot billing = AddBillingLot(*db);
    Load(billing.lot.lotId);
    // Without `OptZTVA_2026` the billing lot lists six headings, the last being the package "Decke
    // + TS".
    EXPECT_THAT(ResultHeadings(evaluation->Lot()),
                ::testing::ElementsAre("Tragschicht 1", "Tragschicht 2", "Binderschicht",
                                       "Deckschicht", "Decke", "Decke + TS"));
}

} // namespace
