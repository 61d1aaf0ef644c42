#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace jp {

using SettingsValue = std::variant<int64_t, std::string>;

// One key's change waiting in a SettingsStore for the next save, kept as what this copy
// of the game meant: a value to write, a removal, an amount to add, a score to beat or a
// first-launch default. A save applies it to whatever the file holds by then, so that
// another copy's saves in between are built on instead of overwritten.
class SettingsChange {
public:
    static SettingsChange set(SettingsValue value);
    static SettingsChange remove();
    // Added to the stored integer, stopping at the 64-bit limits; a missing key starts
    // from 0.
    static SettingsChange add(int64_t amount);
    // The larger of the stored integer and `value`.
    static SettingsChange raise(int64_t value);
    // `value` only where the key is missing.
    static SettingsChange byDefault(SettingsValue value);

    // The value after this change, given the one before it (nullopt: missing). A stored
    // value of the other type counts as missing for an addition or a maximum. nullopt:
    // the key is removed.
    std::optional<SettingsValue> applyTo(const std::optional<SettingsValue>& before) const;
    // This change followed by `next`, as one change; `after` is what applying both gives.
    SettingsChange then(const SettingsChange& next, const std::optional<SettingsValue>& after) const;

private:
    enum class Kind { Set, Remove, Add, Raise, Default };

    // x -> min(max(x + delta, low), high), each sum stopping at the 64-bit limits: any
    // run of additions that each stop there is one of these.
    // Wide enough for the sum of any run of 64-bit amounts (see amountLimit).
    __extension__ using Wide = __int128;

    struct Shift {
        Wide delta = 0;
        int64_t low = INT64_MIN;
        int64_t high = INT64_MAX;
        void add(int64_t amount);
        // This shift, then `next`.
        Shift then(const Shift& next) const;
        int64_t applyTo(int64_t value) const;
    };

    SettingsChange(Kind kind, SettingsValue value) : kind_(kind), value_(std::move(value)) {}

    Kind kind_;
    // Set, Raise and Default: the value; Add: where a missing key starts.
    SettingsValue value_;
    Shift shift_;
};

} // namespace jp
