#pragma once

#include "evaluation/Auswertung.h"
#include "evaluation/Compensation.h"
#include "evaluation/EvaluationLoad.h"
#include "persistence/ProjectLotAccess.h"
#include "support/DbFixture.h"
#include "support/ReportLotFixture.h"

#include <memory>

// The realistic billing lot with the evaluation, compensation and lot copy that the
// evaluation view holds after opening it; the store is not marked modified.
class BillingEvaluationTest : public DbTest {
protected:
    explicit BillingEvaluationTest(int points = 24) : points_(points) {}

    void SetUp() override {
        DbTest::SetUp();
        billing = AddBillingLot(*db, points_);
        Load();
    }

    // Evaluates the lot afresh as opening the view does.
    void Load() {
        evaluation = std::make_unique<CAuswertung>(*db);
        ASSERT_TRUE(LoadEvaluation(*evaluation, compensation, billing.lot.lotId));
        lot = evaluation->Lot();
        db->SetModified(false);
    }

    // The lot as stored.
    CBauleistung Stored() {
        CBauleistung stored;
        EXPECT_TRUE(GetLot(*db, billing.lot.lotId, stored));
        return stored;
    }

    BillingLot billing;
    std::unique_ptr<CAuswertung> evaluation;
    CAusgleichsberechnung compensation;
    CBauleistung lot;

private:
    int points_;
};
