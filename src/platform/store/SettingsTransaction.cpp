/*
 * Works on its own set of values: reads look in values_, while both setters and addToInt go
 * through change(), which updates values_ and records the same step in changes_. The two maps must
 * move together, since changes_ is what gets handed out and values_ is what later reads and
 * overflow tests rely on.
 */
#include "platform/store/SettingsTransaction.h"

namespace jp {

bool SettingsTransaction::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int64_t SettingsTransaction::getInt(std::string_view key, int64_t defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int64_t* number = std::get_if<int64_t>(&it->second);
    return number ? *number : defaultValue;
}

std::string SettingsTransaction::getString(std::string_view key, std::string_view defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const std::string* text = std::get_if<std::string>(&it->second);
    return text ? *text : std::string(defaultValue);
}

void SettingsTransaction::setInt(std::string_view key, int64_t value) { change(key, SettingsChange::set(value)); }

void SettingsTransaction::setString(std::string_view key, std::string_view value) {
    change(key, SettingsChange::set(std::string(value)));
}

bool SettingsTransaction::addToInt(std::string_view key, int64_t amount) {
    // The sum serves only as a test: with 9223372036854775807 stored, adding 1 returns false
    // before anything is touched. The recorded step is the amount, not the sum.
    int64_t sum = 0;
    if (__builtin_add_overflow(getInt(key), amount, &sum)) return false;
    change(key, SettingsChange::add(amount));
    return true;
}

void SettingsTransaction::change(std::string_view key, const SettingsChange& change) {
    std::optional<SettingsValue> before;
    if (const auto it = values_.find(key); it != values_.end()) before = it->second;
    const std::optional<SettingsValue> after = change.applyTo(before);
    if (after) {
        values_.insert_or_assign(std::string(key), *after);
    } else {
        values_.erase(std::string(key));
    }
    // One entry per key: a repeated change is folded into the earlier one, with the value just
    // reached passed along.
    if (const auto it = changes_.find(key); it != changes_.end()) {
        it->second = it->second.then(change, after);
    } else {
        changes_.emplace(std::string(key), change);
    }
}

} // namespace jp
