#pragma once

#include <string>
#include <string_view>

#include "platform/base/FaultText.h"
#include "platform/base/Log.h"

namespace jp {

// The profile's lists kept as one text of ';'-ended entries ("catLives", "bestGames").
class StoredEntries {
public:
    // Calls `take(entry)` for each non-empty entry of `text`, in order; an entry it
    // refuses (false) is skipped with a warning that starts with `key`. A damaged text can
    // hold millions of entries: the first FaultText::faultsPerFile are named, the rest
    // counted in one line.
    template <class Take>
    static void read(std::string_view key, std::string_view text, Take&& take) {
        size_t damaged = 0;
        size_t from = 0;
        while (from < text.size()) {
            size_t end = text.find(';', from);
            if (end == std::string_view::npos) end = text.size();
            const std::string_view entry = text.substr(from, end - from);
            from = end + 1;
            if (entry.empty() || take(entry)) continue;
            if (++damaged <= FaultText::faultsPerFile) {
                Log::warning(std::string(key) + ": skipped a damaged entry \"" + FaultText::quote(entry) + "\"");
            }
        }
        if (damaged > FaultText::faultsPerFile) {
            Log::warning(std::string(key) + ": skipped " + std::to_string(damaged - FaultText::faultsPerFile) +
                         " more damaged entries");
        }
    }
};

} // namespace jp
