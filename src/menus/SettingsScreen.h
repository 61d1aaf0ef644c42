#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"
#include "menus/ButtonFocus.h"

namespace jp {

class PlayerProfileData;
class AboutScreen;
class Button;
class DeleteProfile;
class Image;
class MusicManager;
class SceneObject;
class Sprite;
class Text;
class Translations;
class soundButton;

// The title's settings: sound on or off, the music and effects levels, fullscreen (the
// same switch as F11), reduced motion, the language, and "Reset progress" behind a confirmation that
// says what goes; About opens the AboutScreen. Every control stores its value at once. The reset wipes the profile
// (DeleteProfile) but puts the settings back (PlayerProfileData::settingsKeys), then
// opens the main scene afresh, which writes the first-launch values again.
// While open it takes the keys: the arrows (d-pad) move the focus, Enter or the pad's
// south button press, Esc or the pad's east button close (or cancel the confirmation).
class SettingsScreen : public Behaviour {
public:
    PlayerProfileData* profile = nullptr; // scene data: the player's profile
    // A level button moves the level by this many per cent.
    static constexpr int32_t volumeStep = 10;

    // Scene data: the overlay (hidden while closed) and the confirmation on it.
    Ref<SceneObject> screen;
    Ref<SceneObject> confirmation;
    Ref<MusicManager> musicManager;
    Ref<soundButton> soundSwitch;
    Ref<DeleteProfile> profileWiper;
    Translations* translations = nullptr; // the language switched here
    // Opened from here (About), made with its button by the first open() through
    // makeAbout; while it is up the keys are its own.
    Ref<AboutScreen> about;
    // Where the focus comes back to when the question is cancelled.
    Ref<Button> resetButton;
    // What the controls show.
    Ref<Text> musicLevel;
    Ref<Image> musicBar;
    Ref<Text> effectsLevel;
    Ref<Image> effectsBar;
    Ref<Text> fullscreenState;
    Ref<Text> reducedMotionState;
    // The language button's label, made with it by the first open() through
    // makeLanguage.
    Ref<Text> languageState;
    // Make the language button and the About button with its screen; set by the scene's
    // builder, which owns the layout.
    std::function<void(SettingsScreen&)> makeLanguage;
    std::function<void(SettingsScreen&)> makeAbout;
    // The two switches' faces, and the pictures they show when on and off.
    Ref<Image> fullscreenFace;
    Ref<Image> reducedMotionFace;
    std::shared_ptr<Sprite> switchOn;
    std::shared_ptr<Sprite> switchOff;
    // The settings' buttons top to bottom (the focus starts on the first); the
    // confirmation's, "keep my progress" first.
    ButtonFocus focus;
    ButtonFocus confirmationFocus;
    // Runs after reduced motion was switched, with its new state (the screens' clips
    // follow it); may be empty.
    std::function<void(bool)> reducedMotionChanged;
    // Runs after the sound switch, so that the other sound buttons show the same state;
    // may be empty.
    std::function<void()> soundSwitched;

    void update() override;

    // Whether the settings answer the keys in this frame: open, or closed by a key in it
    // (so that the same key does not reach the title's buttons too).
    bool holdsKeys() const;
    bool isOpen() const;

    // Button actions.
    void open();
    void close();
    void toggleSound();
    void changeMusic(int32_t step);
    void changeEffects(int32_t step);
    void toggleFullscreen();
    void toggleReducedMotion();
    // Speaks the next of Translations::languages (after the last, the first); every
    // text of the game follows at its next draw.
    void nextLanguage();
    void askReset();
    void cancelReset();
    void resetProgress();
    void openAbout();

private:
    bool confirming() const;
    // Shows every stored value.
    void refresh();

    uint64_t closedInFrame_ = 0;
};

} // namespace jp
