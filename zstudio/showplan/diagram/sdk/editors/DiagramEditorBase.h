// What the diagram's drag editors share: the diagram they work in (not held), the
// press they began at, the scale of the diagram's view, and the pointer's moves.
#pragma once

#include <stdint.h>

#include <cmath>

#include "items/DiagramParts.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostViews.h"
#include "zsshowplanbase/Time.h"
#include "zsshowplandiagram/DiagramEditors.h"
#include "zsshowplandiagram/DiagramMgr.h"
#include "zsshowplandiagram/DiagramView.h"
#include "zsshowplandiagram/TimelineDiagram.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStudio {

template <class I>
class DiagramEditorBase : public ZUtils::Implement<I> {
public:
    ZUtils::Result getDiagram(TimelineDiagram** out) override
    {
        if (!out)
            return ZUtils::raiseError(ZUtils::kInvalidData);
        *out = mDiagram;
        if (mDiagram)
            mDiagram->addRef();
        return ZUtils::kSuccess;
    }
    ZUtils::Result setDiagram(TimelineDiagram* diagram) override
    {
        mDiagram = diagram;
        return ZUtils::kSuccess;
    }
    ZUtils::Result begin(const ZMath::Vec2<int32_t>& pixel, const ZMath::Vec2<float>& point) override
    {
        mBeginPixel = pixel;
        mBeginPoint = point;
        onBegin();
        return ZUtils::kSuccess;
    }
    bool getFlagA() override { return true; }
    bool getFlagB() override { return false; }
    int32_t handleEvent(int32_t kind, ZUtils::Unknown* event) override
    {
        ZUtils::Ptr<ViewportEvent> moved;
        if (kind != kViewportPointerMove || !event || ZUtils::failed(moved.query(event)))
            return kind;
        moved->setHandled(true);
        drag(moved->getPosition());
        return 0;
    }

protected:
    virtual void onBegin() {}
    // A pointer move to the viewport pixel.
    virtual void drag(const ZMath::Vec2<int32_t>& pixel) = 0;

    ZUtils::Ptr<TimelineDiagramView> view() const
    {
        ZUtils::Ptr<TimelineDiagramView> shownIn;
        if (mDiagram)
            mDiagram->getView(shownIn.put());
        return shownIn;
    }
    // Seconds of plan time a pixel spans along x; 0 without a view.
    float secondsPerPixel() const
    {
        ZMath::Vec2<float> units(0.0f, 0.0f);
        const float scale = DiagramParts::metric(kTimeScaleMetric);
        if (ZUtils::Ptr<TimelineDiagramView> shownIn = view();
            !shownIn || scale == 0.0f || ZUtils::failed(shownIn->getUnitsPerPixel(&units)))
            return 0.0f;
        return units.x / scale;
    }
    // The plan time a drag of `pixels` along x spans (truncated to microseconds).
    static ZShowPlan::Time offsetOf(int32_t pixels, float secondsPerPixel)
    {
        const float seconds = static_cast<float>(pixels) * secondsPerPixel;
        if (!std::isfinite(seconds))
            return ZShowPlan::Time(0);
        return ZShowPlan::Time(static_cast<int64_t>(static_cast<double>(seconds) * ZShowPlan::Time::kPerSecond));
    }
    // The diagram point of the pixel through the view; false without one.
    bool toDiagram(const ZMath::Vec2<int32_t>& pixel, ZMath::Vec2<float>* out) const
    {
        ZUtils::Ptr<TimelineDiagramView> shownIn = view();
        return shownIn && ZUtils::succeeded(shownIn->pixelToDiagram(pixel, out));
    }

    TimelineDiagram* mDiagram = nullptr;
    ZMath::Vec2<int32_t> mBeginPixel{0, 0};
    ZMath::Vec2<float> mBeginPoint{0.0f, 0.0f};
};

// Holds the host's merge bracket open while a gesture lasts, so that the changes of one
// value (or one connector) that each move makes are one undo step.
class MergeBracket {
public:
    MergeBracket() = default;
    MergeBracket(const MergeBracket&) = delete;
    MergeBracket& operator=(const MergeBracket&) = delete;
    ~MergeBracket() { close(); }
    void open();
    void close();

private:
    bool mOpen = false;
};

} // namespace ZStudio
