#pragma once

#include "evaluation/Auswertung.h"
#include "evaluation/Compensation.h"
#include "evaluation/EvaluationLoad.h"
#include "reports/PrintSetup.h"
#include "support/DbFixture.h"
#include "support/LotBuilder.h"
#include "support/RecordingSurface.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A lot of DS (SD 4.0, limit 3.40), BS (8.0, limit 8.00) and TS (10.0, limit 9.00) for the
// reports of the evaluation view, printed onto a recording surface at 0.1 mm.
//
// Geometry of the recording page (200 x 287 mm printable): 43 units per line from -80
// down, 2 units lower from line 5 on; the evaluation grid and the 11-column grid below.
class BillingReportTest : public DbTest {
protected:
    static constexpr int kLineHeight = 43;
    static constexpr int kLeft = 50;
    static constexpr int kRight = 1990;
    static constexpr int kMiddle = 1020;
    static constexpr int kEval[11] = {50, 244, 438, 608, 778, 948, 1117, 1287, 1457, 1627, 1990};
    static constexpr int kUnit11 = 176;

    static int Y(int line) { return -80 - line * kLineHeight - (line >= 5 ? 2 : 0); }
    // The top of a text in table line k.
    static int Top(int line) { return Y(line) - kLineHeight / 6; }
    static int EvalCentre(int k) { return kEval[k] - (kEval[k] - kEval[k - 1]) / 2; }
    static int X11(int i) { return kLeft + i * kUnit11; }

    void SetUp() override;

    // The points of the default lot: DS 4.0, BS 8.0, TS 10.0 unless given.
    void AddPoint(float number, float station, std::array<float, 5> values = {4, 12, 0, 22, 0});
    // `count` points numbered from `first`, 10 m apart from `station`.
    void AddPoints(int count, float first, float station);
    // Stores edition and lot (once) and returns the sheet the points go on.
    int32_t Sheet();
    // Stores the deduction settings and loads the evaluation as the view does.
    void Load();

    void DrawEvaluation(int page);
    int EvaluationPages();
    void DrawCompensation();
    // Prepares the deduction as the wizard leaves it and draws one page.
    void DrawDeduction(int page);
    int DeductionPages();

    // A user edition with a long name and the regional rule SH: a title of two lines even
    // at size 8.
    void UseLongRegulationTitle();
    // The regulation title stands, at sizes 8 to 12 and on as many lines as it needs, with
    // its top at y[12] + lineHeight / 3, wholly inside the frame.
    void ExpectRegulationTitleInsideTheFrame(size_t lines) const;

    const RecordingSurface::Text* At(Point at) const;
    std::string TextAt(Point at) const;
    // Lines drawn at this height (either direction), in drawing order.
    std::vector<RecordingSurface::Line> LinesAtY(int y) const;

    std::unique_ptr<LotBuilder> builder;
    // The input columns of the sheet: DS, DS+BS, nothing, DS+BS+TS, nothing.
    std::array<uint8_t, 5> masks = {1, 3, 0, 7, 0};
    ZTVA_Data edition;
    CAbzugsberechnung settings;
    int32_t lotId = -1;
    int32_t sheetId = -1;
    std::unique_ptr<CAuswertung> evaluation;
    CAusgleichsberechnung compensation;
    PrintSetup setup;
    RecordingSurface surface;
};
