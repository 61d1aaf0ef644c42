/*
 * Keeps the time at which the free coins are next due, as text in the settings store, and decides
 * whether they may be shown. The stored text is the authority: it is read again at each check, and
 * nextShowTime is the parsed copy. awake must run first on a new profile, to write the first time.
 */
#include "economy/TimedOffer.h"

#include <string>

#include "platform/base/FaultText.h"
#include "platform/base/Log.h"
#include "platform/store/SettingsStore.h"
#include "profile/PlayerProfileData.h"
#include "profile/ProfileChange.h"

namespace jp {

namespace {

constexpr int64_t secondsPerHour = 3600;

} // namespace

void TimedOffer::awake() {
    SettingsStore& store = profile->store();
    if (!store.hasKey(PlayerProfileData::nextShowTimeKey)) {
        firstLaunchTime = Clock::now();
        nextShowTime = firstLaunchTime.addSeconds(firstShowDelaySeconds);
        store.setString(PlayerProfileData::nextShowTimeKey, nextShowTime.format());
        store.save();
    }
    readStoredTime();
}

// On text that does not parse, nextShowTime keeps its earlier value and the result is false. The
// warning comes once per damaged spell, as a good read rearms it.
bool TimedOffer::readStoredTime() {
    std::string& text = storedTime_;
    profile->store().getStringInto(PlayerProfileData::nextShowTimeKey, text);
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
    const DateTime latest = now.addSeconds(static_cast<int64_t>(waitHours) * secondsPerHour);
    // Bounds the wait when the clock was set back: with waitHours 3, a time 10 hours ahead becomes
    // 3 hours ahead. It is saved, so later checks count down to it.
    if (latest < nextShowTime) {
        Log::warning("TimedOffer: the stored nextShowTime " + nextShowTime.format() + " is more than " +
                     std::to_string(waitHours) + " hours ahead; the free coins come at " + latest.format());
        nextShowTime = latest;
        SettingsStore& store = profile->store();
        store.setString(PlayerProfileData::nextShowTimeKey, nextShowTime.format());
        store.save();
    }
    if (Log::enabled(LogLevel::Info)) Log::info("next show time: " + nextShowTime.format() + ", now: " + now.format());
    return nextShowTime < now;
}

bool TimedOffer::isDue(const std::string& storedText) {
    const auto parsed = DateTime::parse(storedText);
    // Damaged text counts as due, matching shouldThisBeShown.
    return !parsed || *parsed < Clock::now();
}

void TimedOffer::increaseShowTime(int showInterval, ProfileChange& claim) {
    // Counted from now, not from the old time, so a late claim still waits the full interval.
    nextShowTime = Clock::now().addSeconds(static_cast<int64_t>(showInterval) * secondsPerHour);
    // Written into the claim, without a save here, so that it is stored together with the coins.
    claim.values().setString(PlayerProfileData::nextShowTimeKey, nextShowTime.format());
}

} // namespace jp
