#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "effects/ButtonPressEffect.h"
#include "effects/backButtonBehaviour.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/engine/SceneManager.h"
#include "platform/drawing/SceneRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Text.h"
#include "platform/headless/NullRenderDevice.h"
#include "platform/sdl/SdlFontRasteriser.h"
#include "profile/PlayerProfileData.h"
#include "support/AllocationCounter.h"
#include "support/SceneFixture.h"

namespace jp {
namespace {

// A 400 x 200 button in the middle of a 1080 x 1920 screen (canvas scale 1): its face,
// a label of size 40 at (0, 10) and, when asked, an icon at (-120, 5).
class ButtonPressEffectTest : public ::testing::Test, public test::SceneFixture {
protected:
    // Can run more than once in a test, provided the scene is emptied first. With start false no
    // step runs, so the caller can draw the label before the effect has started; it must then step
    // before pressing.
    void build(bool withIcon, bool start = true) {
        engine().setScreenSize(1080, 1920);
        SceneObject& canvas = object("Canvas");
        canvas.addComponent<Canvas>();
        SceneObject& face = object("Button", &canvas);
        RectTransform& rect = face.addComponent<RectTransform>();
        rect.setSizeDelta({400.0f, 200.0f});
        face.addComponent<Image>();
        button = &face.addComponent<Button>();
        clicks = 0;
        button->onClick().add([this] { ++clicks; });

        SceneObject& labelObject = object("Label", &face);
        labelObject.addComponent<RectTransform>().setAnchoredPosition({0.0f, 10.0f});
        label = &labelObject.addComponent<Text>();
        label->setFontSize(40);
        if (withIcon) {
            SceneObject& iconObject = object("Icon", &face);
            iconObject.addComponent<RectTransform>().setAnchoredPosition({-120.0f, 5.0f});
            iconObject.addComponent<Image>();
            icon = &iconObject;
        }
        // The amounts are the sink distance, the font size taken off the label and the scale taken
        // off the icon. One press therefore takes the label from y 10 to 6 and from size 40 to 38,
        // and the icon from y 5 to 1 and from scale 1 to 0.9.
        effect = &ButtonPressEffect::attachTo(*button, 4.0f, 2, 0.1f);
        if (start) step(); // the scene starts: the effect finds its label and icon
    }

    Vector3 labelAt() const { return label->sceneObject().transform().localPosition(); }
    Vector3 iconAt() const { return icon->transform().localPosition(); }
    float iconScale() const { return icon->transform().localScale().x; }
    // The label and icon as they rest, and as a press sinks them (the label 4 lower and
    // 2 points smaller, the icon 4 lower at 0.9 of its size).
    void expectAtRest() const {
        EXPECT_EQ(labelAt(), Vector3(0.0f, 10.0f, 0.0f));
        EXPECT_EQ(label->fontSize(), 40);
        EXPECT_EQ(iconAt(), Vector3(-120.0f, 5.0f, 0.0f));
        EXPECT_FLOAT_EQ(iconScale(), 1.0f);
    }
    void expectSunk() const {
        EXPECT_EQ(labelAt(), Vector3(0.0f, 6.0f, 0.0f));
        EXPECT_EQ(label->fontSize(), 38);
        EXPECT_EQ(iconAt(), Vector3(-120.0f, 1.0f, 0.0f));
        EXPECT_FLOAT_EQ(iconScale(), 0.9f);
    }

    static constexpr float centreX = 540.0f;
    static constexpr float centreY = 960.0f;
    // The button covers y 860 to 1060 (960 plus or minus 100), so 1500 is well outside it while x
    // stays at the centre.
    static constexpr float offButtonY = 1500.0f;

