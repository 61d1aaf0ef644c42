#include "platform/content/JsonDocument.h"

#include <cmath>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <system_error>
#include <utility>

#include "platform/base/FaultText.h"

namespace jp {

namespace {

using Json = JsonDocument::Json;
using Pointer = JsonDocument::Pointer;

// Characters kept of the parser's own fault text.
constexpr size_t quotedParseErrorLength = 160;

// Where the parser is in the text. nlohmann's SAX events carry no position, so the
// iterator it reads through counts lines itself.
struct TextPosition {
    int line = 1;      // the line of the next character
    int tokenLine = 1; // the line of the last character read that was not white space
};

// A char iterator that reports every character the parser consumes. The parser reads one
// character past a number before it reports it; that character is white space or a
// delimiter on the same line, so the line of the last non-blank character read is the
// line of the value just reported.
class CountingIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingIterator() = default;
    CountingIterator(const char* at, TextPosition* position) : at_(at), position_(position) {}

    reference operator*() const { return *at_; }
    CountingIterator& operator++() {
        const char c = *at_;
        if (c == '\n') {
            ++position_->line;
        } else if (c != ' ' && c != '\t' && c != '\r') {
            position_->tokenLine = position_->line;
        }
        ++at_;
        return *this;
    }
    CountingIterator operator++(int) {
        CountingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const CountingIterator& other) const { return at_ == other.at_; }
    bool operator!=(const CountingIterator& other) const { return at_ != other.at_; }

private:
    const char* at_ = nullptr;
    TextPosition* position_ = nullptr;
};

// What is wrong with a text value of the content, or empty: too long, or a control
// character (C0, DEL, or C1, which UTF-8 writes as 0xC2 0x80 to 0xC2 0x9F).
std::string textFault(std::string_view text) {
    if (text.size() > JsonDocument::maxTextBytes) {
        return "a text of " + std::to_string(text.size()) + " bytes (\"" + FaultText::quote(text) +
               "\"); a text of the content holds at most " + std::to_string(JsonDocument::maxTextBytes);
    }
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool c1 = byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (byte < 0x20 || byte == 0x7F || c1) {
            return "the text \"" + FaultText::quote(text) + "\" holds a control character (\"" +
                   FaultText::quote(text.substr(i, c1 ? 2 : 1)) + "\" at byte " + std::to_string(i + 1) +
                   "); a text of the content holds none";
        }
    }
    return {};
}

// Builds the document like nlohmann's own DOM parser and notes the line of each value.
class LineRecordingSax {
public:
    explicit LineRecordingSax(const TextPosition& position) : position_(position) {}

