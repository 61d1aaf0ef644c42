#include <gtest/gtest.h>

#include "app/GameContent.h"
#include "roster/CatRoster.h"
#include "pickups/LevelContent.h"
#include "support/SceneFixture.h"

namespace jp {
namespace {

// Two engines in one process, one after the other: the second starts with no content
// of its own, whatever the first one loaded.
TEST(GameContentPerEngineTest, AnEngineSeesOnlyTheContentLoadedIntoIt) {
    {
        test::SceneFixture first;
        ASSERT_TRUE(GameContent::load(first.engine(), JETPURR_CONTENT_DIR, nullptr).empty());
        EXPECT_FALSE(first.engine().owned<CatRoster>().cats().empty());
        EXPECT_FALSE(first.engine().owned<LevelContent>().levels().empty());
    }
    test::SceneFixture second;
    EXPECT_TRUE(second.engine().owned<CatRoster>().cats().empty());
    EXPECT_TRUE(second.engine().owned<LevelContent>().levels().empty());
}

} // namespace
} // namespace jp
