// The commands that switch a timeline diagram view's vertical guide and time axis on
// and off. The shared commands (one per process) act on the view a context names
// under key 0: to the state its checked-state field gives, else to the opposite of the
// view's. The per-view commands that a view puts in its command list show the view's
// state as checked and run the shared command on their view through the host's
// command executor.
#pragma once

#include <vector>

#include "zsframework/CommandBases.h"
#include "zsshowplandiagram/DiagramView.h"
#include "zutils/Ptr.h"

namespace ZStudio {

inline constexpr ZUtils::UUID kShowVerticalGuideCommandClass =
    ZUtils::UUID::literal("{0DA4A73B-51D8-11DA-8002-000EA6B57523}");
inline constexpr ZUtils::UUID kShowTimeAxisCommandClass =
    ZUtils::UUID::literal("{0DA4A73C-51D8-11DA-8002-000EA6B57523}");

class TDVToggleCmdImpl : public CommandBase<> {
public:
    TDVToggleCmdImpl() { setEnabled(true); }
    // Without a context kFailure; without a view under key 0 0x80000003 (raised).
    ZUtils::Result onExecute(ZMessage::Message* context) override;
    virtual ZUtils::Result set(TimelineDiagramView* view, bool show) = 0;
    virtual bool get(TimelineDiagramView* view) = 0;
};

class ShowVerticalGuideCmdImpl final : public TDVToggleCmdImpl {
public:
    ShowVerticalGuideCmdImpl();
    ZUtils::Result set(TimelineDiagramView* view, bool show) override { return view->showVerticalGuide(show); }
    bool get(TimelineDiagramView* view) override { return view->isShowingVerticalGuide(); }
};

class ShowTimeAxisCmdImpl final : public TDVToggleCmdImpl {
public:
    ShowTimeAxisCmdImpl();
    ZUtils::Result set(TimelineDiagramView* view, bool show) override { return view->showTimeAxis(show); }
    bool get(TimelineDiagramView* view) override { return view->isShowingTimeAxis(); }
};

// A per-view toggle: the view is not held (the view holds its command list).
class TDSVToggleCmdImpl : public ToggleCommandBase<> {
public:
    // The view's flag the command shows.
    using State = bool (TimelineDiagramView::*)();
    TDSVToggleCmdImpl(TimelineDiagramView* view, const ZUtils::UUID& shared, State state);
    bool isChecked() override;
    ZUtils::Result onExecute(ZMessage::Message* context) override;

protected:
    TimelineDiagramView* mView;
    State mState;
    ZUtils::Ptr<Command> mShared;
};

class ShowVerticalGuideSCmdImpl final : public TDSVToggleCmdImpl {
public:
    explicit ShowVerticalGuideSCmdImpl(TimelineDiagramView* view);
};

class ShowTimeAxisSCmdImpl final : public TDSVToggleCmdImpl {
public:
    explicit ShowTimeAxisSCmdImpl(TimelineDiagramView* view);
};

// The view's two per-view commands, vertical guide first, for its command list.
std::vector<ZUtils::Ptr<Command>> makeViewToggleCommands(TimelineDiagramView* view);

} // namespace ZStudio
