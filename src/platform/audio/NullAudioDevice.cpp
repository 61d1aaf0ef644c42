#include "platform/audio/NullAudioDevice.h"

namespace jp {

VoiceId NullAudioDevice::startVoice(std::shared_ptr<const AudioClip>, float, bool) {
    if (++lastVoice_ == 0) lastVoice_ = 1; // 0 names no voice
    return VoiceId{lastVoice_};
}

} // namespace jp
