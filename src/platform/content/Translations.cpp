/*
 * Turns the English texts of the game into the chosen language, using the English text itself as
 * the key. load reads one JSON table per language other than the source and keeps a table only
 * when it has no fault; setLanguage picks which table tr consults, and format fills placeholders
 * into what tr returns. Where no table or entry exists, the English text is shown. Both load and a
 * real change of language raise generation_, which marks text fetched earlier as out of date.
 */
#include "platform/content/Translations.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>

#include "platform/base/FaultText.h"
#include "platform/content/JsonDocument.h"

namespace jp {

bool Translations::speaks(std::string_view code) {
    return std::any_of(languages.begin(), languages.end(), [&](const Language& l) { return l.code == code; });
}

// An unknown code leaves the language as it was and returns false. Choosing the current language
// again succeeds without raising generation_, so nothing counts as changed.
bool Translations::setLanguage(std::string_view code) {
    if (!speaks(code)) return false;
    if (language_ == code) return true;
    language_.assign(code);
    ++generation_;
    return true;
}

std::string_view Translations::languageOfLocale(std::string_view locale) {
    // "de_DE.UTF-8@euro": the language, its region, then a code set and a modifier.
    locale = locale.substr(0, locale.find_first_of(".@"));
    // Without an underscore find gives npos and substr keeps the whole text; "de_DE" and "de" both
    // end as "de".
    const std::string_view language = locale.substr(0, locale.find('_'));
    // Brazilian Portuguese is the Portuguese the game speaks.
    if (language == "pt") return "pt_BR";
    // Returns the code held in languages rather than the piece cut from the argument, so the
    // result does not depend on the caller's buffer.
    for (const Language& known : languages)
        if (known.code == language) return known.code;
    return source;
}

std::string_view Translations::systemLanguage() {
    // The first variable that is set and not empty decides, even when its language is not spoken
    // and the result is source; later variables are then not consulted.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        const std::string_view locale(value);
        // LANGUAGE may list several, best first: "de:en".
        return languageOfLocale(locale.substr(0, locale.find(':')));
    }
    return source;
}

// Names come in text order with repeats kept: "{a} of {b}, {a}" gives a, b, a. An opening brace
// without a closing one ends the scan.
std::vector<std::string> Translations::placeholdersOf(std::string_view text) {
    std::vector<std::string> names;
    for (size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
        const size_t close = text.find('}', open);
        if (close == std::string_view::npos) break;
        names.emplace_back(text.substr(open + 1, close - open - 1));
    }
    return names;
}

// The view returned points either into the caller's text or into a table, so it must not be kept
// past the next load, which clears the tables.
std::string_view Translations::tr(std::string_view english) const {
    if (language_ == source) return english;
    const auto table = tables_.find(language_);
    if (table == tables_.end()) return english;
    const auto entry = table->second.find(english);
    return entry == table->second.end() ? english : std::string_view(entry->second);
}

std::string Translations::format(std::string_view english,
                                 std::initializer_list<std::pair<std::string_view, std::string_view>> values) const {
    std::string out;
    formatInto(out, english, values);
    return out;
}

// Replaces the content of out. Neither english nor the values may view out, because it is cleared
// before they are copied. With n given as 3, "{n} cats" has its braces at 0 and 2, so "3" is
// appended, at becomes 3 and the tail " cats" follows.
void Translations::formatInto(std::string& out, std::string_view english,
                              std::initializer_list<std::pair<std::string_view, std::string_view>> values) const {
    const std::string_view text = tr(english);
    out.clear();
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find('{', at);
        const size_t close = open == std::string_view::npos ? open : text.find('}', open);
        if (close == std::string_view::npos) break;
        out.append(text.substr(at, open - at));
        const std::string_view name = text.substr(open + 1, close - open - 1);
        const auto value = std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == name; });
        // Inserted values are not searched for braces again. A name without a value stays in the
        // text, braces included.
        if (value != values.end()) out.append(value->second);
        else out.append(text.substr(open, close - open + 1));
        at = close + 1;
    }
    out.append(text.substr(std::min(at, text.size())));
}

