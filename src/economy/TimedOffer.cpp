#include "economy/TimedOffer.h"

#include <string>

#include "platform/FaultText.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "profile/PlayerProfileData.h"

namespace jp {

namespace {

constexpr int64_t secondsPerHour = 3600;

} // namespace

void TimedOffer::awake() {
    SettingsStore& store = SettingsStore::current();
    if (!store.hasKey(PlayerProfileData::nextShowTimeKey)) {
        firstLaunchTime = Clock::now();
        nextShowTime = firstLaunchTime.addSeconds(firstShowDelaySeconds);
        store.setString(PlayerProfileData::nextShowTimeKey, nextShowTime.format());
        store.save();
    }
    readStoredTime();
}

bool TimedOffer::readStoredTime() {
    std::string& text = storedTime_;
    SettingsStore::current().getStringInto(PlayerProfileData::nextShowTimeKey, text);
    if (const auto parsed = DateTime::parse(text)) {
        nextShowTime = *parsed;
        warnedDamaged_ = false;
        return true;
    }
    if (!warnedDamaged_) {
        Log::warning("TimedOffer: the stored nextShowTime \"" + FaultText::quote(text) +
                     "\" is not a date and time; the free coins count as due");
        warnedDamaged_ = true;
    }
    return false;
}

bool TimedOffer::shouldThisBeShown() {
    const DateTime now = Clock::now();
    if (!readStoredTime()) return true;
    if (Log::enabled(LogLevel::Info)) Log::info("next show time: " + nextShowTime.format() + ", now: " + now.format());
    return nextShowTime < now;
}

void TimedOffer::increaseShowTime(int showInterval) {
    nextShowTime = Clock::now().addSeconds(static_cast<int64_t>(showInterval) * secondsPerHour);
    SettingsStore::current().setString(PlayerProfileData::nextShowTimeKey, nextShowTime.format());
}

} // namespace jp
