/*
 * Works out the bot's playing figures by clamping the skill once and passing it through one linear
 * blend for each figure.
 */
#include "app/AutoplayerSkill.h"

#include <algorithm>
#include <cmath>

namespace jp {

namespace {

float blend(float beginner, float best, float skill) { return beginner + (best - beginner) * skill; }

} // namespace

AutoplayerSkill AutoplayerSkill::of(float skill) {
    AutoplayerSkill s;
    s.skill = std::clamp(skill, 0.0f, 1.0f);
    const float k = s.skill;
    s.reactionFrames = static_cast<int>(std::lround(blend(12.0f, 1.0f, k)));
    s.marginFrames = blend(2.0f, 0.0f, k);
    s.misjudgeFrames = blend(3.0f, 0.0f, k);
    s.slipChance = blend(0.02f, 0.0f, k);
    s.sightError = blend(0.45f, 0.0f, k);
    s.lookAhead = blend(0.45f, 1.0f, k);
    // Rounded because the cast alone would cut the fraction off: skill 0.8 blends to 6.8 and gives
    // 7 frames, not 6.
    s.tapGapFrames = static_cast<int>(std::lround(blend(10.0f, 6.0f, k)));
    s.planTaps = static_cast<int>(std::lround(blend(1.0f, 4.0f, k)));
    s.targetsPerTap = static_cast<int>(std::lround(blend(1.0f, 4.0f, k)));
    return s;
}

} // namespace jp