    // These point into the scene, which owns the objects. They dangle after destroyAll until build
    // sets them again.
    Button* button = nullptr;
    Text* label = nullptr;
    SceneObject* icon = nullptr;
    ButtonPressEffect* effect = nullptr;
    int clicks = 0;
};

TEST_F(ButtonPressEffectTest, APressSinksAndShrinksTheLabelAndTheIconAndTheReleaseRestoresThem) {
    for (bool withIcon : {true, false}) {
        SCOPED_TRACE(withIcon ? "label and icon" : "label only");
        engine().scene().destroyAll();
        // build assigns the icon only when asked for one, so without this the second pass would
        // keep a pointer to the destroyed icon of the first.
        icon = nullptr;
        build(withIcon);
        EXPECT_EQ(effect->textText.get(), label);
        // Only the face: no icon, and a press moves the label alone.
        EXPECT_EQ(effect->buttonIcon.get() != nullptr, withIcon);

        effect->downPress();
        EXPECT_TRUE(effect->pressed);
        EXPECT_EQ(labelAt(), Vector3(0.0f, 6.0f, 0.0f));
        EXPECT_EQ(label->fontSize(), 38);
        if (withIcon) {
            EXPECT_EQ(iconAt(), Vector3(-120.0f, 1.0f, 0.0f));
            EXPECT_FLOAT_EQ(iconScale(), 0.9f);
        }

        effect->upPress();
        EXPECT_FALSE(effect->pressed);
        EXPECT_TRUE(effect->rollOnPress);
        EXPECT_EQ(labelAt(), Vector3(0.0f, 10.0f, 0.0f));
        EXPECT_EQ(label->fontSize(), 40);
        if (withIcon) {
            EXPECT_EQ(iconAt(), Vector3(-120.0f, 5.0f, 0.0f));
            EXPECT_FLOAT_EQ(iconScale(), 1.0f);
        }
    }
}

// SDL_ttf faces of their own, so that no size is open before the test opens it.
class FreshFonts {
public:
    // The current rasteriser is remembered before being replaced. The destructor body puts it back
    // before the fonts member is destroyed, so the current one never points at a dead object.
    FreshFonts() : previous_(FontRasteriser::current()) { FontRasteriser::setCurrent(&fonts); }
    ~FreshFonts() { FontRasteriser::setCurrent(&previous_); }
    SdlFontRasteriser fonts;

private:
    FontRasteriser& previous_;
};

// The first press shrinks the label to a size no text has been drawn at: that size was
// made ready when the effect started or the label was first drawn, whichever came
// later (a scene draws once before it starts), so the frame of the press allocates
// nothing, and the pressed label shows what a label made at that size shows.
TEST_F(ButtonPressEffectTest, TheFirstPressDrawsTheShrunkLabelWithoutAllocating) {
    // The two passes cover both orders: draw, start, draw and start, draw, draw. In each, the
    // label has been drawn at size 40 and the effect has started before counting begins.
    for (bool drawnBeforeStart : {true, false}) {
        SCOPED_TRACE(drawnBeforeStart ? "drawn before the scene starts" : "drawn after");
        engine().scene().destroyAll();
        FreshFonts fresh;
        build(false, !drawnBeforeStart);
        label->setText("Play again");
        NullRenderDevice device(1080, 1920);
        SceneRenderer renderer;
        renderer.drawFrame(engine().scene(), device);
        if (drawnBeforeStart) step();
        renderer.drawFrame(engine().scene(), device);
        ASSERT_FALSE(label->bitmap().empty());

        size_t allocated = 0;
        {
            // The count is read inside this scope and checked outside it, so the work of the
            // assertions is not counted.
            const test::AllocationCounter allocations;
            effect->downPress();
            renderer.drawFrame(engine().scene(), device);
            allocated = allocations.count();
        }
        EXPECT_EQ(allocated, 0u);
        ASSERT_EQ(label->fontSize(), 38);
        Bitmap made;
        // Made after the counted press, on the same fonts. Rasterising size 38 any earlier would
        // open that size and hide an allocation the press should not make.
        ASSERT_TRUE(fresh.fonts.rasterise("Play again", 38, false, label->horizontalAlign(), made));
        EXPECT_EQ(label->bitmap().width, made.width);
        EXPECT_EQ(label->bitmap().height, made.height);
        // Compared as a plain condition, so a mismatch does not print every byte of both pictures.
        EXPECT_TRUE(label->bitmap().rgba == made.rgba);

        // Back at rest it draws as it did, still without allocating.
        {
            const test::AllocationCounter allocations;
            effect->upPress();
            renderer.drawFrame(engine().scene(), device);
            allocated = allocations.count();
        }
        EXPECT_EQ(allocated, 0u);
        EXPECT_EQ(label->fontSize(), 40);
    }
}

TEST_F(ButtonPressEffectTest, AReleaseWithoutAPressDoesNothingAndASecondPressSinksNoFurther) {
    build(true);
    effect->upPress();
    EXPECT_EQ(labelAt(), Vector3(0.0f, 10.0f, 0.0f));
    EXPECT_EQ(label->fontSize(), 40);
    EXPECT_FALSE(effect->rollOnPress) << "a release that was not pressed does nothing";

    effect->downPress();
    effect->downPress();
    expectSunk();
    effect->upPress();
    expectAtRest();
}

// Taps in quick succession: each new finger comes onto the button while the last one's
// release still waits for the screen to be clear, and presses it once, not twice.
TEST_F(ButtonPressEffectTest, QuickTapsSinkOnceEachAndLeaveTheButtonAtRest) {
    build(true);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        touchDown(centreX, centreY, i);
        step();
        EXPECT_EQ(labelAt(), Vector3(0.0f, 6.0f, 0.0f));
        EXPECT_EQ(label->fontSize(), 38);
        EXPECT_EQ(iconAt(), Vector3(-120.0f, 1.0f, 0.0f));
        touchUp(centreX, centreY, i);
        step();
        EXPECT_EQ(labelAt(), Vector3(0.0f, 10.0f, 0.0f));
    }
    EXPECT_EQ(clicks, 3);
    step(2);
    EXPECT_FALSE(effect->pressed);
    EXPECT_FALSE(effect->rollOnPress);
    expectAtRest();
}

TEST_F(ButtonPressEffectTest, ResetDisplayBringsASunkLabelBackAndLeavesARestingOneAlone) {
    build(false);
    effect->downPress();
    effect->resetDisplay();
    EXPECT_EQ(labelAt(), Vector3(0.0f, 10.0f, 0.0f));
    EXPECT_EQ(label->fontSize(), 40);
    // The second reset must not add the step again, which would give size 42.
    effect->resetDisplay();
    EXPECT_EQ(label->fontSize(), 40);
}

TEST_F(ButtonPressEffectTest, AFingerHeldDownShowsThePressAndLiftingItClicksAndRests) {
    build(true);
    touchDown(centreX, centreY);
    step();
    EXPECT_TRUE(effect->pressed);
    EXPECT_EQ(labelAt(), Vector3(0.0f, 6.0f, 0.0f));
    step(5); // held: stays down
    EXPECT_TRUE(effect->pressed);
    touchUp(centreX, centreY);
    // This step delivers the click and restores the label. The release also leaves rollOnPress
    // set, and the next step clears it because no finger is down.
    step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(labelAt(), Vector3(0.0f, 10.0f, 0.0f));
    step();
    EXPECT_FALSE(effect->pressed);
    EXPECT_FALSE(effect->rollOnPress) << "no finger on the screen: at rest for good";
}

TEST_F(ButtonPressEffectTest, SlidingOffAndBackOnRepressesAndLiftingWhileOffLeavesItAtRest) {
    build(true);
    touchDown(centreX, centreY);
    step();
    touchMove(centreX, offButtonY);
    step();
    EXPECT_FALSE(effect->pressed);
    EXPECT_TRUE(effect->rollOnPress);
    EXPECT_EQ(labelAt(), Vector3(0.0f, 10.0f, 0.0f));
    step(3); // the finger is still down, off the button
    EXPECT_TRUE(effect->rollOnPress);

    touchMove(centreX, centreY);
    step();
    EXPECT_TRUE(effect->pressed) << "back on: pressed again";
    EXPECT_FALSE(effect->rollOnPress);
    EXPECT_EQ(labelAt(), Vector3(0.0f, 6.0f, 0.0f));
    EXPECT_EQ(iconAt(), Vector3(-120.0f, 1.0f, 0.0f));

    touchMove(centreX, offButtonY);
    step();
    touchUp(centreX, offButtonY);
    step();
    EXPECT_EQ(clicks, 0) << "released off the button";
    step();
    EXPECT_FALSE(effect->pressed);
    EXPECT_FALSE(effect->rollOnPress);
    expectAtRest();
}

// Three scenes, each with one back button that clicks "click".
class BackButtonTest : public ::testing::Test, public test::SceneFixture {
protected:
    BackButtonTest() : store_(SettingsStore::openInMemory()), profile_(*store_) {
        AudioDevice::setPlayObserver([this](const AudioClip& clip, float, bool) { heard.push_back(clip.name()); });
        for (const char* name : {"GameScene", "CatSelectScene", "ShopScene"}) {
            SceneManager::registerScene(name, [this] {
                SceneObject& back = SceneObject::create("Back Button");
                AudioSource& click = back.addComponent<AudioSource>();
                click.setClip(std::make_shared<AudioClip>("click", 1, std::vector<int16_t>(400)));
                back.addComponent<backButtonBehaviour>().profile = &profile_;
            });
        }
    }
    ~BackButtonTest() override {
        AudioDevice::setPlayObserver({});
    }

