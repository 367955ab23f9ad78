// The time axis over a timeline diagram view: a band 40 pixels high across the view
// in the "Time Axis Fill" colour (opaque: it covers the diagram under it), with a baseline, a major tick at every tick step and
// four minor ticks between, and under each major tick its time in seconds (or frames).
// The step keeps the major ticks about 75 pixels apart at any zoom. The band moves
// with the camera and can be dragged up and down inside the view with the first
// button; it is rebuilt whenever the camera, the zoom, the viewport or one of its
// colours changes.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "ViewOverlay.h"
#include "zmessage/Receiver.h"
#include "zsdescriptions/HostViews.h"
#include "zsframework/ReceiverBase.h"
#include "zutils/Implement.h"

namespace ZStudio {

// The spacing of the axis's ticks for a units-per-pixel and a time display format.
struct TickSpacing {
    // Seconds between major ticks.
    float step = 1.0f;
    uint32_t minorCount = 4;
    // Whether labels count frames (formats above 1) rather than seconds.
    bool framesLabels = false;
    // Frames a major step spans.
    int64_t framesPerStep = 1;
};
// `framesPerSecond` of the format (1 for formats 0 and 1).
TickSpacing chooseTickSpacing(uint32_t format, float framesPerSecond, float unitsPerPixel);

class TimeAxisImpl final : public ZUtils::Implement<EventHandler, ZMessage::Receiver>, public ViewOverlay {
public:
    explicit TimeAxisImpl(TimelineDiagramViewImpl* view);
    ~TimeAxisImpl() override;

    // Drags the band: a press of the first button alone on it, the moves, the release.
    int32_t handleEvent(int32_t kind, ZUtils::Unknown* event) override;
    // A change of one of the axis's colours builds it again.
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown* sender, ZMessage::Message* message) override;

    // Where the band's top stands, as a fraction of the view's height from the top.
    float positionFraction() const { return mFraction; }
    // The labels drawn, left to right.
    const std::vector<std::string>& labels() const { return mLabelTexts; }

private:
    void build() override;
    void beginDrag(ViewportEvent* event);
    void dragTo(ViewportEvent* event);
    void endDrag(ViewportEvent* event);

    ReceiverBase mSources{this};
    float mFraction = 0.0f;
    float mMaximumFraction = 1.0f;
    ZUtils::Ptr<ZScene::Transform> mAxis;
    std::vector<std::string> mLabelTexts;
    bool mDragging = false;
    int32_t mPressY = 0;
};

} // namespace ZStudio
