#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "roster/CatEntry.h"
#include "catselect/CatSelectParallax.h"
#include "catselect/CatSelectSceneManager.h"
#include "cats/SpritesArray.h"
#include "platform/content/Translations.h"
#include "platform/pictures/Sprite.h"
#include "platform/drawing/SpriteRenderer.h"
#include "render/RenderTestSupport.h"
#include "support/SceneFixture.h"

namespace jp {
namespace {

// Frames of a binary fraction of a second, so that the eases add up exactly.
constexpr float frame = 1.0f / 64.0f;

std::shared_ptr<Sprite> picture(const std::string& name) {
    return std::make_shared<Sprite>(name, test::solidBitmap(2, 2, Colour::white()), 100.0f);
}

// The parallax of a roster of five cats, the background at 2 units per cat with offset 1
// and a list of three sprites, the other layers at 0.5 and 0.25. The manager only holds
// the index, the list and the switch time: it does not run.
class CatSelectParallaxTest : public ::testing::Test, public test::SceneFixture {
protected:
    CatSelectParallaxTest() { build(0, {"sky0", "sky1", "sky2"}); }

    // The roster, the layers and the parallax, opened on cat `startIndex`, with these
    // background sprites; one frame stepped, so everything has started.
    void build(int startIndex, const std::vector<std::string>& skies) {
        SceneObject& managerObject = object("Cat Select");
        manager = &managerObject.addComponent<CatSelectSceneManager>();
        manager->setEnabled(false);
        manager->translations = &engine().owned<Translations>();
        for (int i = 0; i < 5; ++i) manager->catEntries.push_back(std::make_shared<CatEntry>());
        manager->c = startIndex;
        manager->scrolltime = 0.5f;

        parallax = &object("Parallax").addComponent<CatSelectParallax>();
        parallax->catSelectSceneManager = *manager;
        parallax->bg_pVal = 2.0f;
        parallax->bg_xOffset = 1.0f;
        parallax->mg_pVal = 0.5f;
        parallax->fg_pVal = 0.25f;
        bg = &layer("Background", skies, 3.0f, parallax->bg_spriteRenderer, parallax->bg_spritesArray);
        layer("Midground", {"town0"}, 1.0f, parallax->mg_spriteRenderer, parallax->mg_spritesArray);
        layer("Foreground", {"fence0"}, -2.0f, parallax->fg_spriteRenderer, parallax->fg_spritesArray);
        step(1, frame);
    }

    SceneObject& layer(const char* name, const std::vector<std::string>& sprites, float y, Ref<SpriteRenderer>& renderer,
                       Ref<SpritesArray>& array) {
        SceneObject& o = object(name);
        o.transform().setLocalPosition({5.0f, y, 2.0f});
        renderer = o.addComponent<SpriteRenderer>();
        array = o.addComponent<SpritesArray>();
        for (const std::string& s : sprites) array->sprites.push_back(picture(s));
        return o;
    }

    // One browse step of the manager, as its buttons do it.
    void browse(int dir) {
        manager->c += dir;
        parallax->onSwitchCat(dir);
    }

