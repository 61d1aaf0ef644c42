// The replay parser: any text gives events and fault lines, never a crash, and what it
// accepts writes back to lines that read as the same events.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/ReplayScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    const jp::ReplayScript script = jp::ReplayScript::parse(text, "fuzz.txt", errors);
    std::string written;
    for (const jp::ScriptEvent& event : script.events()) {
        jp::ReplayScript::appendLine(event, written);
        written += '\n';
    }
    std::vector<std::string> rereadErrors;
    const jp::ReplayScript reread = jp::ReplayScript::parse(written, "written.txt", rereadErrors);
    if (!rereadErrors.empty() || reread.events() != script.events()) __builtin_trap();
    return 0;
}