    // Opens `scene`, presses its back button and lets the frame end.
    std::string pressBackIn(const std::string& scene) {
        EXPECT_TRUE(engine().loadSceneNow(scene));
        // The button learns the name of its scene when it starts, so this step has to come before
        // the press.
        step();
        auto* back = engine().scene().find("Back Button")->getComponent<backButtonBehaviour>();
        EXPECT_EQ(back->sceneName, scene);
        back->backButtonPress();
        step();
        return engine().scene().name();
    }

    std::vector<std::string> heard;

    std::unique_ptr<SettingsStore> store_;
    PlayerProfileData profile_;
};

TEST_F(BackButtonTest, GoesFromTheShopToTheCatSelectionToTheMainSceneAndClicksEachTime) {
    profile_.setAudioState(true);
    EXPECT_EQ(pressBackIn("ShopScene"), "CatSelectScene");
    EXPECT_EQ(pressBackIn("CatSelectScene"), "GameScene");
    EXPECT_EQ(heard, (std::vector<std::string>{"click", "click"}));
}

TEST_F(BackButtonTest, InTheMainSceneItOnlyLogsAndClicks) {
    profile_.setAudioState(true);
    EXPECT_EQ(pressBackIn("GameScene"), "GameScene");
    EXPECT_TRUE(log().has(LogLevel::Info, "error going BACK from GameScene"));
    EXPECT_EQ(heard, std::vector<std::string>{"click"});
}

TEST_F(BackButtonTest, WithSoundOffItGoesBackSilently) {
    profile_.setAudioState(false);
    EXPECT_EQ(pressBackIn("ShopScene"), "CatSelectScene");
    EXPECT_TRUE(heard.empty());
}

} // namespace
} // namespace jp