    CatSelectSceneManager* manager = nullptr;
    CatSelectParallax* parallax = nullptr;
    SceneObject* bg = nullptr;
};

TEST_F(CatSelectParallaxTest, TheLayersStartOnTheirFirstSpriteAtTheFirstCatsPlace) {
    EXPECT_EQ(bg->getComponent<SpriteRenderer>()->sprite()->name(), "sky0");
    EXPECT_EQ(bg->transform().position(), Vector3(-1.0f, 3.0f, 0.0f)) << "x = -(2 x 0 + 1), depth 0";
    EXPECT_EQ(parallax->mg_transform->transform().position(), Vector3(0.0f, 1.0f, 0.0f));
}

// Opened on the chosen cat, the layers stand at its places, and the first step moves
// them one step.
TEST_F(CatSelectParallaxTest, TheLayersStartAtTheOpeningCatsPlaces) {
    engine().scene().destroyAll();
    step(1, frame);
    build(3, {"sky0"});
    EXPECT_EQ(bg->transform().position(), Vector3(-7.0f, 3.0f, 0.0f)) << "x = -(2 x 3 + 1)";
    EXPECT_FLOAT_EQ(parallax->fg_transform->transform().position().x, -0.75f);
    browse(1);
    step(1, frame);
    EXPECT_LT(bg->transform().position().x, -7.0f);
    EXPECT_GT(bg->transform().position().x, -9.0f);
    step(40, frame);
    EXPECT_EQ(bg->transform().position(), Vector3(-9.0f, 3.0f, 0.0f));
    EXPECT_FLOAT_EQ(parallax->fg_transform->transform().position().x, -1.0f);
    EXPECT_EQ(parallax->currentInt, 4);
}

TEST_F(CatSelectParallaxTest, ALayerWithAnEmptySpriteListIsNamedInAWarning) {
    EXPECT_EQ(log().count(LogLevel::Warning), 0u);
    engine().scene().destroyAll();
    step(1, frame);
    build(0, {});
    EXPECT_EQ(log().count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log().has(LogLevel::Warning, "CatSelectParallax: the layer Background has no sprites"));
    EXPECT_EQ(bg->transform().position(), Vector3(-1.0f, 3.0f, 0.0f)) << "placed all the same";
}

TEST_F(CatSelectParallaxTest, EachStepEasesTheLayersToTheNewIndexInTheSwitchTime) {
    // The first step of an ease takes the frame time of the frame it starts in.
    browse(1);
    step(30, frame);
    EXPECT_GT(bg->transform().position().x, -3.0f);
    step(1, frame);
    EXPECT_EQ(bg->transform().position(), Vector3(-3.0f, 3.0f, 0.0f));
    EXPECT_FLOAT_EQ(parallax->mg_transform->transform().position().x, -0.5f);
    browse(1);
    step(40, frame);
    EXPECT_EQ(bg->transform().position(), Vector3(-5.0f, 3.0f, 0.0f));
    EXPECT_FLOAT_EQ(parallax->fg_transform->transform().position().y, -2.0f) << "heights never change";
}

TEST_F(CatSelectParallaxTest, ASecondStepDuringTheFirstStopsItAndEndsExactlyAtTheNewPlace) {
    browse(1);
    step(8, frame);
    browse(1);
    step(40, frame);
    EXPECT_EQ(bg->transform().position(), Vector3(-5.0f, 3.0f, 0.0f));
    EXPECT_EQ(parallax->currentInt, 2);
}

TEST_F(CatSelectParallaxTest, TheStartRulesHoldTheLayersBackFromAnEndTheyWereNotNextTo) {
    struct Case {
        int dir;
        int currentInt;
        int c; // the manager's index after the step
        bool starts;
    };
    // Five cats: the first rule that applies decides.
    const std::vector<Case> cases = {
        {1, 0, 1, true},  // forward from the first cat
        {1, 0, 4, true},  // ... even to the last
        {-1, 4, 3, true}, // back from the last cat
        {-1, 4, 0, true},
        {-1, 2, 0, false}, // back to the first cat from two away
        {-1, 1, 0, true},  // back to the first cat from next to it
        {1, 2, 4, false},  // on to the last from two away
        {1, 3, 4, true},   // on to the last from next to it
        {1, 1, 2, true},   // an ordinary step
        {-1, 3, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dir) + " from " + std::to_string(c.currentInt) + " to " + std::to_string(c.c));
        parallax->currentInt = c.currentInt;
        manager->c = c.c;
        EXPECT_EQ(parallax->canStartParallax(c.dir), c.starts);
    }
}

TEST_F(CatSelectParallaxTest, AHeldBackStepStopsTheRunningEasesWhereTheLayersAre) {
    browse(1);
    step(8, frame);
    const float partWay = bg->transform().position().x;
    parallax->currentInt = 2;
    manager->c = 0;
    parallax->onSwitchCat(-1);
    step(40, frame);
    EXPECT_FLOAT_EQ(bg->transform().position().x, partWay);
}

} // namespace
} // namespace jp
