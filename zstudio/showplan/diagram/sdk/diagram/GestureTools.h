// The tools a timeline diagram's gestures follow: the host's pointer tool, the host's
// move tool and the plug-in's connect and group tools. While no tool of its own is
// current in the viewport (the host's pointer tool has its events, as after start-up),
// the pointer handles the diagram as with the move tool: a drag moves what it presses.
#pragma once

#include <stddef.h>

#include "zsdescriptions/HostServices.h"
#include "zutils/Ptr.h"

namespace ZStudio {

class GestureTools {
public:
    enum Tool : size_t { kFirstHostTool, kMoveTool, kConnectTool, kGroupTool, kToolCount };

    GestureTools();
    bool isOn(Tool tool) const;
    bool anyOn() const;

private:
    // Whether the viewport's events go to the host's pointer tool: no tool is current,
    // or the current one is that tool.
    static bool pointerToolHasTheViewport();

    ZUtils::Ptr<ZStudio::Tool> mTools[kToolCount];
};

} // namespace ZStudio
