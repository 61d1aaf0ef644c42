/*
 * Starts the AudioSource on its own object at the music level, and only logs a warning when the
 * object has none.
 */
#include "audio/playCatSelectAmbience.h"

#include "audio/AudioGate.h"
#include "audio/AudioLevels.h"
#include "platform/base/Log.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneObject.h"

namespace jp {

void playCatSelectAmbience::start() {
    if (!AudioGate::soundOn(*profile)) return;
    AudioSource* source = sceneObject().getComponent<AudioSource>();
    if (!source) {
        Log::warning("playCatSelectAmbience: no AudioSource on \"" + sceneObject().name() + "\"");
        return;
    }
    // The ambience is the scene's music.
    source->setGain(AudioLevels::music(*profile));
    // Played after the gain is set, so the ambience does not start at the source's earlier level.
    source->play();
}

} // namespace jp
