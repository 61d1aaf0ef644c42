/*
 * Turns the levels folder into patterns, their templates and the levels that use them, gathering
 * faults as lines of text instead of stopping at the first. load reads patterns.json before the
 * level files, because levels refer to patterns by name, and ReadPatterns carries those names
 * across. The readers append to one shared Errors list, and some compare its size before and after
 * to learn whether their own input was faulty. Nothing is stored in the LevelContent unless the
 * list is empty at the end, so a failed load leaves the earlier content in place.
 */
#include "pickups/LevelContent.h"

#include <algorithm>
#include <map>
#include <optional>
#include <system_error>
#include <unordered_map>

#include "pickups/Level.h"
#include "pickups/PatternBuilder.h"
#include "pickups/PatternDefinition.h"
#include "platform/base/FaultText.h"
#include "platform/content/JsonDocument.h"

namespace jp {

namespace {

using Pointer = JsonDocument::Pointer;
using Errors = std::vector<std::string>;

constexpr double defaultSpacing = 0.5;
// Only text for the message: isEmptyCell and pickupKindForCell decide what a grid accepts, so a
// new kind of cell has to be added here by hand.
constexpr std::string_view cellLegend = ". c g o k K p b l f m z w";

// These lists are what rejectUnknownFields is given, so a field newly read from a pattern, bank or
// level must be added to its list as well.
const std::vector<std::string_view> layoutFields = {"name", "notes", "placer", "grid", "spacing",
                                                    "distanceFromJaws", "stretchXAxis",
                                                    "setMinDistanceFromJaws"};
const std::vector<std::string_view> bankFields = {"name", "notes", "random"};
const std::vector<std::string_view> levelFields = {"notes", "maxLoop", "patterns"};

std::string display(const std::filesystem::path& path) { return path.generic_string(); }

// For faults of a file or folder as a whole, where there is no parsed document to take a line
// from; hence the fixed 0.
std::string wholeFile(const std::filesystem::path& path, std::string_view what) {
    return display(path) + ": 0: " + std::string(what);
}

std::optional<PatternDefinition::Placer> placerNamed(std::string_view name) {
    using Placer = PatternDefinition::Placer;
    if (name == "y") return Placer::y;
    if (name == "jaw-top") return Placer::jawTop;
    if (name == "jaw-bottom") return Placer::jawBottom;
    if (name == "centre") return Placer::centre;
    return std::nullopt;
}

// The rows of a grid, or nullopt (with messages) when it is not a usable grid.
std::optional<std::vector<std::string>> readGrid(const JsonDocument& doc, const Pointer& at, Errors& errors) {
    const Pointer grid = at / "grid";
    const JsonDocument::Json* value = doc.find(grid);
    if (!value) {
        errors.push_back(doc.message(at, "missing field \"grid\""));
        return std::nullopt;
    }
    if (!value->is_array() || value->empty()) {
        errors.push_back(doc.message(grid, "grid must be a list of rows (texts), top row first"));
        return std::nullopt;
    }
    // Checked before any row is looked at, so an oversized grid gives one message instead of one
    // for each bad row.
    if (value->size() > LevelContent::maxGridRows) {
        errors.push_back(doc.message(grid, "grid has " + std::to_string(value->size()) +
                                               " rows; a pattern has at most " +
                                               std::to_string(LevelContent::maxGridRows)));
        return std::nullopt;
    }
    std::vector<std::string> rows;
    // Faults clear this flag and the walk goes on, so that one load reports the faults of all
    // rows; the rows gathered are thrown away at the end if it was cleared.
    bool clean = true;
    size_t pickups = 0;
    for (size_t r = 0; r < value->size(); ++r) {
        const Pointer rowAt = grid / r;
        const auto& row = (*value)[r];
        if (!row.is_string()) {
            errors.push_back(doc.message(rowAt, "grid row " + std::to_string(r + 1) + " must be a text in quotes"));
            clean = false;
            continue;
        }
        const std::string text = row.get<std::string>();
        // The width is counted in bytes, so a character outside ASCII counts as several cells.
        if (text.size() > LevelContent::maxGridColumns) {
            // Its cells are not looked at: a row of thousands would give thousands of lines.
            errors.push_back(doc.message(rowAt, "grid row " + std::to_string(r + 1) + " is " +
                                                    std::to_string(text.size()) + " cells wide; a pattern is at most " +
                                                    std::to_string(LevelContent::maxGridColumns)));
            clean = false;
            continue;
        }
        if (!rows.empty() && text.size() != rows.front().size()) {
            errors.push_back(doc.message(rowAt, "grid row " + std::to_string(r + 1) + " is " +
                                                    std::to_string(text.size()) + " cells wide, row 1 is " +
                                                    std::to_string(rows.front().size())));
            clean = false;
        }
        for (size_t c = 0; c < text.size(); ++c) {
            if (isEmptyCell(text[c])) continue;
            if (!pickupKindForCell(text[c])) {
                errors.push_back(doc.message(rowAt, "grid row " + std::to_string(r + 1) + ", column " +
                                                        std::to_string(c + 1) + ": '" +
                                                        FaultText::quote(text.substr(c, 1)) +
                                                        "' is not a pickup (cells: " + std::string(cellLegend) + ")"));
                clean = false;
            } else {
                ++pickups;
            }
        }
        rows.push_back(text);
    }
    // Asked only when no other fault was found, since a rejected row or cell may be where the
    // pickups were meant to be.
    if (clean && pickups == 0) {
        errors.push_back(doc.message(grid, "grid holds no pickup"));
        clean = false;
    }
    if (pickups > LevelContent::maxPickups) {
        errors.push_back(doc.message(grid, "grid holds " + std::to_string(pickups) +
                                               " pickups; a pattern holds at most " +
                                               std::to_string(LevelContent::maxPickups)));
        clean = false;
    }
    if (!clean) return std::nullopt;
    return rows;
}

// One named layout; nullptr (with messages) when anything in it is wrong.
std::shared_ptr<PatternDefinition> readLayout(const JsonDocument& doc, const Pointer& at, std::string name,
                                              Errors& errors) {
    // Some checks, such as the one for unknown fields, give their result only as messages.
    // Comparing the list's size at the end catches those too, without counting faults left by
    // earlier patterns.
    const size_t before = errors.size();
    doc.rejectUnknownFields(at, layoutFields, errors);
    const auto placerName = doc.readString(at, "placer", errors);
    const auto spacing = doc.readNumber(at, "spacing", 0.05, 5.0, errors, defaultSpacing);
    const auto distance = doc.readNumber(at, "distanceFromJaws", 0.0, 6.0, errors, 0.0);
    const auto stretch = doc.readBool(at, "stretchXAxis", errors, false);
    const auto keepClear = doc.readBool(at, "setMinDistanceFromJaws", errors, false);
    // The grid is read even if a field above was faulty, so that the author sees the faults of the
    // whole layout at once.
    const auto rows = readGrid(doc, at, errors);

    std::optional<PatternDefinition::Placer> placer;
    if (placerName) {
        placer = placerNamed(*placerName);
        if (!placer) {
            errors.push_back(doc.message(at / "placer", "placer must be one of \"y\", \"jaw-top\", \"jaw-bottom\", "
                                                        "\"centre\""));
        }
    }
    const bool onJaw = placer && (*placer == PatternDefinition::Placer::jawTop ||
                                  *placer == PatternDefinition::Placer::jawBottom);
    // An unknown placer skips this check, because it cannot be told whether the jaw fields belong.
    if (placer && !onJaw) {
        // Presence is tested, not the value: an absent distance reads as the default 0.0, which a
        // written 0.0 would equal.
        if (doc.find(at / "distanceFromJaws")) {
            errors.push_back(doc.message(at / "distanceFromJaws",
                                         "distanceFromJaws is for the jaw placers (\"jaw-top\", \"jaw-bottom\")"));
        }
        if (doc.find(at / "setMinDistanceFromJaws")) {
            errors.push_back(doc.message(
                at / "setMinDistanceFromJaws",
                "setMinDistanceFromJaws is for the jaw placers (\"jaw-top\", \"jaw-bottom\")"));
        }
    }
    // Beyond the message count, each optional is tested because it is dereferenced below.
    if (errors.size() != before || !placer || !rows || !spacing || !distance || !stretch || !keepClear) return nullptr;

    auto pattern = std::make_shared<PatternDefinition>();
    pattern->name = std::move(name);
    pattern->placer = *placer;
    pattern->distanceFromJaws = static_cast<float>(*distance);
    pattern->stretchXAxis = *stretch;
    pattern->setMinDistanceFromJaws = *keepClear;
    pattern->layOutGrid(*rows, static_cast<float>(*spacing));
    return pattern;
}

// One random bank's names; empty (with messages) when anything in it is wrong. Whether
// the names exist is checked once every pattern is known.
std::vector<std::string> readBank(const JsonDocument& doc, const Pointer& at, Errors& errors) {
    // An unknown field adds its message but does not empty the result, so the bank's names are
    // still checked later; the message alone is enough to make load fail.
    doc.rejectUnknownFields(at, bankFields, errors);
    const Pointer list = at / "random";
    const JsonDocument::Json* value = doc.find(list);
    // An empty list is itself a fault, which lets the caller take an empty result as the sign of
    // failure.
    if (!value || !value->is_array() || value->empty()) {
        errors.push_back(doc.message(list, "random must be a list of pattern names, at least one"));
        return {};
    }
    std::vector<std::string> names;
    for (size_t i = 0; i < value->size(); ++i) {
        if (!(*value)[i].is_string()) {
            errors.push_back(doc.message(list / i, "each name in random must be a text in quotes"));
            return {};
        }
        names.push_back((*value)[i].get<std::string>());
    }
    return names;
}

// What patterns.json gave: the patterns that read cleanly with their templates, and
// every name it defines (faulty ones too), so that a reference to a faulty pattern is
// not reported a second time.
struct ReadPatterns {
    // patterns and templates run in parallel, one template for each pattern at the same index;
    // LevelContent::patternTemplate depends on it.
    std::vector<std::shared_ptr<const PatternDefinition>> patterns;
    std::vector<Template> templates;
    // Holds grids and banks alike, so a level names either in the same way.
    std::unordered_map<std::string, Template> usable;
    std::unordered_map<std::string, bool> defined; // name: is a random bank
    // While this is false, readLevel does not report unknown names, since every name in every
    // level would be one.
    bool namesKnown = false; // the list itself could be read
    float coinFuel = 0.0f;
};

ReadPatterns readPatterns(const std::filesystem::path& file, Errors& errors) {
    ReadPatterns read;
    std::optional<JsonDocument> doc = JsonDocument::parseFile(file, errors, display(file));
    if (!doc) return read;
    const Pointer top;
    if (!doc->expectObject(top, "the file", errors)) return read;
    doc->rejectUnknownFields(top, {"notes", "coinFuel", "patterns"}, errors);
    // A full tank is 1.
    if (const auto fuel = doc->readNumber(top, "coinFuel", 0.0, 1.0, errors)) read.coinFuel = static_cast<float>(*fuel);
    const Pointer list = top / "patterns";
    if (!doc->find(list)) {
        errors.push_back(doc->message(top, "missing field \"patterns\""));
        return read;
    }
    if (!doc->expectArray(list, "patterns", errors)) return read;
    read.namesKnown = true;

    struct Entry {
        Pointer at;
        std::string name;
        std::shared_ptr<PatternDefinition> layout; // null for a bank
        std::vector<std::string> bank;
        bool clean = true;
    };
    std::vector<Entry> entries;
    // Maps a name to an index in entries, not to a pointer, because entries may move its contents
    // as it grows.
    std::unordered_map<std::string, size_t> byName;
    const size_t count = doc->find(list)->size();
    for (size_t i = 0; i < count; ++i) {
        const Pointer at = list / i;
        if (!doc->expectObject(at, "each pattern", errors)) continue;
        const auto name = doc->readString(at, "name", errors);
        if (!name) continue;
        if (name->empty()) {
            errors.push_back(doc->message(at / "name", "name must not be empty"));
            continue;
        }
        // The first definition keeps the name. The later one is dropped unread, so faults inside
        // it are not reported until it is renamed.
        if (byName.count(*name)) {
            errors.push_back(doc->message(at / "name", "a pattern named \"" + FaultText::quote(*name) +
                                                           "\" is already defined on line " +
                                                           std::to_string(doc->lineOf(entries[byName[*name]].at))));
            continue;
        }
        // clean is left out and takes its default, true, until the reading below decides.
        Entry entry{at, *name, nullptr, {}};
        if (doc->find(at / "random")) {
            if (doc->find(at / "grid")) {
                errors.push_back(doc->message(at, "a pattern is either a grid or a random bank, not both"));
                entry.clean = false;
            } else {
                entry.bank = readBank(*doc, at, errors);
                entry.clean = !entry.bank.empty();
            }
            // Recorded even when the bank is faulty, so that references to it are recognised as
            // known names.
            read.defined.emplace(*name, true);
        } else {
            entry.layout = readLayout(*doc, at, *name, errors);
            entry.clean = entry.layout != nullptr;
            read.defined.emplace(*name, false);
        }
        // The index is taken before the push: with three entries stored, the new one gets 3, which
        // is where push_back then puts it.
        byName.emplace(*name, entries.size());
        entries.push_back(std::move(entry));
    }

    // Banks choose among grids: a bank of banks could chain placeholders without end.
    for (Entry& entry : entries) {
        // Done in a second pass because a bank may name a grid that stands further down in the
        // file.
        for (size_t i = 0; i < entry.bank.size(); ++i) {
            const auto found = byName.find(entry.bank[i]);
            const Pointer at = entry.at / "random" / i;
            if (found == byName.end()) {
                errors.push_back(doc->message(at, "no pattern named \"" + FaultText::quote(entry.bank[i]) + "\""));
                entry.clean = false;
            } else if (!entries[found->second].layout && read.defined.at(entry.bank[i])) {
                errors.push_back(
                    doc->message(at, "\"" + FaultText::quote(entry.bank[i]) +
                                         "\" is a random bank; a bank chooses among grids"));
                entry.clean = false;
            } else if (!entries[found->second].clean) {
                entry.clean = false; // that grid's own fault is reported already
            }
        }
    }

    // Grids first, so that every bank finds its members' templates.
    for (const Entry& entry : entries) {
        if (entry.clean && entry.layout) read.usable.emplace(entry.name, PatternBuilder::layout(entry.layout));
    }
    // Goes through the entries in file order again, so the stored patterns follow patterns.json,
    // with banks and grids mixed as written.
    for (const Entry& entry : entries) {
        if (!entry.clean) continue;
        if (entry.layout) {
            read.patterns.push_back(entry.layout);
            read.templates.push_back(read.usable.at(entry.name));
            continue;
        }
        auto bank = std::make_shared<PatternDefinition>();
        bank->name = entry.name;
        bank->bank = entry.bank;
        std::vector<Template> members;
        // at() finds each member: a bank that still counts as clean names only grids that are
        // clean too, and the loop above has entered all of those.
        for (const std::string& member : entry.bank) members.push_back(read.usable.at(member));
        read.patterns.push_back(bank);
        read.templates.push_back(PatternBuilder::randomBank(entry.name, std::move(members)));
        // Entered only now, after the members were looked up, so that levels can name the bank.
        read.usable.emplace(entry.name, read.templates.back());
    }
    return read;
}

// "level_<n>.json" without leading zeros gives n.
std::optional<size_t> levelIndexOf(const std::string& fileName) {
    constexpr std::string_view prefix = "level_";
    constexpr std::string_view suffix = ".json";
    // The length test comes first, so prefix and suffix cannot overlap and at least one character
    // is left between them: "level_.json" has 11 characters, 6 + 5, and is refused.
    if (fileName.size() <= prefix.size() + suffix.size() || fileName.compare(0, prefix.size(), prefix) != 0 ||
        fileName.compare(fileName.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return std::nullopt;
    }
    const std::string digits = fileName.substr(prefix.size(), fileName.size() - prefix.size() - suffix.size());
    // Refusing leading zeros gives each index a single file name: "level_1.json" is accepted and
    // "level_01.json" is not, though "level_0.json" is. Six digits at most keep the conversion
    // below within range.
    if (digits.empty() || digits.size() > 6 || (digits.size() > 1 && digits[0] == '0')) return std::nullopt;
    // std::stoul would accept a sign or leading blanks and ignore trailing letters, so every
    // character is checked beforehand.
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    return static_cast<size_t>(std::stoul(digits));
}

std::shared_ptr<Level> readLevel(const std::filesystem::path& file, size_t index, const ReadPatterns& named,
                                 Errors& errors) {
    const size_t before = errors.size();
    std::optional<JsonDocument> doc = JsonDocument::parseFile(file, errors, display(file));
    if (!doc) return nullptr;
    const Pointer top;
    if (!doc->expectObject(top, "the file", errors)) return nullptr;
    doc->rejectUnknownFields(top, levelFields, errors);
    // The lower limit of 1 keeps out 0, which Level treats as unset.
    const auto maxLoop = doc->readInt(top, "maxLoop", 1, 1000, errors);
    const Pointer list = top / "patterns";
    const JsonDocument::Json* value = doc->find(list);
    if (!value) {
        errors.push_back(doc->message(top, "missing field \"patterns\""));
        return nullptr;
    }
    if (!value->is_array() || value->empty()) {
        errors.push_back(doc->message(list, "patterns must be a list of pattern names, at least one"));
        return nullptr;
    }

    auto level = std::make_shared<Level>();
    level->name = "level_" + std::to_string(index);
    bool complete = true;
    for (size_t i = 0; i < value->size(); ++i) {
        const auto& item = (*value)[i];
        if (!item.is_string()) {
            errors.push_back(doc->message(list / i, "each pattern must be named by a text in quotes"));
            // No flag is needed here: the added message already makes the size comparison at the
            // end fail.
            continue;
        }
        const std::string name = item.get<std::string>();
        const auto found = named.usable.find(name);
        if (found == named.usable.end()) {
            // A faulty pattern, or names that could not be read, have been reported.
            if (named.namesKnown && !named.defined.count(name)) {
                errors.push_back(
                    doc->message(list / i, "no pattern named \"" + FaultText::quote(name) + "\" in patterns.json"));
            }
            // Needed because the silent cases add no message in this function, and the level would
            // otherwise be returned with patterns left out.
            complete = false;
            continue;
        }
        // Both lists grow together, which keeps patternNames[i] the name of patterns[i].
        level->patterns.push_back(found->second);
        level->patternNames.push_back(name);
    }
    if (errors.size() != before || !maxLoop || !complete) return nullptr;
    level->maxLoop = static_cast<int>(*maxLoop);
    return level;
}

} // namespace

std::vector<std::string> LevelContent::load(const std::filesystem::path& contentDir) {
    Errors errors;
    const std::filesystem::path folder = contentDir / folderName;
    // The error_code overloads report a filesystem failure through ec instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        errors.push_back(wholeFile(folder, "the levels folder is missing"));
        return errors;
    }

