/*
 * Checks a script held in a string and collects its events until End, passing over every other
 * result.
 */
#include "support/ReplayText.h"

namespace jp::test {

// script_ reads from text_, so text_ must stay declared first.
ReplayText::ReplayText(const std::string& text, const std::string& name, std::vector<std::string>& faults)
    : text_(text), script_(text_, name) {
    script_.check(faults);
}

std::vector<ScriptEvent> ReplayText::readEvents(ReplayScript& script) {
    std::vector<ScriptEvent> events;
    ScriptEvent event;
    std::string fault;
    for (ReplayScript::Read read = script.next(event, fault); read != ReplayScript::Read::End;
         read = script.next(event, fault)) {
        if (read == ReplayScript::Read::Event) events.push_back(event);
    }
    return events;
}

} // namespace jp::test
