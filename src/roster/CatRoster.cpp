/*
 * Turns the roster document into shared cat records and looks them up by id or object name.
 * Loading parses the file and hands it to adopt, which reads and checks each cat by itself and
 * then the list as a whole. Messages from all these steps gather in one vector, and the held
 * roster is replaced only if that vector is empty, so a failed load keeps the earlier cats. Cats
 * given directly to setCats skip these checks.
 */
#include "roster/CatRoster.h"

#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "roster/CatEntry.h"
#include "platform/base/FaultText.h"
#include "platform/content/JsonDocument.h"
#include "platform/base/Log.h"
#include "platform/pictures/ResourcePath.h"

namespace jp {

namespace {

using Pointer = JsonDocument::Pointer;

// Upper bound for the whole numbers of a cat, which are read as 64 bits but kept as int32.
constexpr int64_t int32Max = std::numeric_limits<int32_t>::max();

// Every field readCat reads must be listed here too, or a cat that uses it is refused for an
// unknown field.
const std::vector<std::string_view> catFields = {
    "objectName", "catName", "catId", "sceneryNo", "gemCost", "infCost", "power", "enchanceType",
    "livesLeft", "isInfinite", "otherPowerText", "isDog", "catPic", "catLockedPic"};

// Compares with plain ASCII ranges, independent of the locale: a space, a dot or any byte of an
// accented UTF-8 letter is refused.
bool isNameCharacter(char c, bool lowerCaseOnly) {
    if (c >= 'a' && c <= 'z') return true;
    if (c >= '0' && c <= '9') return true;
    if (c == '_' || c == '-') return true;
    return !lowerCaseOnly && c >= 'A' && c <= 'Z';
}

// Names end up in the profile's lists, in skin names and in folder names, so they keep to
// characters that are safe in all of them.
bool isPlainName(std::string_view name, bool lowerCaseOnly) {
    if (name.empty()) return false;
    for (char c : name) {
        if (!isNameCharacter(c, lowerCaseOnly)) return false;
    }
    return true;
}

// Finds the value by trying 0 to count - 1 and comparing names exactly, so it relies on
// enumerators numbered from 0 without gaps. An unknown name gives nullopt, and the caller writes
// the message.
template <class Enum>
std::optional<Enum> enumByName(std::string_view name, int count, std::string_view (*nameOf)(Enum)) {
    for (int value = 0; value < count; ++value) {
        const Enum candidate = static_cast<Enum>(value);
        if (nameOf(candidate) == name) return candidate;
    }
    return std::nullopt;
}

// Joins the names in enum order with ", " between them, over the same range enumByName searches,
// so a message offers just the names that are accepted.
template <class Enum>
std::string enumChoices(int count, std::string_view (*nameOf)(Enum)) {
    std::string text;
    for (int value = 0; value < count; ++value) {
        if (value > 0) text += ", ";
        text += nameOf(static_cast<Enum>(value));
    }
    return text;
}

// Both counts must grow with their enums: a type numbered at or past its count is refused by
// enumByName and missing from the choices in the message.
constexpr int powerCoinTypeCount = 8;
constexpr int powerEnhanceTypeCount = 5;

// Reads one cat; nullptr (with messages in `errors`) when anything in it is wrong.
std::shared_ptr<CatEntry> readCat(const JsonDocument& doc, const Pointer& at, std::vector<std::string>& errors) {
    if (!doc.expectObject(at, "each cat", errors)) return nullptr;
    // The vector may already hold messages about earlier cats, so this cat is judged by growth: 3
    // messages before and 3 after is a good cat, 4 after is a refused one.
    const size_t before = errors.size();
    doc.rejectUnknownFields(at, catFields, errors);

    auto cat = std::make_shared<CatEntry>();
    // All fields are read before any is judged, so one pass can report several mistakes in a cat.
    // A result may be empty, which is why each check below tests it before looking inside.
    const auto objectName = doc.readString(at, "objectName", errors);
    const auto catName = doc.readString(at, "catName", errors);
    const auto catId = doc.readString(at, "catId", errors);
    const auto sceneryNo = doc.readInt(at, "sceneryNo", 0, int32Max, errors);
    const auto gemCost = doc.readInt(at, "gemCost", 0, int32Max, errors);
    const auto infCost = doc.readInt(at, "infCost", 0, int32Max, errors, 1);
    const auto power = doc.readString(at, "power", errors);
    const auto enchanceType = doc.readString(at, "enchanceType", errors);
    const auto livesLeft = doc.readInt(at, "livesLeft", 0, int32Max, errors, 0);
    const auto isInfinite = doc.readBool(at, "isInfinite", errors, false);
    const auto otherPowerText = doc.readString(at, "otherPowerText", errors, std::string());
    const auto isDog = doc.readBool(at, "isDog", errors, false);
    const auto catPic = doc.readString(at, "catPic", errors);
    const auto catLockedPic = doc.readString(at, "catLockedPic", errors);

    if (objectName && !isPlainName(*objectName, false)) {
        errors.push_back(doc.message(at / "objectName", "objectName must be letters, digits, '_' or '-'"));
    }
    if (catId && !isPlainName(*catId, false)) {
        errors.push_back(doc.message(at / "catId", "catId must be letters, digits, '_' or '-'"));
    }
    if (catName && !isPlainName(*catName, true)) {
        errors.push_back(doc.message(at / "catName",
                                     "catName must be lower-case letters, digits, '_' or '-' (it names a folder)"));
    }
    for (const auto& [key, path] : {std::pair{"catPic", catPic}, std::pair{"catLockedPic", catLockedPic}}) {
        if (path && !isResourcePath(*path)) {
            errors.push_back(doc.message(at / key, std::string(key) +
                                                       " must be a path below the asset folder, like "
                                                       "\"cats/ginger/face@4x\""));
        }
    }
    // Stays empty both when the field could not be read and when its name is unknown, so the
    // combined checks further down skip it and add no second message about the same mistake.
    std::optional<PowerCoinType> powerType;
    if (power) {
        powerType = enumByName<PowerCoinType>(*power, powerCoinTypeCount, powerCoinTypeName);
        if (!powerType) {
            errors.push_back(doc.message(at / "power", "power must be one of " +
                                                           enumChoices<PowerCoinType>(powerCoinTypeCount,
                                                                                      powerCoinTypeName)));
        }
    }
    std::optional<PowerEnhanceType> enhanceType;
    if (enchanceType) {
        enhanceType = enumByName<PowerEnhanceType>(*enchanceType, powerEnhanceTypeCount, powerEnhanceTypeName);
        if (!enhanceType) {
            errors.push_back(doc.message(at / "enchanceType",
                                         "enchanceType must be one of " +
                                             enumChoices<PowerEnhanceType>(powerEnhanceTypeCount,
                                                                           powerEnhanceTypeName)));
        }
    }
    // The game shows "ERROR 1" / "Error 2" / "Error 3" / a power named "none" for these;
    // checked content never gets that far.
    if (enhanceType && otherPowerText) {
        // The text and the type "other" must come together: "other" with an empty text fails, and
        // so does "time" with any text. The first message points at the cat itself, since the
        // field may not be there to point at.
        if (*enhanceType == PowerEnhanceType::other && otherPowerText->empty()) {
            errors.push_back(doc.message(at, "otherPowerText must describe the ability when enchanceType is \"other\""));
        } else if (*enhanceType != PowerEnhanceType::other && !otherPowerText->empty()) {
            errors.push_back(doc.message(at / "otherPowerText",
                                         "otherPowerText is only for enchanceType \"other\""));
        }
    }
    // Independent of the check above: "none" with a text gets both messages.
    if (enhanceType && *enhanceType == PowerEnhanceType::none) {
        errors.push_back(doc.message(at / "enchanceType",
                                     "enchanceType \"none\" has no ability text to show: choose enhance, time, "
                                     "chance, or other with an otherPowerText"));
    }
    // These three types work on a power coin, so they need a power other than "none"; "other" may
    // go with either.
    const bool actsOnPower = enhanceType && (*enhanceType == PowerEnhanceType::enhance ||
                                             *enhanceType == PowerEnhanceType::time ||
                                             *enhanceType == PowerEnhanceType::chance);
    if (actsOnPower && powerType && *powerType == PowerCoinType::none) {
        errors.push_back(doc.message(at / "power", "power must name a power coin when enchanceType is \"" +
                                                       *enchanceType + "\""));
    }
    // Guards every dereference below: it counts on a reader that returns nothing having left a
    // message, and on the enum lookups above doing the same.
    if (errors.size() != before) return nullptr;

    cat->objectName = *objectName;
    cat->catName = *catName;
    cat->catId = *catId;
    // The casts to int32 lose nothing, because each number was read with the bounds 0 to int32Max.
    cat->sceneryNo = static_cast<int32_t>(*sceneryNo);
    cat->gemCost = static_cast<int32_t>(*gemCost);
    cat->infCost = static_cast<int32_t>(*infCost);
    cat->power = *powerType;
    cat->enchanceType = *enhanceType;
    cat->livesLeft = static_cast<int32_t>(*livesLeft);
    cat->isInfinite = *isInfinite;
    cat->otherPowerText = *otherPowerText;
    cat->isDog = *isDog;
    cat->catPicPath = *catPic;
    cat->catLockedPicPath = *catLockedPic;
    return cat;
}

// Duplicates, the default cat: what only the whole list can show.
void checkRoster(const JsonDocument& doc, const std::vector<std::pair<Pointer, std::shared_ptr<CatEntry>>>& cats,
                 std::vector<std::string>& errors) {
    std::map<std::string, int, std::less<>> idLines;
    std::map<std::string, int, std::less<>> objectLines;
    const CatEntry* defaultCat = nullptr;
    Pointer defaultAt;
    for (const auto& [at, cat] : cats) {
        const auto [id, idFresh] = idLines.emplace(cat->catId, doc.lineOf(at / "catId"));
        if (!idFresh) {
            errors.push_back(doc.message(at / "catId", "catId \"" + FaultText::quote(cat->catId) +
                                                           "\" is already used by the cat on line " +
                                                           std::to_string(id->second)));
        }
        const auto [object, objectFresh] = objectLines.emplace(cat->objectName, doc.lineOf(at / "objectName"));
        if (!objectFresh) {
            errors.push_back(doc.message(at / "objectName", "objectName \"" + FaultText::quote(cat->objectName) +
                                                                "\" is already used by the cat on line " +
                                                                std::to_string(object->second)));
        }
        // Takes the first cat with the default id; a second one is already reported as a duplicate
        // above.
        if (cat->catId == CatRoster::defaultCatId && !defaultCat) {
            defaultCat = cat.get();
            defaultAt = at;
        }
    }
    const std::string defaultId(CatRoster::defaultCatId);
    // The list holds only cats that readCat accepted, so a default cat refused there leads here as
    // well. An empty array does too, which means a roster that loads has at least one cat.
    if (!defaultCat) {
        errors.push_back(doc.message(Pointer("/cats"), "no cat has catId \"" + defaultId +
                                                           "\", the cat every new player starts with"));
    } else if (!defaultCat->isInfinite) {
        errors.push_back(doc.message(defaultAt, "the default cat \"" + defaultId +
                                                    "\" must have isInfinite true, so that it can always be played"));
    }
}

// The whole file: {"cats": [ ... ]}, in browsing order.
std::vector<std::shared_ptr<CatEntry>> readRoster(const JsonDocument& doc, std::vector<std::string>& errors) {
    const Pointer root;
    if (!doc.expectObject(root, "the roster", errors)) return {};
    doc.rejectUnknownFields(root, {"cats"}, errors);
    const Pointer list("/cats");
    // Tested before the array check so that an absent list gets its own message; the size call
    // further down also relies on the list being there.
    if (!doc.find(list)) {
        errors.push_back(doc.message(root, "missing field \"cats\""));
        return {};
    }
    if (!doc.expectArray(list, "cats", errors)) return {};

    std::vector<std::pair<Pointer, std::shared_ptr<CatEntry>>> read;
    const size_t count = doc.find(list)->size();
    for (size_t i = 0; i < count; ++i) {
        const Pointer at = list / i;
        // A refused cat does not end the loop, so mistakes in later cats are reported in the same
        // run. The pointer is kept beside the cat because checkRoster needs it to name lines.
        if (std::shared_ptr<CatEntry> cat = readCat(doc, at, errors)) read.emplace_back(at, std::move(cat));
    }
    checkRoster(doc, read, errors);
    // One mistake anywhere refuses the whole roster; no shortened list without the bad cat is
    // returned.
    if (!errors.empty()) return {};
    std::vector<std::shared_ptr<CatEntry>> cats;
    for (auto& [at, cat] : read) cats.push_back(std::move(cat));
    return cats;
}

} // namespace

std::vector<std::string> CatRoster::load(const std::filesystem::path& contentDir) {
    std::vector<std::string> errors;
    const std::optional<JsonDocument> doc = JsonDocument::parseFile(contentDir / fileName, errors);
    if (doc) adopt(*doc, errors);
    // Applied last, when the messages from parsing and from the roster checks are all in.
    FaultText::limitPerFile(errors);
    return errors;
}

// Expects `errors` to be empty on entry: a message left from earlier work refuses even a good
// document. The new list replaces the old one whole, but records that scenes still share live on
// through their own pointers.
void CatRoster::adopt(const JsonDocument& doc, std::vector<std::string>& errors) {
    std::vector<std::shared_ptr<CatEntry>> cats = readRoster(doc, errors);
    if (!errors.empty()) return;
    cats_ = std::move(cats);
}

// Takes the list as it is. Its pointers must not be null, since both lookups read through each one
// they pass.
void CatRoster::setCats(std::vector<std::shared_ptr<CatEntry>> cats) { cats_ = std::move(cats); }

// Exact, case-sensitive search in browsing order. Ids are unique in a roster that was loaded; in
// one given to setCats the first match wins. Returns the shared record itself, so changes to it
// are seen by its other holders, or nullptr when no cat matches.
std::shared_ptr<CatEntry> CatRoster::findById(std::string_view catId) const {
    for (const std::shared_ptr<CatEntry>& cat : cats_) {
        if (cat->catId == catId) return cat;
    }
    return nullptr;
}

std::shared_ptr<CatEntry> CatRoster::findByObjectName(std::string_view objectName) const {
    for (const std::shared_ptr<CatEntry>& cat : cats_) {
        if (cat->objectName == objectName) return cat;
    }
    return nullptr;
}

// Null until a roster with that id is held: a loaded one is checked for it, one from setCats is
// not.
std::shared_ptr<CatEntry> CatRoster::defaultCat() const { return findById(defaultCatId); }

} // namespace jp
