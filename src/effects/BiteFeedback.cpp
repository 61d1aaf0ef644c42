#include "effects/BiteFeedback.h"

#include "effects/ScreenFlash.h"
#include "effects/ScreenShake.h"
#include "platform/SceneObject.h"
#include "platform/Template.h"

namespace jp {

void BiteFeedback::awake() {
    if (ScreenShake* shake = screenShake.get()) shake->shake();
    if (ScreenFlash* wash = screenFlash.get()) wash->flash();
    if (teethChips) instantiate(teethChips, transform().position());
}

} // namespace jp
