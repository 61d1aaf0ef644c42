// The clock's date parser: a date read from the profile or a file is either exactly the
// form the game writes, with every field in range, or nothing.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/base/Clock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<jp::DateTime> parsed = jp::DateTime::parse(text);
    if (!parsed) return 0;
    // Accepted text is the one form: it writes back byte for byte.
    if (!parsed->isValid() || parsed->format() != text) __builtin_trap();
    // And its arithmetic holds at the edges of the calendar.
    const jp::DateTime later = parsed->addSeconds(86400);
    const jp::DateTime earlier = parsed->addSeconds(-86400);
    if (!later.isValid() || !earlier.isValid() || later < *parsed || earlier > *parsed) __builtin_trap();
    if (parsed->secondsUntil(later) > 86400 || earlier.secondsUntil(*parsed) > 86400) __builtin_trap();
    return 0;
}
