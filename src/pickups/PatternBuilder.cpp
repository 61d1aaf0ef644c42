/*
 * Turns a pattern definition into a template that builds a fresh object tree on each call. A
 * layout is built from the root down: the pattern component with its measured size, then the
 * placer, then one child per authored pickup. Children are listed in the pattern as they are made,
 * and placeholders look themselves up in that list, so the order of these steps matters. A random
 * bank instead yields a single root that carries its choices.
 */
#include "pickups/PatternBuilder.h"

#include <string>
#include <utility>

#include "pickups/CoinPatterns.h"
#include "pickups/CoinYPositionAdjuster.h"
#include "pickups/Collectables.h"
#include "pickups/PatternDefinition.h"
#include "pickups/PickupTemplates.h"
#include "pickups/RandomCoinPattern.h"
#include "pickups/RandomPowerCoin.h"
#include "pickups/StickCoinsToCentre.h"
#include "pickups/StickCoinsToJaws.h"
#include "pickups/setMinDistanceFromJaws.h"
#include "platform/scene/SceneObject.h"

namespace jp {

namespace {

// Both jaw placers use one component and differ in topjaw. The minimum-distance flag is read for
// them alone, so it has no effect on y and centre patterns.
void addPlacer(SceneObject& root, const PatternDefinition& pattern) {
    using Placer = PatternDefinition::Placer;
    switch (pattern.placer) {
    case Placer::y: root.addComponent<CoinYPositionAdjuster>(); break;
    case Placer::jawTop:
    case Placer::jawBottom: {
        StickCoinsToJaws& stick = root.addComponent<StickCoinsToJaws>();
        stick.topjaw = pattern.placer == Placer::jawTop;
        stick.distanceFromJaws = pattern.distanceFromJaws;
        if (pattern.setMinDistanceFromJaws) root.addComponent<setMinDistanceFromJaws>().go = true;
        break;
    }
    case Placer::centre: root.addComponent<StickCoinsToCentre>(); break;
    }
}

SceneObject& buildLayout(const PatternDefinition& pattern, SceneObject* parent) {
    SceneObject& root = SceneObject::create(pattern.name, parent);
    // CoinPatterns first: the behaviours of the root start before those of its pickups,
    // and the pattern measures itself before its placer places it.
    CoinPatterns& coins = root.addComponent<CoinPatterns>();
    coins.stretchXAxis = pattern.stretchXAxis;
    coins.patternHeight = pattern.patternHeight;
    coins.patternWidth = pattern.patternWidth;
    addPlacer(root, pattern);

    coins.coinsInPattern->reserve(pattern.pickups.size());
    for (const PatternDefinition::Pickup& authored : pattern.pickups) {
        SceneObject& pickup = PickupTemplates::pickup(authored.kind)(&root);
        pickup.transform().setLocalPosition({authored.position.x, authored.position.y, 0.0f});
        // Used unchecked below: ordinary pickups and placeholders are both built with a
        // Collectables.
        Collectables* collectable = pickup.getComponent<Collectables>();
        collectable->percentageOfHeightInPattern = authored.percentageOfHeightInPattern;
        coins.coinsInPattern->emplace_back(collectable);
        if (RandomPowerCoin* placeholder = pickup.getComponent<RandomPowerCoin>()) {
            placeholder->percentageOfHeightInPattern = authored.percentageOfHeightInPattern;
            // Needs the entry appended above, since getArrayIndex searches the list for this
            // object's own Collectables. A placeholder authored third gets index 2.
            placeholder->coinsInPatternArrayIndex = placeholder->getArrayIndex();
        }
    }
    return root;
}

} // namespace

Template PatternBuilder::layout(std::shared_ptr<const PatternDefinition> pattern) {
    // The closure holds a share of the definition, which therefore lives at least as long as the
    // template.
    return [pattern = std::move(pattern)](SceneObject* parent) -> SceneObject& {
        return buildLayout(*pattern, parent);
    };
}

Template PatternBuilder::randomBank(std::string name, std::vector<Template> bank) {
    // Copies of the template share this one vector, while each root built gets its own copy in
    // patternsBank.
    auto shared = std::make_shared<const std::vector<Template>>(std::move(bank));
    return [name = std::move(name), shared](SceneObject* parent) -> SceneObject& {
        SceneObject& root = SceneObject::create(name, parent);
        root.addComponent<RandomCoinPattern>().patternsBank = *shared;
        return root;
    };
}

} // namespace jp
