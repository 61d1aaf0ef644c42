#pragma once

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "DecodingDevice.h"
#include "app/ScriptedInput.h"
#include "platform/engine/Engine.h"
#include "platform/drawing/SceneRenderer.h"
#include "platform/store/SettingsStore.h"
#include "platform/base/Vector2.h"
#include "platform/sdl/SdlFontRasteriser.h"
#include "profile/PlayerProfileData.h"

namespace jp {

// A player's round trip through the scenes, on the real scenes and content with a fresh
// in-memory profile: on the title Cats; in the cat selection Next (to the first locked
// cat), its gem price (too dear for a new player) and the popover's way to the shop;
// in the shop Back; in the cat selection Back, which lands on the title again. Every
// press is a click on a button by name, played in through the replay's input, the
// frame after the button can first be pressed; every frame is stepped and drawn.
//
// A switch's cost is the frame in which the old scene goes and the new one is built,
// plus the new scene's first frame (its starts), both drawn: what stands between the
// press and the new scene on the screen, in CPU time of the thread. The frames are drawn
// to a DecodingDevice, so every picture a scene shows is decoded, as in a window.
class SceneRoundTrip {
public:
    enum Switch { TitleToCatSelect, CatSelectToShop, ShopToCatSelect, CatSelectToTitle, switchKinds };
    static constexpr std::array<const char*, switchKinds> switchNames{"title_catselect", "catselect_shop",
                                                                     "shop_catselect", "catselect_title"};

    // Room for the costs of `trips` round trips, so that the records of a long run do not
    // show as the game's memory.
    explicit SceneRoundTrip(int trips);
    ~SceneRoundTrip();
    SceneRoundTrip(const SceneRoundTrip&) = delete;
    SceneRoundTrip& operator=(const SceneRoundTrip&) = delete;

    // One round trip from the title back to it. False, with the reason in failure(), when
    // a button never became pressable or a click did not lead to the scene it should.
    bool run();

    // Each switch's cost, in the order they ran, by kind.
    const std::vector<std::chrono::nanoseconds>& costs(Switch kind) const { return costs_[kind]; }
    const std::string& failure() const { return failure_; }
    Engine& engine() { return *engine_; }

private:
    // Steps and draws frames until `button` can be pressed, then clicks it: true once the
    // click has been let go.
    bool click(const std::string& button);
    // Clicks `button`, which must take the game to `scene`, and counts the switch.
    bool switchTo(const std::string& button, const char* scene, Switch kind);
    // One frame: the scripted input, the step, the draw; its CPU time.
    std::chrono::nanoseconds frame();
    // True when `button` is shown, can be pressed and is the topmost at its centre.
    bool pressable(const std::string& button, Vector2& centre);

    SdlFontRasteriser fonts_;
    std::unique_ptr<SettingsStore> profile_;
    PlayerProfileData player_;
    std::unique_ptr<Engine> engine_;
    DecodingDevice device_;
    SceneRenderer renderer_;
    ScriptedInput input_;
    std::array<std::vector<std::chrono::nanoseconds>, switchKinds> costs_;
    std::string failure_;
};

} // namespace jp
