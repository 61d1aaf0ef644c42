#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace jp {

// An authored JSON file together with the line of every value in it, so that a
// content error can point a designer at the place: "content/cats.json: 12: gemCost must
// be a whole number >= 0". Values are addressed by JSON pointer ("/cats/3/gemCost").
// Strict where JSON itself is loose: a key that appears twice in one object is an error.
//
// The readers below append one "file: line: what" message to `errors` for every problem
// they find and return nullopt or false; they never throw.
class JsonDocument {
public:
    using Json = nlohmann::json;
    using Pointer = nlohmann::json::json_pointer;

    // Content files are small and flat; far beyond these they are damaged or hostile and
    // are refused before they cost time or memory.
    static constexpr size_t maxFileBytes = size_t{1} << 20;
    static constexpr size_t maxDepth = 32; // lists and objects within each other
    // Bytes of one text value: the longest the game shows or names is a few hundred.
    static constexpr size_t maxTextBytes = 1000;

    // Reads and parses a file. `displayName` is the file's name in messages (the path as
    // given when empty). On failure returns nullopt and appends the reason to `errors`
    // ("<name>: <line>: ..."; a file that cannot be read, a folder and a file over
    // maxFileBytes report line 1). Nesting beyond maxDepth is a fault, and so is a text
    // value longer than maxTextBytes or holding a control character (a NUL byte, a line
    // break, an escape...): each would garble what shows it or names a file by it.
    static std::optional<JsonDocument> parseFile(const std::filesystem::path& path,
                                                 std::vector<std::string>& errors,
                                                 std::string displayName = {});
    // Parses text already in memory; as parseFile.
    static std::optional<JsonDocument> parseText(std::string_view text, std::string displayName,
                                                 std::vector<std::string>& errors);

    const Json& root() const { return root_; }
    const std::string& name() const { return name_; }

    // The 1-based line on which the value at `where` begins; for a pointer that names no
    // value, the line of its nearest existing ancestor (1 for the root).
    int lineOf(const Pointer& where) const;
    // "<name>: <line of where>: <what>".
    std::string message(const Pointer& where, std::string_view what) const;

    // The value at `where`, or nullptr when there is none. Transient: valid while the
    // document lives.
    const Json* find(const Pointer& where) const;

    // True when the value at `where` is an object; otherwise appends "<what> must be an
    // object" (what = `label`).
    bool expectObject(const Pointer& where, std::string_view label, std::vector<std::string>& errors) const;
    // True when the value at `where` is an array; otherwise appends "<label> must be a list".
    bool expectArray(const Pointer& where, std::string_view label, std::vector<std::string>& errors) const;

    // Appends "unknown field \"<key>\"" for every key of the object at `object` that is not
    // in `allowed`; true when there was none.
    bool rejectUnknownFields(const Pointer& object, const std::vector<std::string_view>& allowed,
                             std::vector<std::string>& errors) const;

    // Field readers of the object at `object`. A missing required field appends
    // "missing field \"<key>\"" at the object's line; a missing optional one returns
    // `fallback` without a message. A value of the wrong kind or outside its range appends
    // "<key> must be ..." at the value's line.
    std::optional<std::string> readString(const Pointer& object, std::string_view key,
                                          std::vector<std::string>& errors,
                                          std::optional<std::string> fallback = std::nullopt) const;
    // Whole numbers only (5.0 is accepted, 5.5 is not), within [minimum, maximum].
    std::optional<int64_t> readInt(const Pointer& object, std::string_view key, int64_t minimum,
                                   int64_t maximum, std::vector<std::string>& errors,
                                   std::optional<int64_t> fallback = std::nullopt) const;
    std::optional<double> readNumber(const Pointer& object, std::string_view key, double minimum,
                                     double maximum, std::vector<std::string>& errors,
                                     std::optional<double> fallback = std::nullopt) const;
    std::optional<bool> readBool(const Pointer& object, std::string_view key,
                                 std::vector<std::string>& errors,
                                 std::optional<bool> fallback = std::nullopt) const;

private:
    JsonDocument(std::string name, Json root, std::unordered_map<std::string, int> lines);
    const Json* field(const Pointer& object, std::string_view key, bool required,
                      std::vector<std::string>& errors) const;

    std::string name_;
    Json root_;
    // Keyed by the pointer's text ("" for the root).
    std::unordered_map<std::string, int> lines_;
};

} // namespace jp
