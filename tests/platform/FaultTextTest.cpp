/*
 * Pins how fault messages are made fit to show: quote() shortens a piece of input and turns
 * control bytes into visible escapes, and limitPerFile() trims a list of faults in place, file by
 * file. Whole strings are compared, so a change of wording or escape style fails here too.
 */
#include "platform/base/FaultText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace jp {
namespace {

TEST(FaultTextTest, QuotedWordsAreCutShortAndShowControlBytesAsEscapes) {
    const std::string fortyOne(41, 'a');
    const struct {
        std::string text;
        std::string quoted;
    } cases[] = {
        {"plain", "plain"},
        {"", ""},
        {std::string(40, 'a'), std::string(40, 'a')},
        {fortyOne, std::string(40, 'a') + "..."},
        {"a\tb\nc\x1b[0m\x7f", "a\\x09b\\x0ac\\x1b[0m\\x7f"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        // A cut never splits a character: "é" is two bytes, at 39 and 40.
        {std::string(39, 'a') + "\xc3\xa9" + "b", std::string(39, 'a') + "..."},
        {"caf\xc3\xa9", "caf\xc3\xa9"},
        // C1 controls: U+0085 and U+009B (a terminal's escape); U+00A0 is no control.
        {"next\xc2\x85line\xc2\x9b" "2J\xc2\xa0", "next\\xc2\\x85line\\xc2\\x9b" "2J\xc2\xa0"},
    };
    for (const auto& c : cases) EXPECT_EQ(FaultText::quote(c.text), c.quoted) << c.text;
    EXPECT_EQ(FaultText::quote("abcdef", 3), "abc...");
}

TEST(FaultTextTest, EachFileKeepsAScreenfulInOrderAndCountsTheRest) {
    std::vector<std::string> faults;
    // Five faults too many for a.json, with b.json's two slipped in after its first and second, so
    // the limit has to count per file and not over the whole list.
    for (size_t i = 0; i < FaultText::faultsPerFile + 5; ++i) {
        faults.push_back("a.json: " + std::to_string(i + 1) + ": bad");
        if (i < 2) faults.push_back("b.json: 7: also bad");
    }
    FaultText::limitPerFile(faults);
    ASSERT_EQ(faults.size(), FaultText::faultsPerFile + 1 + 2);
    EXPECT_EQ(faults[0], "a.json: 1: bad");
    EXPECT_EQ(faults[1], "b.json: 7: also bad");
    // The closing line carries the number of the first fault left out, so a reader knows where to
    // go on.
    EXPECT_EQ(faults.back(), "a.json: " + std::to_string(FaultText::faultsPerFile + 1) + ": 5 more faults in this "
                                                                                         "file, not listed");

    std::vector<std::string> few = {"x: 1: one", "x: 2: two"};
    FaultText::limitPerFile(few);
    EXPECT_EQ(few, (std::vector<std::string>{"x: 1: one", "x: 2: two"}));
}

} // namespace
} // namespace jp
