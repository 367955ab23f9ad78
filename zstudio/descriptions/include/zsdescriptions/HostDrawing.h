// What the editors' previews use of the editor host's drawing: the host owns the one
// draw device of the process and the engine's Screen begun on it (the viewports draw
// through them). A preview asks the Screen for its device and, when the Screen has
// none yet, asks the host to begin its drawing first.
#pragma once

#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZStudio {

class DrawingService : public ZUtils::Unknown {
public:
    Z_INTERFACE(DrawingService, ZUtils::Unknown, "{EAFC625A-972A-41B5-AB65-F12A661D3B8A}");
    // Starts the device and begins the Screen on it unless they run already; kFailure
    // when the device cannot start (the host does not try again).
    virtual ZUtils::Result beginDrawing() = 0;
};
inline constexpr ZUtils::UUID kDrawingServiceClass = ZUtils::UUID::literal("{4B71D448-AA38-4633-B006-804F3BA7C126}");

} // namespace ZStudio