namespace {

// Checks one table against the texts the game shows; the table when it is clean.
std::optional<std::unordered_map<std::string, std::string>> readTable(const std::filesystem::path& path,
                                                                      const std::set<std::string, std::less<>>& texts,
                                                                      std::vector<std::string>& errors) {
    // The error list is shared by all languages, so only its growth from here tells whether this
    // table has a fault.
    const size_t before = errors.size();
    std::optional<JsonDocument> doc = JsonDocument::parseFile(path, errors);
    if (!doc) return std::nullopt;
    const JsonDocument::Pointer root;
    if (!doc->expectObject(root, "a translation table", errors)) return std::nullopt;
    std::unordered_map<std::string, std::string> table;
    for (const auto& [english, translated] : doc->root().items()) {
        // Appends the whole English text as one pointer token, so a slash inside it does not split
        // the path.
        const JsonDocument::Pointer at = root / english;
        if (!texts.contains(english)) {
            errors.push_back(doc->message(at, "\"" + FaultText::quote(english) + "\" is not a text the game shows"));
            continue;
        }
        // Line breaks are control characters, which no content text holds: a text of
        // several lines is a list of them.
        std::string text;
        bool wellFormed = translated.is_string() || (translated.is_array() && !translated.empty());
        if (translated.is_string()) text = translated.get<std::string>();
        // Stops at the first element that is not a text. The list ["a", "b"] becomes "a", a line
        // break, "b".
        for (size_t i = 0; wellFormed && translated.is_array() && i < translated.size(); ++i) {
            wellFormed = translated[i].is_string();
            if (wellFormed) text += (i ? "\n" : "") + translated[i].get<std::string>();
        }
        if (!wellFormed || text.empty()) {
            errors.push_back(doc->message(at, "the translation of \"" + FaultText::quote(english) +
                                                  "\" must be a text that is not empty, or a list of its lines"));
            continue;
        }
        std::vector<std::string> wanted = Translations::placeholdersOf(english);
        std::vector<std::string> given = Translations::placeholdersOf(text);
        // Sorting lets a translation reorder its placeholders, while repeats still count: a name
        // used twice in English must be used twice here.
        std::sort(wanted.begin(), wanted.end());
        std::sort(given.begin(), given.end());
        if (wanted != given) {
            std::string names;
            for (const std::string& name : wanted) names += (names.empty() ? "{" : ", {") + name + "}";
            errors.push_back(doc->message(at, "the translation of \"" + FaultText::quote(english) +
                                                  "\" must hold the placeholders " +
                                                  (names.empty() ? std::string("none") : names) + ", each once"));
            continue;
        }
        table.emplace(english, text);
    }
    for (const std::string& english : texts) {
        // An entry that is present but faulty was reported above, so it is not called missing as
        // well.
        if (!table.contains(english) && !doc->find(root / english))
            errors.push_back(doc->message(root, "missing the translation of \"" + FaultText::quote(english) + "\""));
    }
    // One fault refuses the whole table, so that language shows English throughout rather than a
    // mixture.
    if (errors.size() != before) return std::nullopt;
    return table;
}

} // namespace

// The chosen language is kept across a reload. A refused table does not stop the others from
// loading; the messages of all of them are returned together.
std::vector<std::string> Translations::load(const std::filesystem::path& contentDir,
                                            const std::vector<std::string>& texts) {
    // The set drops repeated texts, so a missing translation is reported once per table.
    const std::set<std::string, std::less<>> shown(texts.begin(), texts.end());
    std::vector<std::string> errors;
    tables_.clear();
    ++generation_;
    for (const Language& language : languages) {
        if (language.code == source) continue;
        const std::filesystem::path file = contentDir / "translations" / (std::string(language.code) + ".json");
        auto table = readTable(file, shown, errors);
        if (table) tables_.emplace(std::string(language.code), Table(table->begin(), table->end()));
    }
    return errors;
}

} // namespace jp
