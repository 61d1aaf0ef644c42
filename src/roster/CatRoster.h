#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace jp {

class CatEntry;
class JsonDocument;

// The cat records of the game, read from the content folder's "cats.json", in browsing
// order. The records live as long as the roster (an engine's: as long as that
// engine) and every scene of that engine shares them.
class CatRoster {
public:
    static constexpr std::string_view fileName = "cats.json";
    // The cat every new player starts with; the content must give it unlimited lives.
    static constexpr std::string_view defaultCatId = "ginger";

    // Reads and checks <contentDir>/cats.json. Returns every problem as a
    // "file: line: what is wrong" line; empty on success. On success the records replace
    // the roster's, with the lives the content gives (what a player's profile keeps of
    // them is put back from above, by the profile); on failure the roster is left as it
    // was.
    std::vector<std::string> load(const std::filesystem::path& contentDir);

    // Replaces the records as they are, unchecked (tests and tools that build cats in code).
    void setCats(std::vector<std::shared_ptr<CatEntry>> cats);

    // Every record in browsing order.
    const std::vector<std::shared_ptr<CatEntry>>& cats() const { return cats_; }
    // The record with that catId, or nullptr.
    std::shared_ptr<CatEntry> findById(std::string_view catId) const;
    // The record with that object name, or nullptr.
    std::shared_ptr<CatEntry> findByObjectName(std::string_view objectName) const;
    // The "ginger" record (always playable in checked content), or nullptr when the
    // roster holds none.
    std::shared_ptr<CatEntry> defaultCat() const;

private:
    // Checks the parsed file; on success takes its records.
    void adopt(const JsonDocument& doc, std::vector<std::string>& errors);

    std::vector<std::shared_ptr<CatEntry>> cats_;
};

} // namespace jp