    bool null() { return add(Json(nullptr)); }
    bool boolean(bool value) { return add(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return add(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return add(Json(value)); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return add(Json(value)); }
    bool string(Json::string_t& value) {
        if (std::string what = textFault(value); !what.empty()) {
            fail(position_.tokenLine, std::move(what));
            return false;
        }
        return add(Json(std::move(value)));
    }
    bool binary(Json::binary_t& value) { return add(Json::binary(std::move(value))); }

    bool start_object(std::size_t) { return open(Json::object()); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(Json::string_t& key) {
        if (open_.back().value->contains(key)) {
            fail(position_.tokenLine, "duplicate field \"" + FaultText::quote(key) + "\"");
            return false;
        }
        key_ = std::move(key);
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& failure) {
        // nlohmann's text reads "[json.exception.parse_error.101] parse error at line 3,
        // column 5: syntax error while parsing ..."; keep the part after the position. Its
        // line is where the reader stopped, which can be past a line break; the last
        // character read that was not blank is the token a designer has to fix.
        std::string what = failure.what();
        const size_t column = what.find("column ");
        const size_t colon = what.find(": ", column == std::string::npos ? 0 : column);
        if (colon != std::string::npos) what = what.substr(colon + 2);
        // The text ends with what was last read, which can be a whole damaged file.
        fail(position_.tokenLine, FaultText::quote(what, quotedParseErrorLength));
        return false;
    }

    Json root;
    std::unordered_map<std::string, int> lines;
    int errorLine = 0;
    std::string error;

private:
    struct Open {
        Json* value;
        Pointer path;
    };

    void fail(int line, std::string what) {
        if (!error.empty()) return;
        errorLine = line;
        error = std::move(what);
    }

    // Places a value below the innermost open container (or as the root) and records
    // its line; returns where it now lives.
    std::pair<Json*, Pointer> place(Json value) {
        if (open_.empty()) {
            root = std::move(value);
            lines[""] = position_.tokenLine;
            return {&root, Pointer()};
        }
        Open& parent = open_.back();
        Json* placed = nullptr;
        Pointer path;
        if (parent.value->is_array()) {
            path = parent.path / parent.value->size();
            parent.value->push_back(std::move(value));
            placed = &parent.value->back();
        } else {
            path = parent.path / key_;
            placed = &(*parent.value)[key_];
            *placed = std::move(value);
        }
        lines[path.to_string()] = position_.tokenLine;
        return {placed, std::move(path)};
    }

    bool add(Json value) {
        place(std::move(value));
        return true;
    }

    bool open(Json container) {
        // Each open container keeps its path, so depth costs time and memory squared.
        if (open_.size() >= JsonDocument::maxDepth) {
            fail(position_.tokenLine, "nested more than " + std::to_string(JsonDocument::maxDepth) +
                                          " deep (lists and objects within each other)");
            return false;
        }
        auto [placed, path] = place(std::move(container));
        open_.push_back({placed, std::move(path)});
        return true;
    }

    bool close() {
        open_.pop_back();
        return true;
    }

    const TextPosition& position_;
    std::vector<Open> open_;
    std::string key_;
};

std::string describeRange(int64_t minimum, int64_t maximum) {
    if (maximum >= std::numeric_limits<int32_t>::max()) return ">= " + std::to_string(minimum);
    return "from " + std::to_string(minimum) + " to " + std::to_string(maximum);
}

std::string describeRange(double minimum, double maximum) {
    std::ostringstream text;
    if (maximum >= std::numeric_limits<double>::max()) {
        text << ">= " << minimum;
    } else {
        text << "from " << minimum << " to " << maximum;
    }
    return text.str();
}

} // namespace

JsonDocument::JsonDocument(std::string name, Json root, std::unordered_map<std::string, int> lines)
    : name_(std::move(name)), root_(std::move(root)), lines_(std::move(lines)) {}

std::optional<JsonDocument> JsonDocument::parseFile(const std::filesystem::path& path,
                                                    std::vector<std::string>& errors,
                                                    std::string displayName) {
    if (displayName.empty()) displayName = path.string();
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        errors.push_back(displayName + ": 1: is a folder, where a file is expected");
        return std::nullopt;
    }
    const std::string tooBig = "; a content file holds at most " + std::to_string(maxFileBytes);
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec && size > maxFileBytes) {
        errors.push_back(displayName + ": 1: the file is " + std::to_string(size) + " bytes" + tooBig);
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(displayName + ": 1: the file cannot be read (missing or not accessible)");
        return std::nullopt;
    }
    // One byte more than measured tells a file that grew since (or a device without a
    // size) from one that fits. A buffer of the measured size, not of the limit: content
    // is read at every start, and zeroing a mebibyte per file cost more than parsing it.
    const size_t room = ec ? maxFileBytes + 1 : static_cast<size_t>(size) + 1;
    std::string text(room, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) {
        errors.push_back(displayName + ": 1: the file cannot be read");
        return std::nullopt;
    }
    text.resize(static_cast<size_t>(in.gcount()));
    // A file that grew past its measured size is read again up to the limit.
    if (text.size() == room && room <= maxFileBytes) {
        text.resize(maxFileBytes + 1, '\0');
        in.read(text.data() + room, static_cast<std::streamsize>(maxFileBytes + 1 - room));
        if (in.bad()) {
            errors.push_back(displayName + ": 1: the file cannot be read");
            return std::nullopt;
        }
        text.resize(room + static_cast<size_t>(in.gcount()));
    }
    if (text.size() > maxFileBytes) {
        errors.push_back(displayName + ": 1: the file holds more bytes" + tooBig);
        return std::nullopt;
    }
    return parseText(text, std::move(displayName), errors);
}

std::optional<JsonDocument> JsonDocument::parseText(std::string_view text, std::string displayName,
                                                    std::vector<std::string>& errors) {
    TextPosition position;
    LineRecordingSax sax(position);
    const CountingIterator first(text.data(), &position);
    const CountingIterator last(text.data() + text.size(), &position);
    bool parsed = false;
    try {
        parsed = Json::sax_parse(first, last, &sax);
    } catch (const std::exception& error) {
        // The SAX path reports errors through parse_error; this is only a safety net.
        if (sax.error.empty()) {
            sax.errorLine = position.tokenLine;
            sax.error = error.what();
        }
    }
    if (!parsed || !sax.error.empty()) {
        errors.push_back(displayName + ": " + std::to_string(sax.errorLine) + ": " +
                         (sax.error.empty() ? std::string("not valid JSON") : sax.error));
        return std::nullopt;
    }
    return JsonDocument(std::move(displayName), std::move(sax.root), std::move(sax.lines));
}

int JsonDocument::lineOf(const Pointer& where) const {
    Pointer at = where;
    while (true) {
        const auto found = lines_.find(at.to_string());
        if (found != lines_.end()) return found->second;
        if (at.empty()) return 1;
        at = at.parent_pointer();
    }
}

