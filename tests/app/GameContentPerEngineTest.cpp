#include <gtest/gtest.h>

#include "app/GameContent.h"
#include "cats/CatRoster.h"
#include "pickups/LevelContent.h"
#include "support/SceneFixture.h"

namespace jp {
namespace {

// Two engines in one process, one after the other: the second starts with no content
// of its own, whatever the first one loaded.
TEST(GameContentPerEngineTest, AnEngineSeesOnlyTheContentLoadedIntoIt) {
    {
        test::SceneFixture first;
        ASSERT_TRUE(GameContent::load(JETPURR_CONTENT_DIR).empty());
        EXPECT_FALSE(CatRoster::current().cats().empty());
        EXPECT_FALSE(LevelContent::current().levels().empty());
    }
    test::SceneFixture second;
    EXPECT_TRUE(CatRoster::current().cats().empty());
    EXPECT_TRUE(LevelContent::current().levels().empty());
}

} // namespace
} // namespace jp
