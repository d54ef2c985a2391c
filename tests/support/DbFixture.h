#pragma once

#include "persistence/CDb.h"
#include "support/RecordingPrompter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <memory>

// A test with a fresh initial database opened as the store (on the file itself), a
// recording prompter and a fixed clock.
class DbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Reopens the store (e.g. after changing the selection).
    void Reopen();

    TempDir dir;
    RecordingPrompter prompter;
    int32_t now = 1700000000;
    std::unique_ptr<CDb> db;
    std::string path;
};