std::string JsonDocument::message(const Pointer& where, std::string_view what) const {
    std::string line = name_;
    line += ": ";
    line += std::to_string(lineOf(where));
    line += ": ";
    line += what;
    return line;
}

const JsonDocument::Json* JsonDocument::find(const Pointer& where) const {
    // Only pointers recorded while parsing name values; this also keeps nlohmann's
    // throwing look-ups (a non-numeric index into an array) out of reach.
    if (lines_.find(where.to_string()) == lines_.end()) return nullptr;
    try {
        return &root_.at(where);
    } catch (const std::exception&) {
        return nullptr;
    }
}

bool JsonDocument::expectObject(const Pointer& where, std::string_view label,
                                std::vector<std::string>& errors) const {
    const Json* value = find(where);
    if (value && value->is_object()) return true;
    errors.push_back(message(where, std::string(label) + " must be an object"));
    return false;
}

bool JsonDocument::expectArray(const Pointer& where, std::string_view label,
                               std::vector<std::string>& errors) const {
    const Json* value = find(where);
    if (value && value->is_array()) return true;
    errors.push_back(message(where, std::string(label) + " must be a list"));
    return false;
}

bool JsonDocument::rejectUnknownFields(const Pointer& object, const std::vector<std::string_view>& allowed,
                                       std::vector<std::string>& errors) const {
    const Json* value = find(object);
    if (!value || !value->is_object()) return true;
    bool clean = true;
    for (const auto& item : value->items()) {
        bool known = false;
        for (std::string_view name : allowed) known = known || item.key() == name;
        if (!known) {
            errors.push_back(message(object / item.key(), "unknown field \"" + FaultText::quote(item.key()) + "\""));
            clean = false;
        }
    }
    return clean;
}

const JsonDocument::Json* JsonDocument::field(const Pointer& object, std::string_view key, bool required,
                                              std::vector<std::string>& errors) const {
    const Json* value = find(object);
    if (!value || !value->is_object()) return nullptr;
    const auto found = value->find(key);
    if (found == value->end()) {
        if (required) errors.push_back(message(object, "missing field \"" + std::string(key) + "\""));
        return nullptr;
    }
    return &*found;
}

std::optional<std::string> JsonDocument::readString(const Pointer& object, std::string_view key,
                                                    std::vector<std::string>& errors,
                                                    std::optional<std::string> fallback) const {
    const Json* value = field(object, key, !fallback.has_value(), errors);
    if (!value) return fallback;
    if (!value->is_string()) {
        errors.push_back(message(object / std::string(key), std::string(key) + " must be a text in quotes"));
        return std::nullopt;
    }
    return value->get<std::string>();
}

std::optional<int64_t> JsonDocument::readInt(const Pointer& object, std::string_view key, int64_t minimum,
                                             int64_t maximum, std::vector<std::string>& errors,
                                             std::optional<int64_t> fallback) const {
    const Json* value = field(object, key, !fallback.has_value(), errors);
    if (!value) return fallback;
    std::optional<int64_t> whole;
    if (value->is_number_integer() && !value->is_number_unsigned()) {
        whole = value->get<int64_t>();
    } else if (value->is_number_unsigned()) {
        const uint64_t u = value->get<uint64_t>();
        if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) whole = static_cast<int64_t>(u);
    } else if (value->is_number_float()) {
        const double d = value->get<double>();
        if (std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 9.0e15) whole = static_cast<int64_t>(d);
    }
    if (!whole || *whole < minimum || *whole > maximum) {
        errors.push_back(message(object / std::string(key),
                                 std::string(key) + " must be a whole number " + describeRange(minimum, maximum)));
        return std::nullopt;
    }
    return whole;
}

std::optional<double> JsonDocument::readNumber(const Pointer& object, std::string_view key, double minimum,
                                               double maximum, std::vector<std::string>& errors,
                                               std::optional<double> fallback) const {
    const Json* value = field(object, key, !fallback.has_value(), errors);
    if (!value) return fallback;
    const double number = value->is_number() ? value->get<double>() : std::nan("");
    if (!(number >= minimum && number <= maximum)) {
        errors.push_back(message(object / std::string(key),
                                 std::string(key) + " must be a number " + describeRange(minimum, maximum)));
        return std::nullopt;
    }
    return number;
}

std::optional<bool> JsonDocument::readBool(const Pointer& object, std::string_view key,
                                           std::vector<std::string>& errors, std::optional<bool> fallback) const {
    const Json* value = field(object, key, !fallback.has_value(), errors);
    if (!value) return fallback;
    if (!value->is_boolean()) {
        errors.push_back(message(object / std::string(key), std::string(key) + " must be true or false"));
        return std::nullopt;
    }
    return value->get<bool>();
}

} // namespace jp
