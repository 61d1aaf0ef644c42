/*
 * Builds the objects that make the main scene's music and effects and hands references to their
 * players back to the caller. Music gets one object with a child source for each of its four
 * parts, while the one-shot and round-robin players each share an object with the source they play
 * through. The players keep the profile's address, so the profile must outlive them.
 */
#include "scenes/GameSceneBuilder.h"

#include <initializer_list>

#include "audio/MusicManager.h"
#include "audio/oneshotAudio.h"
#include "audio/roundRobinAudio.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneObject.h"
#include "scenes/SceneWidgets.h"

namespace jp {

namespace {

// Every sound effect the main scene asks for by name.
constexpr const char* sceneEffects[] = {
    "qz_sfx_title_play_press",  "qz_sfx_cats_selectDOG",   "qz_sfx_title_catselect_press",
    "qz_sfx_title_uiLoad_fast", "qz_sfx_game_gameoverCAT", "qz_sfx_game_gameoverDOG",
    "qz_sfx_game_openJaws",     "qz_sfx_game_shieldBurst", "qz_sfx_game_coin_gem",
    "qz_sfx_game_coin_slow",    "qz_sfx_game_coin_speed",  "qz_sfx_game_coin_shield",
    "qz_sfx_game_coin_magnet",  "qz_sfx_game_coin_freeze", "qz_sfx_game_coin_warp",
    "qz_sfx_game_magnetOff",    "qz_sfx_game_warpOff",     "qz_sfx_cats_padlock",
    "qz_sfx_game_countdownTick", "qz_sfx_game_newBest",
};

// The source gets an object of its own below `parent`, so a music part can be looped and faded
// without touching the others.
AudioSource& source(SceneObject& parent, const char* name, const char* clipPath, bool loop, float volume) {
    SceneObject& object = SceneObject::create(name, &parent);
    AudioSource& audio = object.addComponent<AudioSource>();
    audio.setClip(SceneWidgets::clip(clipPath));
    audio.setLoop(loop);
    audio.setVolume(volume);
    return audio;
}

// The player and its source sit on one new object. Both callers get the full effect list, so
// either player can be asked for any of those names.
oneshotAudio& oneShots(PlayerProfileData& profile, const char* name, float volume) {
    SceneObject& object = SceneObject::create(name);
    oneshotAudio& player = object.addComponent<oneshotAudio>();
    player.profile = &profile;
    player.oneshotAudioSource = object.addComponent<AudioSource>();
    player.oneshotAudioSource->setVolume(volume);
    for (const char* effect : sceneEffects) {
        // A clip that comes back null is left out, so a position in oneshotClips need not match
        // the one in sceneEffects.
        if (auto clip = SceneWidgets::clip(std::string("sound/sfx/") + effect)) player.oneshotClips.push_back(clip);
    }
    return player;
}

roundRobinAudio& roundRobin(PlayerProfileData& profile, const char* name, std::initializer_list<const char*> clips, float volume) {
    SceneObject& object = SceneObject::create(name);
    roundRobinAudio& player = object.addComponent<roundRobinAudio>();
    player.profile = &profile;
    player.targetSource = object.addComponent<AudioSource>();
    player.targetSource->setVolume(volume);
    for (const char* path : clips) {
        // Clips keep the order of the list and missing ones are skipped. Which clip ends up last
        // matters, because playRandAudio passes over it.
        if (auto clip = SceneWidgets::clip(path)) player.clips.push_back(clip);
    }
    return player;
}

} // namespace

GameSceneBuilder::Sounds GameSceneBuilder::sounds(PlayerProfileData& profile) {
    SceneObject& musicObject = SceneObject::create("Music");
    MusicManager& music = musicObject.addComponent<MusicManager>();
    music.profile = &profile;
    music.introMusic = source(musicObject, "Intro", "sound/music/intro", false, 0.7f);
    // The hand-overs between the loops fade them to full volume, so a loop is heard at
    // its clip's own level: the clips are made as loud as the title's intro is heard.
    music.mainMenuLoop = source(musicObject, "Menu Loop", "sound/music/menu_loop", true, 1.0f);
    // The sting plays once and the loop repeats, hence two sources: they can overlap during a
    // hand-over.
    music.gameOverSting = source(musicObject, "Game Over Sting", "sound/music/gameover_sting", false, 0.8f);
    music.gameOverLoop = source(musicObject, "Game Over Loop", "sound/music/gameover_loop", true, 1.0f);

    oneshotAudio& effects = oneShots(profile, "Sound Effects", 0.9f);
    oneshotAudio& powerCoins = oneShots(profile, "Power Coin Sounds", 0.9f);
    // playRandAudio never picks the last clip of its list, so each list carries one
    // clip beyond those meant to be heard.
    roundRobinAudio& taps = roundRobin(
        profile, "Tap Sounds", {"sound/sfx/tap_1", "sound/sfx/tap_2", "sound/sfx/tap_3", "sound/sfx/tap_4"}, 0.8f);
    // Of these three clips the first two are heard.
    roundRobinAudio& coins =
        roundRobin(profile, "Coin Sounds", {"sound/sfx/coin_1", "sound/sfx/coin_2", "sound/sfx/coin_3"}, 0.7f);
    // The order must follow the fields of Sounds: effects and powerCoins share a type, as do taps
    // and coins, so a swap would still compile.
    return {music, effects, powerCoins, taps, coins};
}

} // namespace jp
