// The two guides of a timeline diagram view, each a vertical line across the view at a
// point of time. The vertical guide follows the pointer while a button is held in the
// view, so that one can read off where a time falls; it never takes an event, so the
// axis and the diagram still get it. The execute guide marks the time of a running
// plan: a band 40 pixels wide with a line in its middle, fixed at the view's centre
// while the camera follows the plan's time.
#pragma once

#include <stdint.h>

#include "ViewOverlay.h"
#include "zmessage/Receiver.h"
#include "zsdescriptions/HostViews.h"
#include "zsframework/ReceiverBase.h"
#include "zutils/Implement.h"

namespace ZStudio {

class VerticalGuideImpl final : public ZUtils::Implement<EventHandler, ZMessage::Receiver>, public ViewOverlay {
public:
    explicit VerticalGuideImpl(TimelineDiagramViewImpl* view);
    ~VerticalGuideImpl() override;

    // A press shows the guide at the pointer, a move moves it, the release hides it.
    int32_t handleEvent(int32_t kind, ZUtils::Unknown* event) override;
    // A change of the guide's colour draws it again.
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown* sender, ZMessage::Message* message) override;
    bool isShown() const { return mShown; }

private:
    void build() override;
    void updatePosition();

    ReceiverBase mSources{this};
    ZUtils::Ptr<ZScene::Transform> mGuide;
    bool mShown = false;
    ZMath::Vec2<int32_t> mPointer{0, 0};
};

class ExecuteGuideImpl final : public ZUtils::Implement<ZUtils::Unknown>, public ViewOverlay {
public:
    explicit ExecuteGuideImpl(TimelineDiagramViewImpl* view);
    ~ExecuteGuideImpl() override;

private:
    void build() override;
};

} // namespace ZStudio