    ReadPatterns read = readPatterns(folder / patternsFileName, errors);

    // Level files by index; any other JSON file here is a misnamed one.
    std::map<size_t, std::filesystem::path> levelFiles;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path& path = it->path();
        // Files with another extension are passed over without a message, so notes can lie beside
        // the levels.
        if (path.extension() != ".json" || path.filename() == patternsFileName) continue;
        if (const auto index = levelIndexOf(path.filename().string())) {
            // A directory is listed in no particular order; the map sorts by number, so level 10
            // comes after level 9 and not after level 1.
            levelFiles.emplace(*index, path);
        } else {
            errors.push_back(wholeFile(path, "not a level file: levels are named level_0.json, level_1.json, ..."));
        }
    }
    // Each needed level missing below the minimum is a line; a gap above it is one line,
    // however far the next file's number is.
    const size_t wanted = std::max(minimumLevels, levelFiles.empty() ? 0 : levelFiles.rbegin()->first + 1);
    const auto fileName = [](size_t index) { return "level_" + std::to_string(index) + ".json"; };
    for (size_t i = 0; i < wanted; ++i) {
        if (levelFiles.count(i)) continue;
        const std::filesystem::path missing = folder / fileName(i);
        if (i < minimumLevels) {
            errors.push_back(
                wholeFile(missing, "missing: the game needs levels 0 to " + std::to_string(minimumLevels - 1)));
            continue;
        }
        // lower_bound finds a file here. At or above the minimum, i is below wanted only because
        // some file has a higher index.
        const size_t last = levelFiles.lower_bound(i)->first - 1; // the gap ends below a file
        std::string why = "missing";
        if (last == i + 1) why += ", and so is " + fileName(last);
        // With files 1 and 7 and a minimum of 2 or less, i is 2 and last is 6, so the line names
        // level_2.json and adds "level_3.json to level_6.json".
        if (last > i + 1) why += ", and so are " + fileName(i + 1) + " to " + fileName(last);
        errors.push_back(wholeFile(missing, why + ": levels are numbered from 0 without gaps"));
        // Jumps to the end of the gap, so the loop goes on at the file that closes it.
        i = last;
    }

