#pragma once

#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/base/Clock.h"

namespace jp {

class PlayerProfileData;
class ProfileChange;

// The timer of the free-coins bar, on the bar's own object. The moment from which the
// bar may show again lives in the profile under "nextShowTime" as local date and time
// text ("YYYY-MM-DD HH:MM:SS"); a new device may show it 5 seconds after the first set-up,
// and each claim sends it the claim's waiting time into the future.
//
// A stored time that does not parse (damaged, or written under another form) counts as
// due, so the player is never locked out of the gift: the offer warns once and the next
// claim writes a good value. Nor does a clock that was once far ahead keep it away: a
// stored time more than waitHours ahead counts as now + waitHours, and is stored so.
class TimedOffer : public Behaviour {
public:
    PlayerProfileData* profile = nullptr; // scene data: the player's profile
    static constexpr int firstShowDelaySeconds = 5;

    DateTime firstLaunchTime{}; // when the offer was first set up on this device
    DateTime nextShowTime{};    // mirrored in the profile under "nextShowTime"
    int waitHours = 0;          // how long a claim sends the gift away (scene data)

    // On the first set-up ever writes now + 5 s and saves; then reads the stored time.
    void awake() override;
    // Reads the stored time again: true when it is strictly earlier than now (or does
    // not parse).
    bool shouldThisBeShown();
    // The next show time becomes now + showInterval hours, written by `claim`: the
    // change that pays the gift out, so that the coins and the new time are one save.
    void increaseShowTime(int showInterval, ProfileChange& claim);
    // Whether a stored "nextShowTime" text lets the gift be claimed now: strictly earlier
    // than now, or not a time at all.
    static bool isDue(const std::string& storedText);

private:
    // Parses the stored text into nextShowTime; false (with one warning per offer) when
    // it does not parse.
    bool readStoredTime();

    bool warnedDamaged_ = false;
    std::string storedTime_; // read into again each time, so a game over allocates nothing
};

} // namespace jp
