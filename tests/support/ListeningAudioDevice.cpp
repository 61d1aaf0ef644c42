/*
 * Mixes the sound due for each stretch of test time and keeps the running sum of squares from
 * which the level is taken.
 */
#include "support/ListeningAudioDevice.h"

#include <cmath>
#include <limits>

#include "platform/audio/AudioClip.h"

namespace jp::test {

ListeningAudioDevice::ListeningAudioDevice() { AudioDevice::setCurrent(this); }

void ListeningAudioDevice::listen(float seconds) {
    const auto frames = static_cast<size_t>(std::lround(seconds * AudioClip::sampleRate));
    piece_.assign(frames * AudioClip::outputChannels, 0.0f);
    mixer_.mix(piece_.data(), frames);
    for (float s : piece_) sumOfSquares_ += static_cast<double>(s) * s;
    samples_ += piece_.size();
}

double ListeningAudioDevice::takeRmsDb() {
    const double meanSquare = samples_ ? sumOfSquares_ / static_cast<double>(samples_) : 0.0;
    sumOfSquares_ = 0.0;
    samples_ = 0;
    // Returned before the logarithm is reached. A mean square of 0.25 gives about -6 dB.
    if (meanSquare <= 0.0) return -std::numeric_limits<double>::infinity();
    return 10.0 * std::log10(meanSquare);
}

} // namespace jp::test
