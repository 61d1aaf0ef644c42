// The replay reader: any text gives events and fault lines, never a crash, and what it
// accepts writes back to lines that read as the same events.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/ReplayScript.h"

namespace {

// The script's events after its check, as a replay plays them: malformed lines left out.
std::vector<jp::ScriptEvent> readChecked(const std::string& text, const char* name, std::vector<std::string>& faults) {
    std::istringstream in(text);
    jp::ReplayScript script(in, name);
    script.check(faults);
    std::vector<jp::ScriptEvent> events;
    jp::ScriptEvent event;
    std::string fault;
    for (;;) {
        const jp::ReplayScript::Read read = script.next(event, fault);
        if (read == jp::ReplayScript::Read::End) break;
        if (read == jp::ReplayScript::Read::Event) events.push_back(event);
    }
    return events;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> faults;
    const std::vector<jp::ScriptEvent> events = readChecked(text, "fuzz.txt", faults);
    std::string written;
    for (const jp::ScriptEvent& event : events) {
        jp::ReplayScript::appendLine(event, written);
        written += '\n';
    }
    std::vector<std::string> rereadFaults;
    const std::vector<jp::ScriptEvent> reread = readChecked(written, "written.txt", rereadFaults);
    if (!rereadFaults.empty() || reread != events) __builtin_trap();
    return 0;
}
