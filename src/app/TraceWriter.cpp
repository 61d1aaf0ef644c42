/*
 * Turns the game's state after each frame into one line of JSON and writes it through a large file
 * buffer. writeFrame() finds the fuel gauge, has appendLine() build the text in a reused string
 * and hands it to the stream. Overloads of appendValue() choose the JSON form from a value's type.
 * Write errors are not reported per frame: close() collects them, so its result tells whether the
 * trace is whole.
 */
#include "app/TraceWriter.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/base/Log.h"
#include "platform/base/NumberText.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/store/SettingsStore.h"
#include "player/FuelMeter.h"
#include "profile/PlayerProfileData.h"
#include "state/GameState.h"

namespace jp {

namespace {

constexpr size_t fileBufferBytes = 256 * 1024;
constexpr size_t lineBytes = 512;

// Every key after the first.
void appendKey(const char* key, std::string& out) {
    out += ",\"";
    out += key;
    out += "\":";
}

void appendValue(bool value, std::string& out) { out += value ? "true" : "false"; }

void appendValue(int64_t value, std::string& out) {
    // The longest int64_t, the minimum, takes 20 characters with its sign, so 24 hold every value.
    std::array<char, 24> buffer{};
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (error == std::errc()) out.append(buffer.data(), end);
}

// Without this overload an int would convert equally well to bool, int64_t or float, and the call
// would be ambiguous.
void appendValue(int value, std::string& out) { appendValue(static_cast<int64_t>(value), out); }

// The shortest text that reads back as the same float, so equal runs give equal bytes.
void appendValue(float value, std::string& out) {
    if (!std::isfinite(value)) {
        out += "null"; // JSON has no infinities
        return;
    }
    NumberText::append(value, out);
}

// Scene names are plain words; anything JSON would have to escape is left out.
void appendValue(std::string_view text, std::string& out) {
    out += '"';
    for (const char c : text) {
        // The cast keeps bytes from 0x80 up, as in UTF-8 text: where char is signed, 0xC3 is -61
        // and would be dropped as a control byte.
        if (c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20) out += c;
    }
    out += '"';
}

// Read straight from the store (in memory, no disk): a missing total is 0, unlogged.
int64_t total(const SettingsStore* profile, std::string_view key) {
    return profile ? profile->getInt(key, 0) : 0;
}

// T selects the appendValue() overload. Pass text as a string_view: a plain char pointer would
// convert to bool and come out as true.
template <class T>
void appendField(const char* key, T value, std::string& out) {
    appendKey(key, out);
    appendValue(value, out);
}

} // namespace

TraceWriter::TraceWriter() { line_.reserve(lineBytes); }

TraceWriter::~TraceWriter() { close(); }

bool TraceWriter::open(const std::filesystem::path& path) {
    close();
    path_ = path;
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        // Saved at once, since building the message may change errno.
        const int reason = errno;
        Log::error("Cannot write the trace '" + path.string() + "': " + std::strerror(reason));
        return false;
    }
    // Must precede any other operation on the stream. Lines gather here, so the file on disk can
    // lag behind the game until close().
    std::setvbuf(file_, nullptr, _IOFBF, fileBufferBytes);
    return true;
}

void TraceWriter::appendLine(const GameState& state, const float* fuelLeft, std::string_view sceneName,
                             const SettingsStore* profile, std::string& out) {
    // The first key is written by hand because appendKey() starts with a comma.
    out += "{\"gameOn\":";
    appendValue(state.gameOn, out);
    appendField("score", state.score, out);
    appendField("gameLevel", state.gameLevel, out);
    appendField("playerPositionY", state.playerPositionY, out);
    appendField("movingDown", state.movingDown, out);
    appendField("topCollider", state.topCollider, out);
    appendField("bottomCollider", state.bottomCollider, out);
    appendField("topColliderTarget", state.topColliderTarget, out);
    appendField("bottomColliderTarget", state.bottomColliderTarget, out);
    appendField("gameXSpeed", state.gameXSpeed, out);
    appendField("gameSpeedModifier", state.gameSpeedModifier, out);
    appendField("ySpeedIncrement", state.ySpeedIncrement, out);
    appendField("shieldStrength", state.shieldStrength, out);
    appendField("coinsCollected", state.coinsCollected, out);
    appendField("gemsCollected", state.gemsCollected, out);
    appendKey("fuelLeft", out);
    if (fuelLeft) {
        appendValue(*fuelLeft, out);
    } else {
        out += "null";
    }
    appendField("scene", sceneName, out);
    appendField("totalCoins", total(profile, PlayerProfileData::totalCoinsKey), out);
    appendField("totalGems", total(profile, PlayerProfileData::totalGemsKey), out);
    appendField("totalInf", total(profile, PlayerProfileData::totalInfKey), out);
    out += '}';
}

void TraceWriter::writeFrame(Scene& scene, const SettingsStore* profile) {
    if (!file_) return;
    // Searches again for another scene, or when a gauge found earlier has gone and its Ref reads
    // null. A scene searched without success is not searched again each frame.
    if (&scene != searched_ || (found_ && !fuelMeter_)) {
        // A gauge that was hidden still has a level, so inactive ones count too.
        const auto gauges = scene.findComponents<FuelMeter>(true);
        fuelMeter_.reset(gauges.empty() ? nullptr : gauges.front());
        found_ = !gauges.empty();
        searched_ = &scene;
    }
    const FuelMeter* gauge = fuelMeter_.get();
    // Clearing keeps the string's capacity, so later lines reuse its memory.
    line_.clear();
    appendLine(scene.engine().owned<GameState>(), gauge ? &gauge->fuelLeft : nullptr, scene.name(), profile, line_);
    line_ += '\n';
    // A short write sets the stream's error flag, which close() checks.
    std::fwrite(line_.data(), 1, line_.size(), file_);
}

bool TraceWriter::close() {
    // Nothing open counts as success, so the destructor may call this again after an explicit
    // close.
    if (!file_) return true;
    // The flush reports only what was still buffered; ferror() also remembers failures of earlier
    // writes.
    const bool written = std::fflush(file_) == 0 && !std::ferror(file_);
    // Runs even after a failed flush, so the handle is released either way.
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!written || !closed) {
        Log::error("The trace '" + path_.string() + "' could not be written completely");
        return false;
    }
    return true;
}

} // namespace jp
