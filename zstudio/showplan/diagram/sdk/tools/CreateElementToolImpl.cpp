/*
 * Turns a click in a diagram view into a new plan element, in two halves that meet only in the
 * fields of a command context. The tool half makes itself the viewports' current tool, receives
 * their events, and on a click packs the class id, the diagram and the diagram point into a
 * context. It then runs the command by its class id through the host's executor and gives up the
 * viewport slot. The command half reads the same fields, asks the diagram to create the element,
 * selects it and puts it back into the context for the caller.
 */
#include "CreateElementToolImpl.h"

#include <string>

#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/HostScreens.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/EditorHost.h"
#include "zsshowplandiagram/DiagramMgr.h"
#include "zsshowplandiagram/DiagramView.h"

namespace ZStudio {

namespace {

// Empties the viewport slot; fails when the host has no tool service.
ZUtils::Result putToolAway()
{
    ZUtils::Ptr<ToolService> tools = createHostService<ToolService>(kToolServiceClass);
    return tools ? tools->setCurrentTool(kViewportToolSlot, nullptr) : ZUtils::kFailure;
}

} // namespace

// A null description, or one without a name, gives an empty name, so the text is just "Create ".
// The command key is built from the name alone, so classes of the same name get the same key.
CreateElementToolImpl::CreateElementToolImpl(ClassDesc* description) : mDescription(description)
{
    const std::string name = description && description->getName() ? description->getName() : "";
    setText(("Create " + name).c_str());
    PopupHelpImplBase::setTip(("Click the button then the diagram to place a '" + name + "' element").c_str());
    NamedImplBase::setName(("zstudio:showplan:diagram." + name + ".create").c_str());
    ZUtils::Ptr<ZUtils::Unknown> icon;
    if (description && ZUtils::succeeded(description->getIcon(icon.put())) && icon)
        setIcon(icon.get());
    // A viewport tool, offered with the host's others.
    setCommandFlag(1);
}

// The id is zeroed before the description is looked at, so on failure the caller holds a zero id
// and not an old value.
ZUtils::Result CreateElementToolImpl::getClassId(ZUtils::UUID* out)
{
    if (!out)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    *out = ZUtils::UUID{};
    if (!mDescription)
        return ZUtils::kFailure;
    return mDescription->getUUID(out);
}

ZUtils::Result CreateElementToolImpl::onExecute(ZMessage::Message* context)
{
    bool wanted = !isChecked();
    // Replaces the toggled value only when the context carries the flag; otherwise running the
    // command twice switches the tool on and then off.
    contextFlag(context, kEnabledField, &wanted);
    ZUtils::Ptr<ToolService> tools = createHostService<ToolService>(kToolServiceClass);
    if (!tools)
        return ZUtils::kFailure;
    return tools->setCurrentTool(kViewportToolSlot, wanted ? static_cast<Tool*>(this) : nullptr);
}

// Returns the kind unchanged for events it does not take, pointer moves among them, and 0 for
// those it does. The result of onPointerEvent() is dropped, so a failed creation still counts as a
// taken event.
int32_t CreateElementToolImpl::handleEvent(int32_t kind, ZUtils::Unknown* event)
{
    ZUtils::Ptr<ViewportEvent> pressed;
    if (kind != kViewportEventKind || !event || ZUtils::failed(pressed.query(event)))
        return kind;
    onPointerEvent(pressed.get());
    return 0;
}

ZUtils::Result CreateElementToolImpl::onPointerEvent(ViewportEvent* event)
{
    if (!event)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    const int32_t code = event->getKind();
    // Marked before the code is looked at, so while the tool is on it also keeps presses that it
    // does nothing with.
    event->setHandled(true);
    if (code == kViewportCancel)
        return putToolAway();
    if (code != kViewportClick)
        return ZUtils::kSuccess;
    // The view the press is in; a press elsewhere leaves the tool on.
    ZUtils::Ptr<ZUtils::Unknown> shownIn;
    ZUtils::Ptr<Viewport> viewport;
    ZUtils::Ptr<ZUtils::Unknown> content;
    ZUtils::Ptr<DiagramView> view;
    ZUtils::Ptr<Diagram> diagram;
    ZMath::Vec2<float> point;
    ZUtils::UUID classId{};
    // The order is fixed: viewport, its content, the content as a diagram view, then the point and
    // the diagram, each step using the pointer the last one filled. The first that fails ends the
    // press with success and the tool still current, so the user can click again.
    if (ZUtils::failed(event->getViewport(shownIn.put())) || !shownIn ||
        ZUtils::failed(viewport.query(shownIn.get())) || ZUtils::failed(viewport->getContent(content.put())) ||
        !content || ZUtils::failed(view.query(content.get())) ||
        ZUtils::failed(view->pixelToDiagram(event->getPosition(), &point)) ||
        ZUtils::failed(view->getDiagram(diagram.put())) || !diagram || ZUtils::failed(getClassId(&classId)))
        return ZUtils::kSuccess;
    ZUtils::Ptr<ZMessage::Message> context = makeCommandContext();
    ZMessage::CField position;
    ZUtils::Ptr<CommandExecutor> executor = createCommandExecutor();
    if (!context || !position || !executor)
        return ZUtils::raiseError(ZUtils::kFailure);
    position->setId(kCreatePointField);
    position->setVec2f(point);
    context->addUUIDField(kCreateClassField, classId);
    context->addObjectField(kCreateDiagramField, diagram.get());
    context->addField(position.get());
    // The result is kept in a variable because the tool is put away whether or not the command
    // succeeded, and the caller should get the command's result, not that of emptying the slot.
    const ZUtils::Result result = executeCommandByClassId(executor.get(), kDiagramCreateElementCmdClass, context.get());
    putToolAway();
    return result;
}

// It places an element in the diagram its context names, so the Commands menu, whose
// context names the selection only, leaves it disabled; its text is what the command
// lists and key bindings show.
DiagramCreateElementCmd::DiagramCreateElementCmd() : ArgumentCommand({kCreateDiagramField})
{
    setName("zstudio:showplan:diagram.element.create");
    setText("Create Diagram Element");
}

// The class id and the diagram are required and their absence raises an error; the point falls
// back to (0, 0) and the owner to null.
ZUtils::Result DiagramCreateElementCmd::onExecute(ZMessage::Message* context)
{
    ZUtils::Ptr<ZMessage::Field> classField;
    ZUtils::UUID classId{};
    if (!context || ZUtils::failed(context->getField(kCreateClassField, classField.put())) || !classField ||
        ZUtils::failed(classField->getUUID(classId)))
        return ZUtils::raiseError(ZUtils::kInvalidData);
    ZUtils::Ptr<Diagram> diagram = messageObject<Diagram>(context, kCreateDiagramField);
    if (!diagram)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    ZMath::Vec2<float> point(0.0f, 0.0f);
    ZUtils::Ptr<ZMessage::Field> pointField;
    if (ZUtils::succeeded(context->getField(kCreatePointField, pointField.put())) && pointField)
        pointField->getVec2f(point);
    // The create tool adds no owner field, so for its clicks a null owner reaches createElement().
    ZUtils::Ptr<ZUtils::Unknown> owner = messageObject<ZUtils::Unknown>(context, kCreateOwnerField);
    ZUtils::Ptr<ZUtils::Unknown> element;
    const ZUtils::Result result = diagram->createElement(point, classId, owner.get(), element.put());
    if (ZUtils::failed(result))
        return result;
    // A diagram that reports success but hands back no element counts as a failure, so that
    // success here means there is an element.
    if (!element)
        return ZUtils::kFailure;
    ZUtils::Ptr<Entry> entry;
    entry.query(element.get());
    // Selecting is an extra: without the service, or when the element is no Entry, the command
    // still succeeds.
    if (ZUtils::Ptr<SelectionService> selection = createHostService<SelectionService>(kSelectionServiceClass);
        selection && entry)
        selection->select(entry.get());
    // Removed first, so that a context used for a second run does not keep the earlier element
    // beside the new one. The failing paths return before this, so the field tells nothing unless
    // the command succeeded.
    context->removeField(kNewEntryField);
    context->addObjectField(kNewEntryField, element.get());
    return ZUtils::kSuccess;
}

} // namespace ZStudio