    std::vector<std::shared_ptr<Level>> levels;
    // Going through the map in index order, with gaps already reported, puts level n at position n
    // of the stored list.
    for (const auto& [index, path] : levelFiles) {
        if (auto level = readLevel(path, index, read, errors)) levels.push_back(std::move(level));
    }
    FaultText::limitPerFile(errors);
    // Every fault counts, even one in a pattern that no level uses.
    if (!errors.empty()) return errors;

    // Replaced together, since patterns_ and templates_ are matched by index.
    levels_ = std::move(levels);
    patterns_ = std::move(read.patterns);
    templates_ = std::move(read.templates);
    coinFuel_ = read.coinFuel;
    return errors;
}

// Names are unique after a load, so the first match is the only one. Sharing ownership keeps the
// result alive even if a later load replaces the list.
std::shared_ptr<const PatternDefinition> LevelContent::findPattern(std::string_view name) const {
    for (const auto& pattern : patterns_) {
        if (pattern->name == name) return pattern;
    }
    return nullptr;
}

Template LevelContent::patternTemplate(std::string_view name) const {
    for (size_t i = 0; i < patterns_.size(); ++i) {
        // Searches patterns_ but answers from templates_ at the same index; an unknown name gives
        // an empty Template.
        if (patterns_[i]->name == name) return templates_[i];
    }
    return {};
}

} // namespace jp
