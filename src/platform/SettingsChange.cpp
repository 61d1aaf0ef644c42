/*
 * Describes a change to one setting so that it can be applied later to a value not known yet, and
 * joins two changes made in a row into one. applyTo() turns the value before into the value after;
 * then() keeps additions and maxima relative where the pair allows it and otherwise falls back to
 * writing the value now read.
 */
#include "platform/SettingsChange.h"

#include <algorithm>

namespace jp {

namespace {

// Far beyond any total, and far from overflowing: a shift this large already pins every
// 32-bit value to one limit.
constexpr int64_t amountLimit = int64_t{1} << 40;

int64_t clampTo32(int64_t value) { return std::clamp<int64_t>(value, INT32_MIN, INT32_MAX); }

} // namespace

SettingsChange SettingsChange::set(SettingsValue value) { return {Kind::Set, std::move(value)}; }

SettingsChange SettingsChange::remove() { return {Kind::Remove, int32_t{0}}; }

SettingsChange SettingsChange::add(int64_t amount) {
    SettingsChange change(Kind::Add, int32_t{0});
    change.shift_.add(amount);
    return change;
}

SettingsChange SettingsChange::raise(int32_t value) { return {Kind::Raise, value}; }

SettingsChange SettingsChange::byDefault(SettingsValue value) { return {Kind::Default, std::move(value)}; }

void SettingsChange::Shift::add(int64_t amount) {
    amount = std::clamp(amount, -amountLimit, amountLimit);
    // Both terms lie within 2^40 either way, so the sum cannot overflow 64 bits.
    delta = std::clamp(delta + amount, -amountLimit, amountLimit);
    low = clampTo32(low + amount);
    high = clampTo32(high + amount);
}

SettingsChange::Shift SettingsChange::Shift::then(const Shift& next) const {
    Shift both;
    // Adding 10 and then -10 gives delta 0 but high INT32_MAX - 10: a value already at the upper
    // limit stops there first and ends 10 lower.
    both.delta = std::clamp(delta + next.delta, -amountLimit, amountLimit);
    both.low = std::clamp(low + next.delta, next.low, next.high);
    both.high = std::clamp(high + next.delta, next.low, next.high);
    return both;
}

int32_t SettingsChange::Shift::applyTo(int64_t value) const {
    return static_cast<int32_t>(std::min(std::max(value + delta, low), high));
}

std::optional<SettingsValue> SettingsChange::applyTo(const std::optional<SettingsValue>& before) const {
    const int32_t* number = before ? std::get_if<int32_t>(&*before) : nullptr;
    switch (kind_) {
    case Kind::Set: return value_;
    case Kind::Remove: return std::nullopt;
    case Kind::Add: return shift_.applyTo(number ? *number : std::get<int32_t>(value_));
    case Kind::Raise: return number ? std::max(*number, std::get<int32_t>(value_)) : std::get<int32_t>(value_);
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
    // After a removal the key is missing, so the default takes hold; after the other kinds the key
    // exists and the default has nothing to do.
    case Kind::Default: return kind_ == Kind::Remove ? asSet() : *this;
    case Kind::Add:
        if (kind_ == Kind::Add || (kind_ == Kind::Default && std::holds_alternative<int32_t>(value_))) {
            // A default before an addition is where a missing key starts.
            SettingsChange merged(Kind::Add, value_);
            // A default of 100 followed by adding 5 gives 105 for a missing key, yet 45 where the
            // file holds 40.
            merged.shift_ = kind_ == Kind::Add ? shift_.then(next.shift_) : next.shift_;
            return merged;
        }
        return asSet();
    case Kind::Raise:
        if (kind_ == Kind::Raise) return raise(std::max(std::get<int32_t>(value_), std::get<int32_t>(next.value_)));
        return asSet();
    }
    return asSet();
}

} // namespace jp
