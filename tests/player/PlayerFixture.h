#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "roster/PowerEnhanceType.h"
#include "roster/PowerCoinType.h"
#include "platform/store/SettingsStore.h"
#include "support/SceneFixture.h"
#include "profile/PlayerProfileData.h"

namespace jp {
class CatEntry;
class CircleCollider;
class ColourDisplayControl;
class FuelMeter;
class GameController;
class Image;
class JawScrollNew;
class ParticleSystem;
class PlayerCatController;
class bubbleShield;
} // namespace jp

namespace jp::test {

// A small main scene around the player's cat: a GameController whose own frame step is
// switched off (the tests drive the game's values themselves), the cat with its
// magnet trigger, the three visuals, the animation states, the fuel gauge under a colour
// control, two jaws with scenery strips, and sound players whose plays are recorded.
// A game is on when a test begins.
class PlayerFixture : public SceneFixture, public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A solid pickup tagged `tag` on the cat; its contact is told in the next step.
    SceneObject& pickup(const std::string& tag);
    // A pickup tagged `tag`, then one frame for the contact.
    SceneObject& take(const std::string& tag);
    // Plays the current cat's ability.
    void playCat(PowerCoinType power, PowerEnhanceType enhance);
    // Steps whole frames of 1/60 s until `seconds` of game time have passed.
    void stepSeconds(float seconds);
    // How often a clip of that name was started since the test began.
    int timesPlayed(const std::string& clip) const;

    std::unique_ptr<SettingsStore> store = SettingsStore::openInMemory();
    PlayerProfileData profile{*store};
    std::shared_ptr<CatEntry> currentCat;
    GameController* game = nullptr;
    PlayerCatController* cat = nullptr;
    CircleCollider* magnet = nullptr;
    bubbleShield* shieldVis = nullptr;
    bubbleShield* magnetVis = nullptr;
    bubbleShield* warpVis = nullptr;
    FuelMeter* fuel = nullptr;
    Image* gauge = nullptr;
    SceneObject* gaugeBackground = nullptr;
    SceneObject* flashPulse = nullptr;
    ParticleSystem* coinParticles = nullptr;
    ColourDisplayControl* colours = nullptr;
    JawScrollNew* topStrip = nullptr;
    JawScrollNew* bottomStrip = nullptr;

    // Copies made of the effect templates.
    int speedEffects = 0;
    int slowEffects = 0;
    int noFuelEffects = 0;
    std::vector<std::string> played;
};

} // namespace jp::test
