/*
 * Works out what a key holds after a change and folds two successive changes into one, so a run of
 * writes to a key stays a single entry. Where the pair allows it, then() keeps an addition,
 * maximum or default relative to the stored value; otherwise it falls back to the final value it
 * is given. Additions travel as a Shift, whose bounds remember where earlier sums stopped.
 */
#include "platform/store/SettingsChange.h"

#include <algorithm>

namespace jp {

namespace {

__extension__ using Wide = __int128;

// Far from overflowing the wide sum: a shift beyond 2^64 already pins every 64-bit value
// to one limit.
constexpr Wide amountLimit = Wide{1} << 66;

int64_t clampTo64(Wide value) { return static_cast<int64_t>(std::clamp<Wide>(value, INT64_MIN, INT64_MAX)); }

} // namespace

SettingsChange SettingsChange::set(SettingsValue value) { return {Kind::Set, std::move(value)}; }

SettingsChange SettingsChange::remove() { return {Kind::Remove, int64_t{0}}; }

SettingsChange SettingsChange::add(int64_t amount) {
    SettingsChange change(Kind::Add, int64_t{0});
    change.shift_.add(amount);
    return change;
}

SettingsChange SettingsChange::raise(int64_t value) { return {Kind::Raise, value}; }

SettingsChange SettingsChange::byDefault(SettingsValue value) { return {Kind::Default, std::move(value)}; }

void SettingsChange::Shift::add(int64_t amount) {
    delta = std::clamp<Wide>(delta + amount, -amountLimit, amountLimit);
    // The bounds move along with the value and stop at the limits as it would. After +10 and then
    // -10, delta is 0 but high is INT64_MAX - 10, which is just where INT64_MAX ends up step by
    // step.
    low = clampTo64(Wide{low} + amount);
    high = clampTo64(Wide{high} + amount);
}

SettingsChange::Shift SettingsChange::Shift::then(const Shift& next) const {
    Shift both;
    both.delta = std::clamp<Wide>(delta + next.delta, -amountLimit, amountLimit);
    // This shift's bounds are passed through `next` as if they were values.
    both.low = clampTo64(std::clamp<Wide>(low + next.delta, next.low, next.high));
    both.high = clampTo64(std::clamp<Wide>(high + next.delta, next.low, next.high));
    return both;
}

int64_t SettingsChange::Shift::applyTo(int64_t value) const {
    return clampTo64(std::clamp<Wide>(value + delta, low, high));
}

std::optional<SettingsValue> SettingsChange::applyTo(const std::optional<SettingsValue>& before) const {
    const int64_t* number = before ? std::get_if<int64_t>(&*before) : nullptr;
    switch (kind_) {
    case Kind::Set: return value_;
    case Kind::Remove: return std::nullopt;
    case Kind::Add: return shift_.applyTo(number ? *number : std::get<int64_t>(value_));
    case Kind::Raise: return number ? std::max(*number, std::get<int64_t>(value_)) : std::get<int64_t>(value_);
    case Kind::Default: return before ? before : value_;
    }
    return before;
}

SettingsChange SettingsChange::then(const SettingsChange& next, const std::optional<SettingsValue>& after) const {
    // Whatever the mix, writing what this copy now reads is its last write.
    const auto asSet = [&after] { return after ? set(*after) : remove(); };
    switch (next.kind_) {
    case Kind::Set:
    case Kind::Remove: return next;
    // Only a removal leaves the key missing; after any other kind the default has nothing to do.
    case Kind::Default: return kind_ == Kind::Remove ? asSet() : *this;
    case Kind::Add:
        if (kind_ == Kind::Add || (kind_ == Kind::Default && std::holds_alternative<int64_t>(value_))) {
            // A default before an addition is where a missing key starts.
            SettingsChange merged(Kind::Add, value_);
            // Default 5 and then add 3 gives 8 for a missing key, but 23 where the file holds 20.
            merged.shift_ = kind_ == Kind::Add ? shift_.then(next.shift_) : next.shift_;
            return merged;
        }
        return asSet();
    case Kind::Raise:
        if (kind_ == Kind::Raise) return raise(std::max(std::get<int64_t>(value_), std::get<int64_t>(next.value_)));
        return asSet();
    }
    return asSet();
}

} // namespace jp
