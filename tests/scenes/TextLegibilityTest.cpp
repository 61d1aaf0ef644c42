/*
 * Checks the legibility check itself with small hand-built scenes, one fault per case and one
 * clean layout. Each case builds a fresh canvas, runs faults() over the whole scene and looks for
 * a telling piece of the message. The canvas is destroyed before the next case, since anything
 * left behind would be measured again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/scene/SceneObject.h"
#include "scenes/SceneWidgets.h"
#include "scenes/TextLegibility.h"
#include "support/SceneFixture.h"

namespace jp {
namespace {

using test::TextLegibility;

// The check on a canvas of its own, one case at a time: what it must find, and that a
// text laid out well passes.
class TextLegibilityTest : public test::SceneFixture, public ::testing::Test {
protected:
    SceneObject& canvas() {
        SceneObject& root = SceneObject::create("Canvas");
        root.addComponent<Canvas>();
        return root;
    }
};

TEST_F(TextLegibilityTest, FindsSmallLettersOverflowsCoveredTextsAndCrampedLabels) {
    const struct {
        const char* name;
        std::function<void(SceneObject&)> build;
        const char* fault; // "" for none
    } cases[] = {
        {"a text laid out well",
         [](SceneObject& c) {
             SceneWidgets::words(SceneWidgets::child(c, "Words", {0.5f, 0.5f}, {}, {800, 120}), "Fine", 60,
                                 Colour::white());
         },
         ""},
        {"letters too small",
         [](SceneObject& c) {
             // The same box as the good case with the size halved, so only the letters differ.
             SceneWidgets::words(SceneWidgets::child(c, "Words", {0.5f, 0.5f}, {}, {800, 120}), "Tiny", 30,
                                 Colour::white());
         },
         "letters"},
        {"past its box",
         [](SceneObject& c) {
             SceneWidgets::words(SceneWidgets::child(c, "Words", {0.5f, 0.5f}, {}, {100, 120}), "Far too long",
                                 60, Colour::white());
         },
         "runs out of its box"},
        {"under a picture drawn after it",
         [](SceneObject& c) {
             SceneWidgets::words(SceneWidgets::child(c, "Words", {0.5f, 0.5f}, {}, {800, 120}), "Hidden half", 60,
                                 Colour::white());
             // The card has to cross only the end of the words: a picture holding all the ink
             // would count as covering it, and the text would be skipped without a fault.
             SceneWidgets::child(c, "Card", {0.5f, 0.5f}, {300, 0}, {300, 300}).addComponent<Image>();
         },
         "runs under Canvas/Card"},
        {"a label close to its button's end",
         [](SceneObject& c) {
             // The margin is a quarter of 160, so 40 on each side leaves 320 of the 400 for the
             // words.
             SceneWidgets::button(SceneWidgets::child(c, "Wide", {0.5f, 0.5f}, {}, {400, 160}), "", "Play again",
                                  76, Colour::white());
         },
         "of its button"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& root = canvas();
        c.build(root);
        const std::string found = TextLegibility::joined(TextLegibility::faults(engine().scene(), "case"));
        // Any string contains an empty one, so the clean case needs an exact comparison instead of
        // a search.
        if (*c.fault) {
            EXPECT_NE(found.find(c.fault), std::string::npos) << found;
        } else {
            EXPECT_EQ(found, "");
        }
        root.destroy();
        step();
    }
}

} // namespace
} // namespace jp
