#include "effects/BiteFeedback.h"

#include "core/GamepadRumble.h"
#include "effects/ScreenFlash.h"
#include "effects/ScreenShake.h"
#include "platform/scene/SceneObject.h"
#include "platform/engine/Template.h"
#include "profile/PlayerProfileData.h"

namespace jp {

void BiteFeedback::awake() {
    // Reduced motion: the bite is told by its sound and its chips, the screen stays still.
    if (!profile->getReducedMotion()) {
        if (ScreenShake* shake = screenShake.get()) shake->shake();
        if (ScreenFlash* wash = screenFlash.get()) wash->flash();
    }
    if (teethChips) instantiate(teethChips, transform().position());
    GamepadRumble::bite(*profile);
}

} // namespace jp
