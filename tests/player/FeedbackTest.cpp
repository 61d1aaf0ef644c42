/*
 * Checks what the player sees around the cat: the power visuals, the jetpack exhaust and the text
 * of lives left. The scene comes from PlayerFixture. Visuals change through toggleSwitch and are
 * also hidden by a frame step once the game is off; the exhaust colour follows the fuel level by
 * way of the interface colour; the lives text is rebuilt when updateText is called.
 */
#include <gtest/gtest.h>

#include <memory>

#include "roster/CatEntry.h"
#include "core/GameController.h"
#include "player/ColourDisplayControl.h"
#include "platform/content/Translations.h"
#include "platform/drawing/ParticleSystem.h"
#include "platform/drawing/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "player/FuelMeter.h"
#include "player/PlayerFixture.h"
#include "player/bubbleShield.h"
#include "player/jetpackParticleSystemColour.h"
#include "player/livesLeftDisplay.h"

namespace jp::test {

using FeedbackTest = PlayerFixture;

TEST_F(FeedbackTest, VisualsStartHiddenAndShowExactlyWhileOn) {
    step();
    EXPECT_FALSE(shieldVis->sprite->enabled());
    // No step follows the toggle, so the sprite has to change within the call itself and not on
    // the next frame.
    shieldVis->toggleSwitch();
    EXPECT_TRUE(shieldVis->activeState);
    EXPECT_TRUE(shieldVis->sprite->enabled());
    shieldVis->toggleSwitch();
    EXPECT_FALSE(shieldVis->activeState);
    EXPECT_FALSE(shieldVis->sprite->enabled());
}

TEST_F(FeedbackTest, AShownVisualGoesWhenTheGameEnds) {
    step();
    magnetVis->toggleSwitch();
    step();
    EXPECT_TRUE(magnetVis->sprite->enabled()) << "stays while the game is on";
    state().gameOn = false;
    step();
    EXPECT_FALSE(magnetVis->sprite->enabled());
    EXPECT_FALSE(magnetVis->activeState);
    // A hidden visual is left alone.
    step();
    EXPECT_FALSE(magnetVis->activeState);
}

TEST_F(FeedbackTest, JetpackExhaustTakesTheInterfaceColour) {
    SceneObject& flame = object("Flame", &colours->sceneObject());
    auto& exhaust = flame.addComponent<ParticleSystem>();
    auto& tint = flame.addComponent<jetpackParticleSystemColour>();
    step();
    // Neither reference was set by the test: the component has found both by the end of its first
    // frame.
    EXPECT_EQ(tint.colourDisplayControl.get(), colours);
    EXPECT_EQ(tint.particleSystem.get(), &exhaust);
    fuel->fuelLeft = 0.25f;
    step(2);
    EXPECT_EQ(exhaust.startColour(), colours->catUIDisplayColour);
    // With these end colours green equals the fuel level. Two frames drain at most 2 * 0.0018 =
    // 0.0036, which leaves about 0.246 and is within the tolerance.
    EXPECT_NEAR(exhaust.startColour().g, 0.25f, 0.01f);
}

TEST_F(FeedbackTest, LivesTextSaysWhatIsTrueAndNamesTheCatForDisplay) {
    SceneObject& label = object("LivesLeft");
    auto& text = label.addComponent<Text>();
    auto& display = label.addComponent<livesLeftDisplay>();
    display.state = game->state;
    display.text = &text;
    // No language is chosen in this engine, so the English sentences appear.
    display.translations = &engine().owned<Translations>();
    struct Case {
        int lives;
        bool infinite;
        const char* name;
        const char* shown;
    };
    // One life takes the singular, zero and twelve the plural. The infinite flag wins over any
    // count, be it 9 or 0, and a name gets a capital first letter while the entry itself stays as
    // it is.
    for (const Case c : {Case{3, false, "ginger", "3 lives left for Ginger"}, Case{1, false, "tabby", "1 life left for Tabby"},
                         Case{0, false, "Rex", "0 lives left for Rex"}, Case{12, false, "tom", "12 lives left for Tom"},
                         Case{9, true, "ginger", "Unlimited lives for Ginger"},
                         Case{0, true, "mainecoon", "Unlimited lives for Mainecoon"}}) {
        currentCat->livesLeft = c.lives;
        currentCat->isInfinite = c.infinite;
        currentCat->catName = c.name;
        display.updateText();
        EXPECT_EQ(text.text(), c.shown) << c.name << " with " << c.lives;
    }
    // Switches off the whole label object, not just its text component.
    display.hideDisplay();
    EXPECT_FALSE(label.activeSelf());
}

TEST_F(FeedbackTest, LivesTextWithoutACatWarnsAndKeepsItsText) {
    SceneObject& label = object("LivesLeft");
    auto& text = label.addComponent<Text>();
    text.setText("before");
    auto& display = label.addComponent<livesLeftDisplay>();
    display.state = game->state;
    display.text = &text;
    display.translations = &engine().owned<Translations>();
    // Clears the game state's pointer alone; the fixture keeps its own hold on the entry.
    game->state->currentCat = nullptr;
    display.updateText();
    EXPECT_EQ(text.text(), "before");
    EXPECT_TRUE(log().has(LogLevel::Warning, "livesLeftDisplay: no current cat or text widget to show lives in"));
}

} // namespace jp::test
