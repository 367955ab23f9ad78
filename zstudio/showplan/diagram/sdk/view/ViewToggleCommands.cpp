/*
 * Toggles work in two layers. A per-view command supplies its view in the message context and runs
 * the shared command, which reads the view back from the context and sets its flag. The checked
 * state is read from the view each time, so no copy can fall out of step.
 */
#include "ViewToggleCommands.h"

#include "zmessage/Field.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/HostServices.h"
#include "zsframework/CommandContexts.h"

namespace ZStudio {

ZUtils::Result TDVToggleCmdImpl::onExecute(ZMessage::Message* context)
{
    if (!context)
        return ZUtils::kFailure;
    ZUtils::Ptr<TimelineDiagramView> view = messageObject<TimelineDiagramView>(context, 0);
    if (!view)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    // The opposite of the current state is only the default; a flag in the context replaces it.
    // Asking for the state the view already has is harmless, as its show methods then return
    // early.
    bool show = !get(view.get());
    contextFlag(context, kEnabledField, &show);
    return set(view.get(), show);
}

ShowVerticalGuideCmdImpl::ShowVerticalGuideCmdImpl()
{
    setName("zstudio:showplan:diagram.timeline.verticalGuide.show");
    setText("Vertical Guide");
}

ShowTimeAxisCmdImpl::ShowTimeAxisCmdImpl()
{
    setName("zstudio:showplan:diagram.timeline.timeAxis.show");
    setText("Time Axis");
}

TDSVToggleCmdImpl::TDSVToggleCmdImpl(TimelineDiagramView* view, const ZUtils::UUID& shared, State state)
    : mView(view), mState(state)
{
    setEnabled(true);
    setToggleStyle(1);
    // A failed creation leaves the command in place but without a target, and onExecute then
    // raises an error.
    if (ZUtils::failed(ZUtils::PtrBase::createInstance(shared, nullptr, Command::kIID, mShared.putVoid())))
        mShared = nullptr;
}

bool TDSVToggleCmdImpl::isChecked()
{
    // The pointer to a virtual member still calls the view's own override.
    return mView && (mView->*mState)();
}

ZUtils::Result TDSVToggleCmdImpl::onExecute(ZMessage::Message* context)
{
    if (!mShared)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    // A caller's context is kept, and this view is added only when key 0 holds none, so a view
    // already named there wins over mView.
    ZUtils::Ptr<ZMessage::Message> given(context);
    if (!given)
        given = makeCommandContext(0, mView);
    else if (ZUtils::Ptr<ZMessage::Field> view; ZUtils::failed(given->getField(0, view.put())) || !view)
        given->addObjectField(0, mView);
    ZUtils::Ptr<CommandExecutor> executor(kCommandExecutorClass);
    // Without an executor the shared command is run directly with the same context.
    return executor ? executor->execute(mShared.get(), given.get()) : mShared->execute(given.get());
}

ShowVerticalGuideSCmdImpl::ShowVerticalGuideSCmdImpl(TimelineDiagramView* view)
    : TDSVToggleCmdImpl(view, kShowVerticalGuideCommandClass, &TimelineDiagramView::isShowingVerticalGuide)
{
    setText("Show Vertical Guide");
    setTip("Adds a vertical guide to the view to show the time");
    setName("zstudio:showplan:diagram.timeline.verticalGuide.show.toggle");
}

ShowTimeAxisSCmdImpl::ShowTimeAxisSCmdImpl(TimelineDiagramView* view)
    : TDSVToggleCmdImpl(view, kShowTimeAxisCommandClass, &TimelineDiagramView::isShowingTimeAxis)
{
    setText("Show Time Axis");
    setTip("Adds a time axis to the diagram");
    setName("zstudio:showplan:diagram.timeline.timeAxis.show.toggle");
}

std::vector<ZUtils::Ptr<Command>> makeViewToggleCommands(TimelineDiagramView* view)
{
    // Each call makes new commands, tied to the view by a plain pointer, so they must not be used
    // after the view is gone.
    std::vector<ZUtils::Ptr<Command>> commands;
    commands.emplace_back(ZUtils::make<ShowVerticalGuideSCmdImpl>(view));
    commands.emplace_back(ZUtils::make<ShowTimeAxisSCmdImpl>(view));
    return commands;
}

} // namespace ZStudio
