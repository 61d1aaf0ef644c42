/*
 * Fills in the panel's figures when a game ends and raises the new-best banner on request. show()
 * hides the banner, so celebrate() has to come after it.
 */
#include "core/GameOverSummary.h"

#include <string>

#include "easing/Easing.h"
#include "core/uiParticleSpawner.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "platform/scene/Transform.h"
#include "platform/content/Translations.h"

namespace jp {

void GameOverSummary::show(int64_t score, int64_t coins, int64_t gems) {
    // newBestBanner doubles as the sign that the widgets exist; once it is set, the builder is not
    // run again.
    if (!newBestBanner && makeWidgets) makeWidgets(*this);
    if (scoreText) scoreText->setText(translations->format("Score {score}", {{"score", std::to_string(score)}}));
    if (coinsText) coinsText->setText(std::to_string(coins));
    if (gemsText) gemsText->setText(std::to_string(gems));
    if (SceneObject* banner = newBestBanner.get()) banner->setActive(false);
}

void GameOverSummary::celebrate(bool gently) {
    SceneObject* banner = newBestBanner.get();
    if (!banner) return;
    banner->setActive(true);
    if (gently) {
        banner->transform().setLocalScale({1.0f, 1.0f, 1.0f});
        return;
    }
    banner->transform().setLocalScale({bannerPopScale, bannerPopScale, 1.0f});
    // Shrinks from 1.35 to full size in 0.35 s; BackOut runs a little past its target, so the
    // banner dips below 1 before it settles.
    Easing::EaseScale(newBestBanner, {1.0f, 1.0f, 1.0f}, bannerPopSeconds, Ease::BackOut);
    if (bestBurst) bestBurst->spawn();
}

} // namespace jp
