/*
 * Checks the sentence that CatAbility builds from a cat's kind of ability, its power and its own
 * text, along with the line it logs when those do not fit together. One table drives the test, one
 * row per combination.
 */
#include "cats/CatAbility.h"

#include <gtest/gtest.h>

#include "roster/CatEntry.h"
#include "support/CapturingLog.h"

namespace jp {
namespace {

// The cat's own text is used for kind other alone. Leaving it empty there gives ERROR 1, and
// filling it in for another kind gives Error 2, even for kind none, which otherwise gives Error 3.
// Only the first two of these errors are logged.
TEST(CatAbilityTest, TextFollowsTheKindOfAbility) {
    const struct {
        PowerEnhanceType kind;
        PowerCoinType power;
        const char* otherPowerText;
        const char* text;
        const char* info; // the logged line, "" for none
    } cases[] = {
        {PowerEnhanceType::enhance, PowerCoinType::shield, "", "Stronger shield power", ""},
        {PowerEnhanceType::time, PowerCoinType::magnet, "", "Longer magnet effect", ""},
        {PowerEnhanceType::chance, PowerCoinType::gem, "", "More gem coins", ""},
        {PowerEnhanceType::none, PowerCoinType::warp, "", "Error 3", ""},
        {PowerEnhanceType::other, PowerCoinType::none, "Purrs at the jaws", "Purrs at the jaws", ""},
        {PowerEnhanceType::other, PowerCoinType::speed, "", "ERROR 1", "NEED POWER DESCRIPTION IN CATDATA FORtabby"},
        {PowerEnhanceType::enhance, PowerCoinType::slow, "Hops", "Error 2",
         "unnecessary POWER DESCRIPTION IN CATDATA FORtabby"},
        {PowerEnhanceType::none, PowerCoinType::none, "Hops", "Error 2",
         "unnecessary POWER DESCRIPTION IN CATDATA FORtabby"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A new log for each row keeps a line from an earlier row from upsetting the check for an
        // empty log.
        test::CapturingLog log;
        CatEntry cat;
        cat.catName = "tabby";
        cat.enchanceType = c.kind;
        cat.power = c.power;
        cat.otherPowerText = c.otherPowerText;
        EXPECT_EQ(CatAbility::getAbilityText(cat), c.text);
        if (*c.info) {
            EXPECT_TRUE(log.has(LogLevel::Info, c.info));
        } else {
            EXPECT_TRUE(log.lines().empty());
        }
    }
}

} // namespace
} // namespace jp
