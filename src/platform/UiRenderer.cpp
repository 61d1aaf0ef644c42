/*
 * Defines draw with an empty body, so calling it draws nothing.
 */
#include "platform/UiRenderer.h"

namespace jp {

void UiRenderer::draw(Scene&, RenderDevice&) {}

} // namespace jp
