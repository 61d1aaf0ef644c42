#pragma once

namespace jp {

// What the bot makes of the game at one moment, in the terms it plans in. The world
// scrolls and the cat climbs or dives by whole frames, so both are measured per frame:
// a pickup comes level with the cat after `arrival` frames of scrolling, and the cat
// moves `climb` up or down a frame. Heights are the cat's centre; the limits already
// leave the cat's half-height (and a jaw still closing in) out. Filled by Autoplayer,
// read by AutoplayerPlanner; plain data, made once.
struct AutoplayerView {
    static constexpr int maxPickups = 128;

    struct Pickup {
        float arrival = 0.0f; // frames of scrolling until it is level with the cat
        float y = 0.0f;       // its height as the bot sees it
        float reach = 0.0f;   // centre distance at which the cat takes it
        float value = 0.0f;   // what it is worth to the bot now
        bool opensJaws = false;
    };

    float y = 0.0f;         // the cat's height after the coming frame
    int direction = -1;     // +1 up, -1 down: the coming frame's, and after it unless tapped
    float scroll = 0.05f;   // world units the pickups come closer a frame
    float climb = 0.05f;    // world units the cat moves up or down a frame
    // Frames after the coming one that the cat can fly on untapped and stay clear of
    // the jaw ahead (worked out with the game's own arithmetic). 0: tap now.
    int framesToLimit = 0;
    int framesToNextTap = 0; // frames before the bot's hand can tap again (0: now)
    float upper = 0.0f;     // highest and lowest heights clear of the jaws
    float lower = 0.0f;
    float openUpper = 0.0f; // the same once an open-jaw coin has opened them
    float openLower = 0.0f;
    bool jawsFrozen = false; // taps send no jaw
    float horizon = 0.0f;    // frames ahead the bot looks
    int pickupCount = 0;
    Pickup pickups[maxPickups]; // by arrival
};

} // namespace jp
