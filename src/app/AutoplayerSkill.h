#pragma once

namespace jp {

// How well the bot plays, from a skill of 0 (a beginner) to 1 (the best it can). Each
// figure is a straight blend between the two ends, so that skills in between play in
// between.
struct AutoplayerSkill {
    // Without --autoplay-skill: a good player who still makes the odd mistake.
    static constexpr float defaultSkill = 0.8f;

    float skill = defaultSkill;
    // Frames between two looks at the game (its reaction delay): between looks the bot
    // keeps to the tap it planned and sees no new pickup.
    int reactionFrames = 1;
    // Frames the bot keeps, as it means to, between a jaw and the cat's edge.
    float marginFrames = 0.0f;
    // How many frames too early it may think the jaw is reached (misjudgement that costs
    // room), and the chance that a tap comes late, past its margin (which a jaw punishes).
    float misjudgeFrames = 0.0f;
    float slipChance = 0.0f;
    // How far off, in world units, it sees a pickup's height.
    float sightError = 0.0f;
    // Share of the pickups coming in that it looks at (the nearest first).
    float lookAhead = 1.0f;
    // The fewest frames between two of its taps: a hand taps some ten times a second.
    int tapGapFrames = 6;
    // Taps ahead that it thinks through, and pickups it considers steering to per tap.
    int planTaps = 1;
    int targetsPerTap = 1;

    // The figures of `skill`, clamped to 0..1.
    static AutoplayerSkill of(float skill);
};

} // namespace jp
