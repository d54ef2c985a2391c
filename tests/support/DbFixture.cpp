/*
 * Creates a fresh initial database for each test, opens it with the recording prompter and a clock
 * reading now, and marks it unmodified; Reopen reopens the same file.
 */
#include "support/DbFixture.h"

#include "persistence/InitialDatabase.h"

void DbTest::SetUp() {
    path = dir.File("Stratana.mdb");
    std::string error;
    ASSERT_TRUE(CreateInitialDatabase(path, error)) << error;
    db = std::make_unique<CDb>(prompter, [this] { return now; });
    ASSERT_TRUE(db->Open(path));
    db->SetModified(false);
}

void DbTest::TearDown() {
    db.reset();
}

void DbTest::Reopen() {
    db->Close();
    ASSERT_TRUE(db->Open(path));
}
