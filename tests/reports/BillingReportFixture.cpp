/*
 * Implements the billing report fixture. SetUp prepares a lot builder together with the billing
 * edition and deduction settings. Sheet stores the edition, lot and sheet on first use, and
 * AddPoint adds points to that sheet. Load stores the settings and loads the evaluation, which
 * every drawing helper then renders onto the recording surface, so Load has to come first. The
 * remaining helpers look up what the surface recorded.
 */
#include "BillingReportFixture.h"

#include "evaluation/DeductionResult.h"
#include "evaluation/PointCompensation.h"
#include "reports/BillingDocuments.h"

void BillingReportTest::SetUp() {
    DbTest::SetUp();
    builder = std::make_unique<LotBuilder>(*db);
    const BillingCase billing = SetUpBillingCase(builder->lot);
    edition = billing.edition;
    settings = billing.settings;
    // Set after the billing case has been applied, so this value holds whatever that case put into
    // the lot.
    builder->lot.Messmethode_ID = 1;
}

int32_t BillingReportTest::Sheet() {
    // A negative id means nothing is stored yet. Edition and lot are written only on this first
    // call, so changes made after the first point or Load, such as those of
    // UseLongRegulationTitle, never reach the database.
    if (sheetId < 0) {
        // The edition is stored first because the lot refers to it by this id.
        builder->lot.ZTV_Asphalt_ID = builder->AddAsphaltEdition(edition);
        lotId = builder->AddLot();
        sheetId = builder->AddSheet(masks);
        db->currentLot = lotId;
    }
    return sheetId;
}

void BillingReportTest::AddPoint(float number, float station, std::array<float, 5> values) {
    PointRow pointRow;
    pointRow.lfdNr = number;
    pointRow.station = station;
    pointRow.values = values;
    pointRow.lateral = "li";
    pointRow.areas = {25, 25, 25, 25, 25, 25};
    builder->AddPoint(Sheet(), pointRow);
}

void BillingReportTest::AddPoints(int count, float first, float station) {
    for (int i = 0; i < count; ++i)
        AddPoint(first + static_cast<float>(i), station + 0.01f * static_cast<float>(i));
}

void BillingReportTest::Load() {
    Sheet();
    builder->SetDeduction(settings);
    evaluation = std::make_unique<CAuswertung>(*db);
    ASSERT_TRUE(LoadEvaluation(*evaluation, compensation, lotId));
}

void BillingReportTest::DrawEvaluation(int page) {
    EvaluationDocument document(*db, setup, *evaluation);
    // Cleared first, so the surface records only this page.
    surface.Clear();
    document.DrawPage(surface, page);
}

int BillingReportTest::EvaluationPages() {
    return EvaluationDocument(*db, setup, *evaluation).PageCount();
}

void BillingReportTest::DrawCompensation() {
    CompensationDocument document(*db, setup, *evaluation, compensation);
    surface.Clear();
    document.DrawPage(surface, 1);
}

namespace {
void PrepareDeduction(CAuswertung& evaluation, const CAusgleichsberechnung& compensation) {
    // Brings the evaluation into the deduction state in this order: billing thicknesses first,
    // then point compensation, then the deduction result. Both deduction helpers run it again on
    // each call.
    compensation.WriteBillingThicknesses(evaluation);
    CompensatePoints(evaluation);
    OpenDeductionResult(evaluation);
}
} // namespace

void BillingReportTest::DrawDeduction(int page) {
    PrepareDeduction(*evaluation, compensation);
    DeductionDocument document(*db, setup, *evaluation);
    surface.Clear();
    document.DrawPage(surface, page);
}

int BillingReportTest::DeductionPages() {
    PrepareDeduction(*evaluation, compensation);
    return DeductionDocument(*db, setup, *evaluation).PageCount();
}

void BillingReportTest::UseLongRegulationTitle() {
    edition.eigene_Def = 1;
    edition.Vorschrift = "Zusätzliche Technische Vertragsbedingungen und Richtlinien für den Bau "
                         "von Verkehrsflächenbefestigungen aus Asphalt, Landesausgabe";
    edition.Fassung = "2013 mit Ergänzungen 2021";
    builder->lot.SpAuswertung = 1;
}

void BillingReportTest::ExpectRegulationTitleInsideTheFrame(size_t lines) const {
    // With Y(12) = -80 - 12 * 43 - 2 = -598, the title's top is -598 + 14 = -584, and texts are
    // collected down to -598 - 21 = -619.
    const int top = Y(12) + kLineHeight / 3;
    // The title's lines, and nothing of the line below it.
    const auto texts = surface.TextsBetween(top, Y(12) - kLineHeight / 2);
    ASSERT_EQ(texts.size(), lines);
    std::string joined;
    for (const auto* text : texts) {
        joined += (joined.empty() ? "" : " ") + text->text;
        // Font heights are stored negative. A third of the magnitude is taken as the size, and a
        // width estimate of half the height per code point checks that each centred line stays
        // between kLeft and kRight.
        const int size = -text->font.height / 3;
        EXPECT_GE(size, 8) << text->text;
        EXPECT_LE(size, 12) << text->text;
        const int width = CodePoints(text->text) * (-text->font.height / 2);
        EXPECT_EQ(text->alignment, kAlignCentre);
        EXPECT_GE(text->at.x - width / 2, kLeft) << text->text;
        EXPECT_LE(text->at.x + width / 2, kRight) << text->text;
    }
    EXPECT_EQ(texts.front()->at.y, top);
    EXPECT_EQ(joined, evaluation->Title());
}

const RecordingSurface::Text* BillingReportTest::At(Point at) const {
    for (const auto& text : surface.texts)
        if (text.at == at)
            return &text;
    return nullptr;
}

std::string BillingReportTest::TextAt(Point at) const {
    const auto* text = At(at);
    return text ? text->text : "<none>";
}

std::vector<RecordingSurface::Line> BillingReportTest::LinesAtY(int y) const {
    std::vector<RecordingSurface::Line> found;
    // Both ends must lie at y, so vertical or slanted lines that merely touch y are left out.
    for (const auto& line : surface.lines)
        if (line.from.y == y && line.to.y == y)
            found.push_back(line);
    return found;
}
