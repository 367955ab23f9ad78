#include "ModeTools.h"

#include <string>

#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostViews.h"
#include "zsframework/EditorHost.h"
#include "zsframework/HandlerHelpers.h"

namespace ZStudio {

namespace {

// An XPM picture of the size: the connect tool's two boxes joined by an elbow line,
// or the group tool's two boxes inside a frame; the line colour `ink`.
std::string toolPicture(int picture, int size, const char* ink)
{
    std::string xpm = std::to_string(size) + " " + std::to_string(size) + " 2 1\n. c None\n# c " + ink + "\n";
    const int unit = size / 16;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int u = x / unit;
            const int v = y / unit;
            const bool upperBox = u >= 1 && u <= 5 && v >= 2 && v <= 5;
            const bool lowerBox = u >= 10 && u <= 14 && v >= 10 && v <= 13;
            const bool elbow = (v == 4 && u > 5 && u <= 12) || (u == 12 && v > 4 && v < 10);
            const bool frame = (u == 0 || u == 15 || v == 0 || v == 15);
            const bool drawn = upperBox || lowerBox || (picture == 0 ? elbow : frame);
            xpm += drawn ? '#' : '.';
        }
        xpm += '\n';
    }
    return xpm;
}

} // namespace

template <class T>
ToggleToolBase<T>::ToggleToolBase(const ModeToolTexts& texts)
{
    this->setText(texts.text);
    this->PopupHelpImplBase::setTip(texts.tip);
    this->NamedImplBase::setName(texts.key);
    this->setShortcut(texts.shortcut);
    // A viewport tool (style 0), listed with the plug-ins' commands rather than the
    // host's own viewport tools.
    this->setToggleStyle(0);
    // 16 and 32 pixels (the host's tool buttons show the checked state themselves).
    const std::string small = toolPicture(texts.picture, 16, "#202020");
    const std::string large = toolPicture(texts.picture, 32, "#202020");
    this->setIcon(registerIcon(texts.key, small.c_str(), large.c_str()).get());
    // Enabled by the diagram manager while a diagram is shown.
    this->setEnabled(false);
}

template <class T>
ZUtils::Result ToggleToolBase<T>::onExecute(ZMessage::Message* context)
{
    bool wanted = !this->isActive();
    contextFlag(context, kEnabledField, &wanted);
    if (!wanted)
        return ZUtils::kNotImplemented;
    ZUtils::Ptr<ToolService> tools = createHostService<ToolService>(kToolServiceClass);
    if (!tools)
        return ZUtils::kFailure;
    return tools->setCurrentTool(kViewportToolSlot, static_cast<T*>(this));
}

template <class T>
int32_t ToggleToolBase<T>::handleEvent(int32_t kind, ZUtils::Unknown* event)
{
    ZUtils::Ptr<ViewportEvent> viewportEvent;
    if (event && ZUtils::succeeded(viewportEvent.query(event)) && viewportEvent->isHandled())
        return kind;
    ZUtils::Ptr<EventHandler> pointer;
    if (ZUtils::failed(
            ZUtils::PtrBase::createInstance(kPointerToolClass, nullptr, EventHandler::kIID, pointer.putVoid())) ||
        !pointer)
        return kind;
    return pointer->handleEvent(kind, event);
}

ConnectToolImpl::ConnectToolImpl()
    : ToggleToolBase({"Connect", "Connect diagram elements.", "zstudio:showplan:tool.connect", "Ctrl+T,C", 0})
{}

GroupToolImpl::GroupToolImpl()
    : ToggleToolBase(
          {"Group", "Add elements to, and remove from, diagram groups.", "zstudio:showplan:tool.group", "Ctrl+T,G", 1})
{}

template class ToggleToolBase<ConnectTool>;
template class ToggleToolBase<GroupTool>;

} // namespace ZStudio
