// The settings store's opening path: the input is the profile file as found on disk.
// Whatever it holds, the store opens (the file, a fresh one after moving damage aside, or
// memory), reads every known key, and a save of a change either lands or says it did not.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzFolder.h"
#include "platform/store/SettingsStore.h"
#include "profile/PlayerProfileData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    jp::fuzz::FuzzFolder::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    jp::fuzz::FuzzFolder::clear();
    jp::fuzz::FuzzFolder::write("profile.sqlite", data, size);
    const std::filesystem::path file = jp::fuzz::FuzzFolder::path() / "profile.sqlite";
    {
        const auto& types = jp::PlayerProfileData::keyTypes();
        std::unique_ptr<jp::SettingsStore> store = jp::SettingsStore::open(file, 0, types);
        for (const auto& [key, type] : types) {
            if (type == jp::SettingsStore::Type::Integer) {
                (void)store->getInt(key);
            } else {
                (void)store->getString(key);
            }
        }
        const int64_t before = store->getInt(jp::PlayerProfileData::totalCoinsKey);
        store->addToInt(jp::PlayerProfileData::totalCoinsKey, 1);
        const bool saved = store->save();
        // A save that lands reads back what it wrote.
        if (saved && store->isPersistent() && before < INT64_MAX &&
            store->getInt(jp::PlayerProfileData::totalCoinsKey) != before + 1) {
            __builtin_trap();
        }
    }
    return 0;
}
