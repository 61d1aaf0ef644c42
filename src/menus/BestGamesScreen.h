#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/base/Ref.h"
#include "menus/ButtonFocus.h"

namespace jp {

class PlayerProfileData;
class CatRoster;
class SceneObject;
class Text;
class Translations;

// The table of best games over the title: the ten best scores with the cat that played
// each and the day. Opened by the title's trophy; its Close button (where the focus
// starts; Enter or the pad's south button), Esc or the pad's east button close it.
// While it is up it takes the keys and its shade covers the title. Its widgets are made
// when it is first opened: a session that never opens it has none of them, so the
// objects of its games are the ones they always were.
class BestGamesScreen : public Behaviour {
public:
    PlayerProfileData* profile = nullptr; // scene data: the player's profile
    // One line of the table: the place and score, the cat, the day.
    struct Row {
        Ref<Text> score;
        Ref<Text> cat;
        Ref<Text> date;
    };

    // Made by the first open() through makeWidgets: the screen (hidden while closed),
    // one row a place, the line for an empty table, the Close button.
    Ref<SceneObject> screen;
    std::vector<Row> rows;
    Ref<Text> emptyLine;
    ButtonFocus focus;
    // Makes the table's widgets into this one; set by the scene's builder, which owns
    // the layout.
    std::function<void(BestGamesScreen&)> makeWidgets;
    // Scene data: the cats' names, in the player's words.
    const CatRoster* roster = nullptr;
    const Translations* translations = nullptr;

    void update() override;

    bool isOpen() const;
    // Whether the screen answers the keys in this frame: open, or opened or closed by a
    // key in it (so that the same key does not reach the title's buttons too).
    bool holdsKeys() const;

    // The trophy's action: fills the table from the profile and shows it.
    void open();
    void close();

    // "Ginger" for a catId of the roster; the stored id as it stands for one it does not hold.
    std::string catShown(const std::string& catId) const;

private:
    uint64_t openedInFrame_ = 0;
    uint64_t closedInFrame_ = 0;
};

} // namespace jp
