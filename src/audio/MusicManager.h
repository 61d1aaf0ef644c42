#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"

namespace jp {

class PlayerProfileData;
class AudioSource;

// The main scene's music: an intro that hands over to a menu loop running silently
// under it, and a game-over sting with its own loop. Starting music is gated on the
// profile's audio state being exactly 1; stopping and volume changes never are.
class MusicManager : public Behaviour {
public:
    PlayerProfileData* profile = nullptr; // scene data: the player's profile
    // Scene data: the four sources (their clips, loops and volumes are set by the scene).
    Ref<AudioSource> introMusic;
    Ref<AudioSource> mainMenuLoop;
    Ref<AudioSource> gameOverLoop;
    Ref<AudioSource> gameOverSting;
    // Whether the menu loop has been made audible since the last startMusic.
    bool mainMenuLoopStarted = false;

    // Gated: restarts the intro and the menu loop at volume 0 under it.
    void startMusic();
    // Stops intro, menu loop, game-over loop and sting, in that order.
    void stopMusic();
    // Gated: sting and game-over loop audible, menu loop restarted silently beneath.
    void startGameOverMusic();
    // Instant switch: game-over loop silent, menu loop audible; both keep running.
    void fromGameOverToMenu();
    // Gives all four sources the player's music level (AudioLevels::music): at each
    // start of music, and when the settings change the level while music plays.
    void applyMusicLevel();
    // Follows the stored audio state: music on when it is 1, else stopped. Bind it after
    // soundButton::toggleAudioState so it sees the new state.
    void audioToggleButtonResponse();

    // Makes the menu loop audible once the intro has ended, whatever the audio state.
    void fixedUpdate() override;
};

} // namespace jp
