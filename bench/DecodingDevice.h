#pragma once

#include "platform/headless/NullRenderDevice.h"

namespace jp {

// A null device that asks for the pixels, as a window's does: every picture drawn is
// decoded (the headless device takes sizes only). It keeps no copy of them, so memory
// figures leave out what a graphics driver would hold.
class DecodingDevice : public NullRenderDevice {
public:
    using NullRenderDevice::NullRenderDevice;
    bool needsPixels() const override { return true; }
};

} // namespace jp
