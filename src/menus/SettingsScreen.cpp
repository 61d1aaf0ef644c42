/*
 * Runs the settings overlay and its reset question. The button actions write to the profile, the
 * window or the translations; a changed level, fullscreen, reduced motion or language is then
 * shown by refresh(), which reads the values back from those owners, so no copy of them is kept
 * here. update() sends the keys to the question or to the settings, going by which scene object is
 * active. open() comes first: it makes the language and About buttons if needed, hides a leftover
 * question and sets the focus.
 */
#include "menus/SettingsScreen.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "audio/MusicManager.h"
#include "audio/soundButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/input/Input.h"
#include "platform/base/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Text.h"
#include "platform/scene/Time.h"
#include "platform/drawing/WindowMode.h"
#include "profile/DeleteProfile.h"
#include "profile/PlayerProfileData.h"
#include "profile/WindowProfile.h"
#include "menus/AboutScreen.h"
#include "platform/content/Translations.h"

namespace jp {

namespace {

using P = PlayerProfileData;

// Text and picture are set independently, so a switch wired with only one of them still shows that
// one.
void showSwitch(const Ref<Text>& state, const Ref<Image>& face, bool on, const std::shared_ptr<Sprite>& onPicture,
                const std::shared_ptr<Sprite>& offPicture) {
    if (Text* t = state.get()) t->setSourceText(on ? "On" : "Off");
    if (Image* f = face.get()) f->setSprite(on ? onPicture : offPicture);
}

void showLevel(const Ref<Text>& text, const Ref<Image>& bar, int32_t percent) {
    if (Text* t = text.get()) t->setText(std::to_string(percent) + "%");
    // Both sides are cast because a whole-number division would give 0 for a level below full.
    if (Image* b = bar.get()) b->setFillAmount(static_cast<float>(percent) / static_cast<float>(P::fullVolume));
}

} // namespace

bool SettingsScreen::isOpen() const { return screen && screen->activeSelf(); }

bool SettingsScreen::confirming() const { return confirmation && confirmation->activeSelf(); }

// Closed in frame 500, this stays true for the rest of 500 and turns false in 501.
bool SettingsScreen::holdsKeys() const { return isOpen() || closedInFrame_ == Time::frameCount(); }

void SettingsScreen::openAbout() {
    if (AboutScreen* shown = about.get()) shown->open();
}

void SettingsScreen::update() {
    // No key is read while About holds them; otherwise one Esc could close About and the settings
    // behind it.
    if (!isOpen() || (about && about->holdsKeys())) return;
    const bool enter = Input::getKeyDown(Key::Return) || Input::getKeyDown(Key::PadSouth);
    const bool back = Input::getKeyDown(Key::Escape) || Input::getKeyDown(Key::PadEast);
    ButtonFocus& shown = confirming() ? confirmationFocus : focus;
    if (back) {
        if (confirming()) {
            cancelReset();
        } else {
            close();
        }
        // Back wins over Enter pressed in the same frame: the focused button is not pressed on a
        // screen that has just gone.
        return;
    }
    // The focus moves before the press, so an arrow and Enter in one frame press the newly focused
    // button.
    shown.navigate();
    if (enter) shown.pressFocused();
}

void SettingsScreen::open() {
    if (!screen || isOpen()) return;
    // An empty languageState is the only sign that the button is not made yet, so a maker that
    // leaves it empty runs again at the next open(). Both makers run before refresh(), which fills
    // the new label.
    if (!languageState && makeLanguage) makeLanguage(*this);
    if (!about && makeAbout) makeAbout(*this);
    screen->setActive(true);
    // close() deactivates only the overlay. A question still up at that moment would otherwise
    // return with it, and confirming() would send the keys there.
    if (confirmation) confirmation->setActive(false);
    refresh();
    focus.reset(true);
}

void SettingsScreen::close() {
    if (!isOpen()) return;
    focus.hide();
    confirmationFocus.hide();
    screen->setActive(false);
    // holdsKeys() compares against this. The early return above keeps a call on a closed screen
    // from renewing it.
    closedInFrame_ = Time::frameCount();
}

void SettingsScreen::toggleSound() {
    // The switch first, so that the music follows the state it has just stored.
    if (soundSwitch) soundSwitch->toggleAudioState();
    if (musicManager) musicManager->audioToggleButtonResponse();
    // Runs last, so that a listener sees the switch and the music already changed.
    if (soundSwitched) soundSwitched();
}

// A negative step lowers the level: -10 at 50 asks for 40. The sum is passed on without limits
// here, and refresh() shows the level the profile then reports.
void SettingsScreen::changeMusic(int32_t step) {
    profile->setMusicVolume(profile->getMusicVolume() + step);
    // What plays now follows at once.
    if (musicManager) musicManager->applyMusicLevel();
    refresh();
}

void SettingsScreen::changeEffects(int32_t step) {
    profile->setEffectsVolume(profile->getEffectsVolume() + step);
    refresh();
}

void SettingsScreen::toggleFullscreen() {
    WindowMode& window = WindowMode::current();
    // Flips what the window is now, not the stored value, which may differ if fullscreen was
    // switched elsewhere.
    window.setFullscreen(!window.fullscreen());
    // What the window became: a driver may refuse the switch.
    WindowProfile::storeFullscreen(profile->store(), window.fullscreen());
    refresh();
}

void SettingsScreen::toggleReducedMotion() {
    const bool reduced = !profile->getReducedMotion();
    profile->setReducedMotion(reduced);
    if (reducedMotionChanged) reducedMotionChanged(reduced);
    refresh();
}

void SettingsScreen::nextLanguage() {
    const auto& languages = Translations::languages;
    size_t at = 0;
    while (at < languages.size() && languages[at].code != translations->language()) ++at;
    // The remainder wraps the list: with three languages, index 2 leads to (2 + 1) % 3 = 0.
    const std::string_view next = languages[(at + 1) % languages.size()].code;
    translations->setLanguage(next);
    profile->setLanguage(next);
    // The title under the settings reads the new language at once, as the settings do.
    Text::followLanguage(sceneObject().scene());
    refresh();
}

void SettingsScreen::askReset() {
    if (!confirmation) return;
    focus.hide();
    confirmation->setActive(true);
    // The safe answer first: Enter pressed in haste keeps everything.
    confirmationFocus.reset(true);
}

void SettingsScreen::cancelReset() {
    if (!confirming()) return;
    confirmationFocus.hide();
    confirmation->setActive(false);
    if (resetButton) {
        focus.focusOn(*resetButton, true);
    } else {
        focus.reset(true);
    }
}

// The order matters: copy the settings, wipe, write them back, save, and only then load the scene
// that reads the store.
void SettingsScreen::resetProgress() {
    if (!profileWiper) {
        Log::error("Reset progress: nothing is wired to wipe the profile; nothing was reset");
        return;
    }
    SettingsStore& store = profile->store();
    // The settings are the player's, not progress: they outlive the wipe.
    std::vector<std::pair<std::string_view, int64_t>> kept;
    // Only keys that exist are copied, so a setting never stored stays absent after the wipe.
    // Values travel as whole numbers; a key added to settingsKeys() must hold one to survive.
    for (const std::string_view key : P::settingsKeys()) {
        if (store.hasKey(key)) kept.emplace_back(key, store.getInt(key));
    }
    profileWiper->DeleteAllProfileData();
    for (const auto& [key, value] : kept) store.setInt(key, value);
    store.save();
    Log::info("Progress reset: totals, cats, high score and tutorial wiped; the settings kept");
    // A fresh start of the main scene writes the first-launch values and shows them.
    SceneManager::loadScene("GameScene");
}

void SettingsScreen::refresh() {
    if (soundSwitch) soundSwitch->setImage();
    showLevel(musicLevel, musicBar, profile->getMusicVolume());
    showLevel(effectsLevel, effectsBar, profile->getEffectsVolume());
    showSwitch(fullscreenState, fullscreenFace, WindowMode::current().fullscreen(), switchOn, switchOff);
    showSwitch(reducedMotionState, reducedMotionFace, profile->getReducedMotion(), switchOn, switchOff);
    // Each language by its own name, which no table translates.
    for (const Translations::Language& language : Translations::languages) {
        // The label changes only on a matching code; with no match it keeps its former text.
        if (Text* t = languageState.get(); t && language.code == translations->language()) t->setText(language.name);
    }
}

} // namespace jp
