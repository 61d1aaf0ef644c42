#include "audio/MusicManager.h"

#include "audio/AudioGate.h"
#include "audio/AudioLevels.h"
#include "platform/base/Assert.h"
#include "platform/audio/AudioSource.h"

namespace jp {

namespace {

AudioSource& source(const Ref<AudioSource>& ref) {
    JP_ASSERT(ref, "MusicManager: a music source is not set (or was destroyed); wire all four in the scene");
    return *ref;
}

} // namespace

void MusicManager::startMusic() {
    if (!AudioGate::soundOn(*profile)) return;
    mainMenuLoopStarted = false;
    applyMusicLevel();
    source(introMusic).play();
    AudioSource& loop = source(mainMenuLoop);
    loop.play();
    // The loop runs silently under the intro so that it is in step once it is heard.
    loop.setVolume(0.0f);
}

void MusicManager::stopMusic() {
    source(introMusic).stop();
    source(mainMenuLoop).stop();
    source(gameOverLoop).stop();
    source(gameOverSting).stop();
}

void MusicManager::startGameOverMusic() {
    if (!AudioGate::soundOn(*profile)) return;
    applyMusicLevel();
    source(gameOverSting).play();
    source(gameOverLoop).play();
    source(mainMenuLoop).play();
    source(gameOverLoop).setVolume(1.0f);
    source(mainMenuLoop).setVolume(0.0f);
}

void MusicManager::fromGameOverToMenu() {
    source(gameOverLoop).setVolume(0.0f);
    source(mainMenuLoop).setVolume(1.0f);
}

void MusicManager::applyMusicLevel() {
    // A gain, not the volume: the volumes are the hand-over's fades between the loops.
    const float level = AudioLevels::music(*profile);
    for (const Ref<AudioSource>* ref : {&introMusic, &mainMenuLoop, &gameOverLoop, &gameOverSting}) {
        source(*ref).setGain(level);
    }
}

void MusicManager::audioToggleButtonResponse() {
    if (AudioGate::soundOn(*profile)) {
        startMusic();
    } else {
        stopMusic();
    }
}

void MusicManager::fixedUpdate() {
    // Relies on the intro ending by itself: a looping intro would never hand over.
    if (!source(introMusic).isPlaying() && !mainMenuLoopStarted) {
        source(mainMenuLoop).setVolume(1.0f);
        mainMenuLoopStarted = true;
    }
}

} // namespace jp
