#pragma once

namespace jp {

class Button;
class CatDisplay;
class CatRoster;
class CatSelectParallax;
class CatSelectSceneManager;
class Hud;
class PlayerProfileData;
class SceneObject;
class backButtonBehaviour;
class oneshotAudio;
class roundRobinAudio;

// The pieces CatSelectScene::build puts together, one function per group of objects,
// each returning what the rest of the build wires. Everything returned is transient:
// valid inside the build call only (the wiring turns it into Refs).
class CatSelectSceneBuilder {
public:
    struct Stages {
        CatDisplay& a;
        CatDisplay& b;
    };
    struct Ui {
        Button& back;
        backButtonBehaviour& backBehaviour;
        Button& prev;
        Button& next;
        Button& choose;
        Button& spendGems;
        Button& spendInf;
    };
    struct Popover {
        SceneObject& shown; // active while the popover is up
        Button& toShop;
        Button& dismiss;
    };
    struct Question {
        SceneObject& shown; // active while the question is up
        Button& yes;
        Button& no;
    };
    struct Sounds {
        oneshotAudio& effects;
        roundRobinAudio& taps;
    };

    // --- World (CatSelectSceneWorld.cpp) ---------------------------------------------
    static SceneObject& camera();
    // The manager's object, with the screen fitting beside it.
    static CatSelectSceneManager& manager(SceneObject& camera);
    // The three layers, placed by cat index for a roster of `cats` cats.
    static CatSelectParallax& parallax(CatSelectSceneManager& manager, int cats);
    // Stage A in view, stage B beside it, each with the model of `roster`'s cats; sets
    // the manager's stage sprites.
    static Stages stages(CatSelectSceneManager& manager, const CatRoster& roster);

    // --- Screens (CatSelectSceneUi.cpp) -------------------------------------------------
    // The main canvas: back, browse, the information box with the choose button and the
    // purchase panel; sets the manager's widget references.
    static Ui ui(CatSelectSceneManager& manager);
    // The "not enough" popover on its own canvas, with its animator.
    static Popover popover(CatSelectSceneManager& manager);
    // The purchase question ("Buy tabby for 25 gems?" Yes / No) on its own canvas, above
    // the popover, with its animator.
    static Question buyQuestion(CatSelectSceneManager& manager);

    // --- Sound (CatSelectSceneUi.cpp) ---------------------------------------------------
    static Sounds sounds(PlayerProfileData& profile);
};

} // namespace jp
