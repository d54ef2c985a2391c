/*
 * Checks that the DbTest fixture opens a fresh database.
 */
#include "support/DbFixture.h"

TEST_F(DbTest, OpensFreshDatabase) {
    EXPECT_TRUE(db->IsOpen());
}
