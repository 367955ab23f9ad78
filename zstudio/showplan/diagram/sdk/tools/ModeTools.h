// The diagram's two mode tools, one template over the tool's interface: while the
// connect tool is on a drag from a connector handle connects, while the group tool is
// on a drag of an element's body regroups it (the diagram asks isActive when a drag
// starts). Each is an on/off command of the host's viewport tools (style 0): running
// it makes the tool current; it is left only by choosing another tool. The diagram
// manager enables them while a diagram is shown. Events the diagram leaves go on to
// the host's standard pointer tool, so that selecting keeps working.
#pragma once

#include "zsframework/CommandBases.h"
#include "zsshowplandiagram/DiagramTools.h"

namespace ZStudio {

struct ModeToolTexts {
    const char* text;
    const char* tip;
    const char* key;
    const char* shortcut;
    // Which picture the icon draws (see ModeTools.cpp).
    int picture;
};

template <class T>
class ToggleToolBase : public ToolCommandBase<T, EventHandler> {
public:
    explicit ToggleToolBase(const ModeToolTexts& texts);

    // On: makes the tool current (the tool service's result); off: kNotImplemented.
    ZUtils::Result onExecute(ZMessage::Message* context) override;
    int32_t handleEvent(int32_t kind, ZUtils::Unknown* event) override;
};

class ConnectToolImpl final : public ToggleToolBase<ConnectTool> {
public:
    ConnectToolImpl();
};

class GroupToolImpl final : public ToggleToolBase<GroupTool> {
public:
    GroupToolImpl();
};

} // namespace ZStudio
