#include "audio/playCatSelectAmbience.h"

#include "audio/AudioGate.h"
#include "platform/Log.h"
#include "platform/AudioSource.h"
#include "platform/SceneObject.h"

namespace jp {

void playCatSelectAmbience::start() {
    if (!AudioGate::soundOn()) return;
    AudioSource* source = sceneObject().getComponent<AudioSource>();
    if (!source) {
        Log::warning("playCatSelectAmbience: no AudioSource on \"" + sceneObject().name() + "\"");
        return;
    }
    source->play();
}

} // namespace jp
