#pragma once

namespace jp {

class AdService;
class CatRoster;
class Engine;
class LevelContent;
class PlayerProfileData;
class ShopCatalogue;
class Translations;

// What the game's scenes use beyond their own objects: the content loaded into the
// engine (roster, catalogue, levels, translations), the adverts and the player's profile. The app, or a test,
// makes one for its engine and registers the scenes with it; a builder hands each
// behaviour it places the services that behaviour uses (a plain pointer: every service
// outlives the engine's scenes). Nothing is owned.
struct GameServices {
    CatRoster& roster;
    ShopCatalogue& catalogue;
    LevelContent& levels;
    AdService& adverts;
    Translations& translations;
    PlayerProfileData& profile;

    // The content `engine` holds (GameContent loads it there), with `adverts` and `profile`.
    static GameServices of(Engine& engine, AdService& adverts, PlayerProfileData& profile);
};

} // namespace jp
