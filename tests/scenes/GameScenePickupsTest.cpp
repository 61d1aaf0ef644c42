#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GameController.h"
#include "core/JawScrollNew.h"
#include "pickups/CoinPatterns.h"
#include "pickups/Collectables.h"
#include "pickups/LevelContent.h"
#include "pickups/PatternBuilder.h"
#include "pickups/PatternDefinition.h"
#include "pickups/PatternStateWiring.h"
#include "pickups/RandomPowerCoin.h"
#include "pickups/PickupTemplates.h"
#include "player/FuelMeter.h"
#include "player/PlayerCatController.h"
#include "player/bubbleShield.h"
#include "platform/physics/Collider.h"
#include "platform/drawing/SpriteRenderer.h"
#include "platform/engine/Template.h"
#include "scenes/GameSceneFixture.h"
#include "support/TempFolder.h"

namespace jp {
namespace {

// The real scene with a game running in which the cat hovers and takes what it touches;
// the tutorial is done so that taps move the jaws at their normal pace.
class PickupScene : public test::GameSceneFixture {
public:
    bool startWith(const std::string& catId) {
        store().setString("tutorialCompleted", "true");
        if (!open() || (catId != "ginger" && !chooseCat(catId))) return false;
        startHoveringGame(true);
        step(3);
        return state().gameOn;
    }
    // A copy of the pickup right on the cat, already in place; the contact comes with
    // the next frame, which this steps.
    void take(PickupKind kind) {
        SceneObject* pickup = instantiate(PickupTemplates::pickup(kind), find("Player Cat").transform().position());
        ASSERT_NE(pickup, nullptr);
        pickup->getComponent<Collectables>()->enableCollisions();
        lastTaken = *pickup;
        step();
    }
    // The pickup take() made last, while it lasts.
    Ref<SceneObject> lastTaken;
    bool visualShown(const char* name) { return component<bubbleShield>(name).activeState; }
};

struct PickupCase {
    const char* name;
    PickupKind kind;
    std::function<void(PickupScene&)> before; // may be empty
    std::function<void(PickupScene&)> expect;
};
// Test names and failure messages show the case by its name.
void PrintTo(const PickupCase& value, std::ostream* out) { *out << value.name; }


class GameScenePickupTest : public ::testing::TestWithParam<PickupCase> {};

TEST_P(GameScenePickupTest, APickupTakenByTheCatDoesWhatItsTagSays) {
    PickupScene scene;
    ASSERT_TRUE(scene.startWith("ginger"));
    scene.fuel().fuelLeft = 0.5f;
    if (GetParam().before) GetParam().before(scene);
    scene.take(GetParam().kind);
    GetParam().expect(scene);
    EXPECT_EQ(scene.log().count(LogLevel::Error), 0u);
}

// The frame of the contact drains its own share after the refill.
constexpr float drain = FuelMeter::fuelDrainPerFrame;

const PickupCase pickupCases[] = {
    {"Coin", PickupKind::coin, {},
     [](PickupScene& s) {
         EXPECT_EQ(s.state().coinsCollected, 1);
         EXPECT_NEAR(s.fuel().fuelLeft, 0.5f + 0.075f - drain, 1e-5f);
         EXPECT_FALSE(s.lastTaken);
     }},
    {"Gem", PickupKind::gem, {},
     [](PickupScene& s) {
         EXPECT_EQ(s.state().gemsCollected, 1);
         EXPECT_EQ(s.state().gameLevel, 1);
         EXPECT_NEAR(s.fuel().fuelLeft, 0.5f + 0.5f - drain, 1e-5f);
         EXPECT_TRUE(s.log().has(LogLevel::Info, "Got gem"));
     }},
    {"OpenJawCoin", PickupKind::openJawCoin,
     [](PickupScene& s) {
         // A tap first sends the bottom jaw up to the cat.
         s.tap(500.0f, 500.0f);
         s.step(30);
         ASSERT_GT(s.state().bottomCollider, -4.0f);
     },
     [](PickupScene& s) {
         EXPECT_TRUE(s.state().jawsOpening);
         EXPECT_NEAR(s.fuel().fuelLeft, 1.0f - drain, 1e-5f);
         s.step(30);
         EXPECT_FLOAT_EQ(s.state().bottomCollider, -4.0f);
         EXPECT_FLOAT_EQ(s.state().topCollider, 4.0f);
     }},
    {"ShieldCoin", PickupKind::shieldCoin, {},
     [](PickupScene& s) {
         // The default cat's ability strengthens the shield: two touches instead of one.
         EXPECT_EQ(s.state().shieldStrength, 2);
         EXPECT_TRUE(s.visualShown("Shield Visual"));
     }},
    {"SlowCoin", PickupKind::slowCoin,
     [](PickupScene& s) {
         s.state().xSpeedIncrement = 5.0f;
         s.state().ySpeedIncrement = 5.0f;
     },
     [](PickupScene& s) {
         EXPECT_FLOAT_EQ(s.state().xSpeedIncrement, 5.0f - (5.0f - 0.04f) / 4.0f);
         EXPECT_FLOAT_EQ(s.state().ySpeedIncrement, 5.0f - (5.0f - 0.04f) / 4.0f);
     }},
    {"SpeedCoin", PickupKind::speedCoin, {},
     [](PickupScene& s) {
         EXPECT_TRUE(s.cat().boosting);
         s.step(30);
         EXPECT_NEAR(s.state().gameSpeedModifier, 1.5f, 1e-4f);
     }},
    {"MagnetCoin", PickupKind::magnetCoin, {},
     [](PickupScene& s) {
         const auto& magnet = s.component<CircleCollider>("Magnet");
         EXPECT_TRUE(magnet.enabled());
         EXPECT_FLOAT_EQ(magnet.radius, 1.27f);
         EXPECT_TRUE(s.visualShown("Magnet Visual"));
     }},
    {"FreezeCoin", PickupKind::freezeCoin, {},
     [](PickupScene& s) {
         EXPECT_TRUE(s.game().jawsFrozen);
         EXPECT_TRUE(s.component<JawScrollNew>("Top Jaw Teeth").isFrozen);
         EXPECT_TRUE(s.component<JawScrollNew>("Bottom Jaw Teeth").isFrozen);
         const float target = s.state().bottomColliderTarget;
         s.tap(500.0f, 500.0f);
         s.step();
         EXPECT_FLOAT_EQ(s.state().bottomColliderTarget, target);
     }},
    {"WarpCoin", PickupKind::warpCoin, {},
     [](PickupScene& s) {
         EXPECT_TRUE(s.game().coinWarperActive);
         EXPECT_TRUE(s.visualShown("Warp Visual"));
     }},
    {"Key", PickupKind::key, {},
     [](PickupScene& s) {
         EXPECT_TRUE(s.log().has(LogLevel::Warning, "There should be no more keys, oh no!"));
         EXPECT_EQ(s.state().coinsCollected, 0);
         EXPECT_EQ(s.state().gemsCollected, 0);
         EXPECT_EQ(s.state().gameLevel, 0);
         // The key stays where it was, no longer solid.
         ASSERT_TRUE(s.lastTaken);
         EXPECT_FALSE(s.lastTaken->getComponent<CircleCollider>()->enabled());
     }},
};

INSTANTIATE_TEST_SUITE_P(Kinds, GameScenePickupTest, ::testing::ValuesIn(pickupCases),
                         [](const ::testing::TestParamInfo<PickupCase>& pickup) {
                             return std::string(pickup.param.name);
                         });

// How long a power lasts for a cat, measured on the real scene.
struct DurationCase {
    const char* name;
    const char* catId;
    PickupKind kind;
    float seconds;
    std::function<bool(PickupScene&)> on;
};
// Test names and failure messages show the case by its name.
void PrintTo(const DurationCase& value, std::ostream* out) { *out << value.name; }


class GameScenePowerDurationTest : public ::testing::TestWithParam<DurationCase> {};

TEST_P(GameScenePowerDurationTest, APowerLastsAsLongAsTheCatsAbilitySays) {
    PickupScene scene;
    ASSERT_TRUE(scene.startWith(GetParam().catId));
    scene.take(GetParam().kind);
    ASSERT_TRUE(GetParam().on(scene));
    // Nothing else may be taken meanwhile: the patterns hold power coins too.
    scene.component<CircleCollider>("Player Cat").setEnabled(false);
    int frames = 1;
    while (GetParam().on(scene) && frames < 2000) {
        scene.stepKeepingFuel(1);
        ++frames;
    }
    EXPECT_NEAR(frames / 60.0f, GetParam().seconds, 2.5f / 60.0f);
}

const DurationCase durationCases[] = {
    {"MagnetPlain", "ginger", PickupKind::magnetCoin, 3.0f,
     [](PickupScene& s) { return s.component<CircleCollider>("Magnet").enabled(); }},
    {"MagnetLongerForTabby", "tabby", PickupKind::magnetCoin, 6.0f,
     [](PickupScene& s) { return s.component<CircleCollider>("Magnet").enabled(); }},
    {"FreezePlain", "ginger", PickupKind::freezeCoin, 5.0f, [](PickupScene& s) { return s.game().jawsFrozen; }},
    {"FreezeLongerForPersian", "persian", PickupKind::freezeCoin, 15.0f,
     [](PickupScene& s) { return s.game().jawsFrozen; }},
    {"SpeedPlain", "ginger", PickupKind::speedCoin, 1.5f, [](PickupScene& s) { return s.cat().boosting; }},
    {"SpeedLongerForCalico", "calico", PickupKind::speedCoin, 4.5f, [](PickupScene& s) { return s.cat().boosting; }},
    {"WarpPlain", "ginger", PickupKind::warpCoin, 3.0f, [](PickupScene& s) { return s.game().coinWarperActive; }},
};

INSTANTIATE_TEST_SUITE_P(Abilities, GameScenePowerDurationTest, ::testing::ValuesIn(durationCases),
                         [](const ::testing::TestParamInfo<DurationCase>& power) {
                             return std::string(power.param.name);
                         });

// A power taken just before a game over, seen from the next game: what is still on
// after the reset, or what an old timer's end switches on later, is a leak.
struct PowerLeakCase {
    const char* name;
    const char* catId; // a cat whose ability keeps the power running past the next start
    PickupKind kind;
    std::function<void(PickupScene&)> before; // may be empty
    // Empty while the power is at rest, else what is still running.
    std::function<std::string(PickupScene&)> leak;
};
// Test names and failure messages show the case by its name.
void PrintTo(const PowerLeakCase& value, std::ostream* out) { *out << value.name; }

class GameScenePowerLeakTest : public ::testing::TestWithParam<PowerLeakCase> {};

std::string shown(PickupScene& s, const char* visual) {
    return s.component<SpriteRenderer>(visual).enabled() ? std::string(visual) + " shown" : "";
}

TEST_P(GameScenePowerLeakTest, APowerRunningAtTheGameOverIsOverInTheNextGame) {
    const PowerLeakCase& c = GetParam();
    PickupScene scene;
    ASSERT_TRUE(scene.startWith(c.catId));
    if (c.before) c.before(scene);
    scene.take(c.kind);
    ASSERT_NE(c.leak(scene), "") << "the power did not start";
    // The tank runs dry: the one game over that a shield does not absorb.
    scene.fuel().fuelLeft = FuelMeter::fuelDrainPerFrame * 0.5f;
    scene.step();
    ASSERT_FALSE(scene.state().gameOn);
    ASSERT_TRUE(scene.stepUntil([&scene] { return scene.screen() == "GameOver"; }, 120));
    scene.step(40);
    scene.pressEnter();
    ASSERT_TRUE(scene.state().gameOn);
    EXPECT_EQ(c.leak(scene), "") << "at the start of the next game";

    // Long enough for every old timer to have reached its end step.
    scene.startHoveringGame(false);
    for (int frame = 1; frame <= 6 * 60; ++frame) {
        scene.stepKeepingFuel(1);
        const std::string leak = c.leak(scene);
        if (!leak.empty()) {
            ADD_FAILURE() << leak << " in frame " << frame << " of the next game";
            break;
        }
    }
    ASSERT_TRUE(scene.state().gameOn);
    // The jaws chase the cat again.
    const float top = scene.state().topColliderTarget;
    const float bottom = scene.state().bottomColliderTarget;
    scene.tap(500.0f, 500.0f);
    scene.step();
    EXPECT_TRUE(scene.state().topColliderTarget != top || scene.state().bottomColliderTarget != bottom);
}

const PowerLeakCase powerLeakCases[] = {
    {"Shield", "ginger", PickupKind::shieldCoin, {},
     [](PickupScene& s) {
         const int strength = s.state().shieldStrength;
         if (strength != 0) return "shield strength " + std::to_string(strength);
         return shown(s, "Shield Visual");
     }},
    {"SlowDown", "ginger", PickupKind::slowCoin,
     [](PickupScene& s) {
         s.state().xSpeedIncrement = 5.0f;
         s.state().ySpeedIncrement = 5.0f;
     },
     [](PickupScene& s) {
         const float x = s.state().xSpeedIncrement;
         return x == s.state().START_xSpeedIncrement ? std::string() : "speed " + std::to_string(x);
     }},
    {"SpeedBurst", "calico", PickupKind::speedCoin, {},
     [](PickupScene& s) {
         if (s.cat().boosting) return std::string("boosting");
         const float modifier = s.state().gameSpeedModifier;
         return modifier == 0.0f ? std::string() : "speed modifier " + std::to_string(modifier);
     }},
    {"Magnet", "ginger", PickupKind::magnetCoin, {},
     [](PickupScene& s) {
         if (s.component<CircleCollider>("Magnet").enabled()) return std::string("magnet on");
         return shown(s, "Magnet Visual");
     }},
    // Overlapping timers: the first one's end step would switch the ring on again.
    {"TwoMagnets", "ginger", PickupKind::magnetCoin,
     [](PickupScene& s) {
         s.take(PickupKind::magnetCoin);
         s.stepKeepingFuel(30);
     },
     [](PickupScene& s) {
         if (s.component<CircleCollider>("Magnet").enabled()) return std::string("magnet on");
         return shown(s, "Magnet Visual");
     }},
    {"Freeze", "persian", PickupKind::freezeCoin, {},
     [](PickupScene& s) {
         if (s.game().jawsFrozen) return std::string("jaws frozen");
         for (const char* strip : {"Top Jaw Teeth", "Bottom Jaw Teeth"}) {
             const JawScrollNew& teeth = s.component<JawScrollNew>(strip);
             if (teeth.isFrozen || teeth.sprr->sprite() != teeth.unfrozen) return std::string(strip) + " icy";
         }
         return std::string();
     }},
    {"CoinWarp", "ginger", PickupKind::warpCoin, {},
     [](PickupScene& s) {
         if (s.game().coinWarperActive) return std::string("coin warp on");
         return shown(s, "Warp Visual");
     }},
};

INSTANTIATE_TEST_SUITE_P(Powers, GameScenePowerLeakTest, ::testing::ValuesIn(powerLeakCases),
                         [](const ::testing::TestParamInfo<PowerLeakCase>& power) {
                             return std::string(power.param.name);
                         });

// A pattern of one pickup as the spawner would place it, here on the cat's line; the
// placers move it vertically, the cat then flies to where its pickup has been placed.
struct PlacerCase {
    const char* name;
    PatternDefinition::Placer placer;
    const char* row; // "c" a coin, "p" a random power coin
};
void PrintTo(const PlacerCase& value, std::ostream* out) { *out << value.name; }

class GameScenePlacerTest : public ::testing::TestWithParam<PlacerCase> {};

TEST_P(GameScenePlacerTest, ThePickupOfAPlacedPatternCanBeTaken) {
    PickupScene scene;
    ASSERT_TRUE(scene.startWith("ginger"));
    auto definition = std::make_shared<PatternDefinition>();
    definition->name = GetParam().name;
    definition->placer = GetParam().placer;
    definition->layOutGrid({GetParam().row}, 0.5f);
    SceneObject* root = instantiate(PatternBuilder::layout(definition), {scene.state().playerPositionX, 0.0f, 0.0f},
                                    0.0f, &scene.find("GameController"));
    ASSERT_NE(root, nullptr);
    PatternStateWiring::giveState(*root, scene.state());
    CoinPatterns& pattern = *root->getComponent<CoinPatterns>();
    pattern.hasSpawnedNew = true; // no successor: this pattern is the test's own
    // Placed in its first frame; a power coin takes its placeholder's place in it. The
    // cat takes nothing meanwhile: it comes for the pickup where it has been placed.
    CircleCollider& catBody = scene.component<CircleCollider>("Player Cat");
    catBody.setEnabled(false);
    scene.step(2);
    ASSERT_EQ(pattern.coinsInPattern->size(), 1u);
    const Ref<Collectables> pickup = pattern.coinsInPattern->front();
    ASSERT_TRUE(pickup);
    ASSERT_EQ(pickup->sceneObject().getComponent<RandomPowerCoin>(), nullptr);

    scene.state().playerPositionY = pickup->transform().position().y;
    scene.game().UpdatePlayerSpritePosition();
    catBody.setEnabled(true);
    const int coinsBefore = scene.state().coinsCollected;
    scene.step();

    ASSERT_TRUE(scene.state().gameOn) << "the cat touched a jaw on its way";
    EXPECT_FALSE(pickup) << "the cat took it";
    if (std::string(GetParam().row) == "c") {
        EXPECT_EQ(scene.state().coinsCollected, coinsBefore + 1);
    }
}

const PlacerCase placerCases[] = {
    {"Y", PatternDefinition::Placer::y, "c"},
    {"Centre", PatternDefinition::Placer::centre, "c"},
    {"TopJaw", PatternDefinition::Placer::jawTop, "c"},
    {"BottomJaw", PatternDefinition::Placer::jawBottom, "c"},
    {"RandomPowerCoin", PatternDefinition::Placer::y, "p"},
};

INSTANTIATE_TEST_SUITE_P(Placers, GameScenePlacerTest, ::testing::ValuesIn(placerCases),
                         [](const ::testing::TestParamInfo<PlacerCase>& placed) {
                             return std::string(placed.param.name);
                         });

TEST(GameScenePowerStrengthTest, ACatWithoutTheShieldAbilityGetsAOneTouchShield) {
    PickupScene scene;
    ASSERT_TRUE(scene.startWith("mainecoon"));
    scene.take(PickupKind::shieldCoin);
    EXPECT_EQ(scene.state().shieldStrength, 1);
}

// The levels' content says how much fuel a coin gives; the scene's cat takes that.
TEST(GameSceneCoinFuelTest, ACoinGivesTheFuelTheContentSays) {
    PickupScene scene;
    scene.store().setString("tutorialCompleted", "true");
    ASSERT_TRUE(scene.open());
    test::TempFolder folder;
    const std::filesystem::path levels = folder.path() / "levels";
    std::filesystem::copy(std::filesystem::path(JETPURR_CONTENT_DIR) / "levels", levels);
    nlohmann::json patterns = nlohmann::json::parse(std::ifstream(levels / "patterns.json"));
    patterns["coinFuel"] = 0.2;
    std::ofstream(levels / "patterns.json") << patterns.dump(2);
    ASSERT_EQ(scene.services().levels.load(folder.path()), std::vector<std::string>{});
    ASSERT_TRUE(scene.chooseCat("ginger")); // the scene built again on these levels
    scene.startHoveringGame(true);
    scene.step(3);
    ASSERT_TRUE(scene.state().gameOn);
    scene.fuel().fuelLeft = 0.5f;
    scene.take(PickupKind::coin);
    EXPECT_NEAR(scene.fuel().fuelLeft, 0.5f + 0.2f - drain, 1e-5f);
}

// Every pickup the templates make meets the scene's cat, its magnet and both jaws, and
// no other pickup, however close they lie.
TEST(GameSceneColliderTest, PickupsMeetTheCatItsMagnetAndTheJawsButNeverEachOther) {
    PickupScene scene;
    ASSERT_TRUE(scene.open());
    const Collider* others[] = {
        &scene.component<CircleCollider>("Player Cat"),
        &scene.component<CircleCollider>("Magnet"),
        &scene.component<BoxCollider>("Top Jaw"),
        &scene.component<BoxCollider>("Bottom Jaw"),
    };
    std::vector<const CircleCollider*> pickups;
    for (int k = 0; k < static_cast<int>(PickupKind::powerPlaceholder); ++k) {
        SceneObject* copy = instantiate(PickupTemplates::pickup(static_cast<PickupKind>(k)), {});
        ASSERT_NE(copy, nullptr);
        pickups.push_back(copy->getComponent<CircleCollider>());
        ASSERT_NE(pickups.back(), nullptr) << copy->name();
    }
    for (const CircleCollider* pickup : pickups) {
        const std::string& name = pickup->sceneObject().name();
        for (const Collider* other : others) {
            EXPECT_TRUE(pickup->meets(*other)) << name << " and " << other->sceneObject().name();
        }
        for (const CircleCollider* another : pickups) {
            EXPECT_FALSE(pickup->meets(*another)) << name << " and " << another->sceneObject().name();
        }
    }
}

} // namespace
} // namespace jp
