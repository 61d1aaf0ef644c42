#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace jp {

// The texts a player reads, in the language the player chose. English is the source:
// every text is keyed by its English wording, and each other language has a table in
// the content folder ("translations/de.json": {"Play": "Spielen", ...}) holding exactly
// the texts the game shows, no more, no fewer. Numbers and names inside a text are
// placeholders ("{count} lives left"), filled in by format().
// The tables and the language chosen belong to one engine (Engine::owned<Translations>()):
// two engines in one process never see each other's language.
class Translations {
public:
    struct Language {
        std::string_view code; // the table's file name and the profile's value
        std::string_view name; // as the settings show it, in the language itself
    };
    static constexpr std::array<Language, 5> languages{{
        {"en", "English"},
        {"de", "Deutsch"},
        {"fr", "Fran\xC3\xA7" "ais"},
        {"es", "Espa\xC3\xB1ol"},
        {"pt_BR", "Portugu\xC3\xAAs (Brasil)"},
    }};
    static constexpr std::string_view source = "en";

    // Reads the table of every language but English from `contentDir`/translations and
    // checks each against `texts`, the English texts the game shows: one
    // "file: line: what is wrong" per fault (a text missing or not shown, a malformed
    // file, a placeholder lost or made up). Tables with faults are not used; the
    // language chosen is kept.
    std::vector<std::string> load(const std::filesystem::path& contentDir, const std::vector<std::string>& texts);

    // The language code a locale names ("de_DE.UTF-8" -> "de", "pt_BR" -> "pt_BR"); "en"
    // for C, POSIX, nothing, or a language the game does not speak.
    static std::string_view languageOfLocale(std::string_view locale);
    // The language of the system's locale, from LANGUAGE, LC_ALL, LC_MESSAGES and LANG,
    // the first that is set deciding.
    static std::string_view systemLanguage();
    // True when `code` is one of languages.
    static bool speaks(std::string_view code);

    const std::string& language() const { return language_; }
    // Counts the changes of language and of tables, so that a text can tell that the
    // one it shows may be out of date.
    uint64_t generation() const { return generation_; }
    // Switches to `code`; a code the game does not speak leaves the language as it was
    // and returns false.
    bool setLanguage(std::string_view code);

    // `english` in the current language; `english` itself in English or when the table
    // lacks it. Allocates nothing: the result views the table (or `english`) and stays
    // valid until the next load().
    std::string_view tr(std::string_view english) const;
    // tr(english) with every "{name}" replaced by the value given for it.
    std::string format(std::string_view english,
                       std::initializer_list<std::pair<std::string_view, std::string_view>> values) const;

    // As format(), into `out` (cleared first): a line remade in storage kept for it
    // allocates nothing once the storage has room.
    void formatInto(std::string& out, std::string_view english,
                    std::initializer_list<std::pair<std::string_view, std::string_view>> values) const;

    // The "{name}" placeholders of a text, in order.
    static std::vector<std::string> placeholdersOf(std::string_view text);

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Table = std::unordered_map<std::string, std::string, Hash, std::equal_to<>>;

    std::unordered_map<std::string, Table> tables_; // by language code, English has none
    std::string language_{source};
    uint64_t generation_ = 1;
};

} // namespace jp
