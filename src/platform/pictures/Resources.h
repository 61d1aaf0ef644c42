#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace jp {

class Sprite;
class AudioClip;

// Loads built assets by path below one root folder, without extension:
// load<Sprite>("coins/coin@4x") reads "<root>/coins/coin@4x.png". A missing file is
// "none" (nullptr, or an empty list) and the caller's rule applies: it never crashes.
// Loaded resources and folder listings are cached by path and shared.
class Resources {
public:
    // Another root than the current one drops the caches.
    static void setRoot(std::filesystem::path root);
    static const std::filesystem::path& root();

    template <class T>
    static std::shared_ptr<T> load(std::string_view path);
    // Every resource of that kind directly in a folder, in name order with runs of
    // digits compared as numbers ("frame2" before "frame10").
    template <class T>
    static std::vector<std::shared_ptr<T>> loadAll(std::string_view folder);
    // The same, but only the files whose stem `keep` accepts are read at all (a folder of
    // quality variants decodes just the variant wanted).
    template <class T>
    static std::vector<std::shared_ptr<T>> loadAll(std::string_view folder,
                                                   const std::function<bool(std::string_view stem)>& keep);

    // Files with that extension (".png") directly in a folder, in that order. Listed once
    // and kept until the caches are cleared: the assets do not change while running.
    static std::vector<std::filesystem::path> listFolder(std::string_view folder, std::string_view extension);
    // True when a comes before b in that order.
    static bool naturalLess(std::string_view a, std::string_view b);
    static void clearCache();
    // Engine use: each resource kind registers how to drop its cache.
    static void addCacheClearer(void (*clear)());
    // A cache of the caller's (anything with clear()), made on first use and emptied with
    // the others by clearCache(). One for each type: give each cache a type of its own.
    template <class Cache>
    static Cache& cacheOf() {
        static Cache cache;
        static const bool registered = (addCacheClearer([] { cache.clear(); }), true);
        (void)registered;
        return cache;
    }
};

// Defined with the resource kinds (Sprite.cpp, AudioClip.cpp).
template <>
std::shared_ptr<Sprite> Resources::load<Sprite>(std::string_view path);
template <>
std::vector<std::shared_ptr<Sprite>> Resources::loadAll<Sprite>(std::string_view folder);
template <>
std::vector<std::shared_ptr<Sprite>> Resources::loadAll<Sprite>(
    std::string_view folder, const std::function<bool(std::string_view stem)>& keep);
template <>
std::shared_ptr<AudioClip> Resources::load<AudioClip>(std::string_view path);
template <>
std::vector<std::shared_ptr<AudioClip>> Resources::loadAll<AudioClip>(std::string_view folder);

} // namespace jp
