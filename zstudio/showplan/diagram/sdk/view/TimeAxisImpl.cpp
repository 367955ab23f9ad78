/*
 * Draws a time ruler across a diagram view, a filled band with ticks, a baseline and labels, and
 * lets the user drag it up and down. build() draws it all afresh from the view's current frame,
 * with a tick step chosen for the zoom and the time format. Everything hangs from one transform,
 * so a drag moves only that transform and needs no rebuild. The band's place is kept as a fraction
 * of the view's height, which drawing, hit testing and dragging share and which outlives a
 * rebuild. Changes of the axis's palette colours cause a rebuild.
 */
#include "TimeAxisImpl.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "TimelineDiagramViewImpl.h"
#include "items/DiagramParts.h"
#include "manager/DiagramMgrImpl.h"
#include "zmath/Quat.h"
#include "zmessage/Message.h"
#include "zscenerenderables/TextLayer.h"
#include "zsdescriptions/HostPalette.h"
#include "zsdescriptions/HostServices.h"
#include "zsshowplandiagram/DiagramMgr.h"
#include "zsshowplandiagram/DiagramPalette.h"

namespace ZStudio {

namespace {

// Metrics of the axis, by the manager's index.
constexpr uint32_t kAxisDepth = 22;
constexpr uint32_t kBandHeight = 24;
constexpr uint32_t kTickBase = 25;
constexpr uint32_t kMajorTickTop = 26;
constexpr uint32_t kMinorTickTop = 27;
constexpr uint32_t kLabelOffset = 28;
constexpr uint32_t kLabelHeight = 29;
constexpr uint32_t kTickSpacing = 30;
// Stands for "no press" between drags. Subtracting it from a row would overflow, so dragTo()
// relies on mDragging to keep it out of the arithmetic.
constexpr int32_t kNoPress = INT32_MIN;

const ZMath::Vec4f kFillDefault(0.85f, 0.85f, 0.8f, 1.0f);
const ZMath::Vec4f kLineDefault(0.1f, 0.1f, 0.1f, 1.0f);
const ZMath::Vec4f kTextDefault(0.1f, 0.1f, 0.1f, 1.0f);
std::string labelText(const TickSpacing& spacing, int64_t index, double seconds)
{
    if (spacing.framesLabels)
        return std::to_string(index * spacing.framesPerStep);
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

} // namespace

// Starts from the length of one frame and makes the step finer or coarser by factors of 2, 5 and
// 10 until it suits the zoom. With a wanted spacing of 100 pixels, 200 units to a second and one
// unit to a pixel, the target is 0.5 seconds.
TickSpacing chooseTickSpacing(uint32_t format, float framesPerSecond, float unitsPerPixel)
{
    TickSpacing spacing;
    // A frame rate of zero or less gives a step of one second instead of a division by zero.
    spacing.step = framesPerSecond > 0.0f ? 1.0f / framesPerSecond : 1.0f;
    spacing.framesLabels = true;
    float lower = spacing.step;
    // Formats 0 and 1 label in seconds, and their step may be split below a frame. For the others
    // the lower bound equals the step, so the splitting loop below is not entered and a step is at
    // least one whole frame.
    if (format <= 1) {
        lower = 0.0f;
        spacing.framesLabels = false;
    }
    // The time that the wanted spacing of pixels spans.
    const float target = DiagramParts::metric(kTickSpacing) / (DiagramParts::metric(kTimeScaleMetric) / unitsPerPixel);
    if (spacing.step > target) {
        // Tries a half, then a fifth, then goes on from a tenth. From a step of 1 with a target of
        // 0.03, neither 0.5 nor 0.2 is below the target, so c becomes 0.1; there 0.05 is still too
        // long and 0.02 is taken.
        for (float c = spacing.step; c > lower;) {
            const float half = c / 2.0f;
            const float fifth = c / 5.0f;
            if (half < target && half > lower) {
                spacing.step = half;
                break;
            }
            if (fifth < target && fifth > lower) {
                spacing.step = fifth;
                break;
            }
            const float tenth = c / 10.0f;
            if (tenth < lower)
                break;
            spacing.step = tenth;
            if (tenth <= target)
                break;
            c = tenth;
        }
    } else {
        // Grows to the first multiple above the target and keeps the frame count in step with it.
        // At 30 frames per second with a target of 0.5, twice and five times 1/30 fall short, so
        // the step becomes 1/3 with 10 frames; doubling that gives 2/3, and the labels run 0, 20,
        // 40.
        while (spacing.step < target) {
            const float c = spacing.step;
            if (2.0f * c > target) {
                spacing.step = 2.0f * c;
                spacing.framesPerStep *= 2;
            } else if (5.0f * c > target) {
                spacing.step = 5.0f * c;
                spacing.framesPerStep *= 5;
            } else {
                spacing.step = 10.0f * c;
                spacing.framesPerStep *= 10;
                continue;
            }
            break;
        }
    }
    return spacing;
}

// A press row is set here only as a placeholder; the subscription is what brings palette changes
// to receive().
TimeAxisImpl::TimeAxisImpl(TimelineDiagramViewImpl* view) : ViewOverlay(view), mPressY(kNoPress)
{
    build();
    if (ZUtils::Ptr<Palette> palette = DiagramParts::diagramPalette())
        mSources.subscribe(palette.get());
}

TimeAxisImpl::~TimeAxisImpl()
{
    remove();
}

// Starts from an empty state, so when the view has no valid frame the axis is null, and
// beginDrag() then refuses to start.
void TimeAxisImpl::build()
{
    mAxis = nullptr;
    mLabelTexts.clear();
    const Frame shown = frame();
    if (!shown.valid)
        return;
    const ZMath::Box2f& rect = shown.rect;
    const float w = rect.width();
    const float h = rect.height();
    const float ux = shown.unitsPerPixel.x;
    const float uy = shown.unitsPerPixel.y;
    const float band = DiagramParts::metric(kBandHeight) * uy;
    // A band taller than the view cannot move.
    mMaximumFraction = band > rect.max.y ? 0.0f : (h - band) / h;
    // A view that has become smaller may no longer have room at the old place, so the band is
    // pulled back inside.
    mFraction = std::min(mFraction, mMaximumFraction);
    // Before the camera by the axis's depth from it, moving with it.
    mAxis = DiagramParts::transformAt(
        ZMath::Vec3<float>(rect.min.x, rect.min.y + h * mFraction,
                           DiagramParts::metric(kAxisDepth) - DiagramParts::metric(kCameraDepthMetric)),
        shown.camera.get());
    if (!mAxis)
        return;
    add(shown.scene.get(), mAxis.get());
    // Opaque, so that the band covers the diagram under it: a translucent part is drawn
    // in no set order among the diagram's, and what came after it would show through.
    ZMath::Vec4f fill = DiagramParts::paletteColour(kTimeAxisFillColour, kFillDefault);
    fill.w = 1.0f;
    addMesh(shown.scene.get(), DiagramParts::rectangle(0.0f, 0.0f, w, band, 0.0f, fill, true).get(), mAxis.get());

    DiagramMgrImpl* manager = DiagramMgrImpl::current();
    const uint32_t format = manager ? manager->getTimeDisplayFormat() : 0;
    const TickSpacing spacing = chooseTickSpacing(format, manager ? manager->getFrameRate(format) : 1.0f, ux);
    const float scale = DiagramParts::metric(kTimeScaleMetric);
    // The diagram x of the view's left edge. Subtracting it below turns diagram positions into
    // positions relative to the axis, whose origin lies on that edge.
    const float left = shown.centre.x + rect.min.x;
    // Truncation goes towards zero, so it rounds a negative edge inwards: -3.5 becomes -3. The two
    // extra steps make up for that (-5 here) and also cover minor ticks and labels that reach into
    // view from a step outside it.
    const int64_t first = static_cast<int64_t>(std::trunc((left / scale) / spacing.step)) - 2;
    const int64_t last = static_cast<int64_t>(std::trunc(((shown.centre.x + rect.max.x) / scale) / spacing.step)) + 2;

    // The ticks and the baseline, a pixel wide, just before the band.
    const float depth = -0.2f * DiagramParts::metric(kDepthStepMetric);
    const float base = DiagramParts::metric(kTickBase) * uy;
    std::vector<ZMath::Vec3<float>> ends;
    // Points are added in pairs, one pair to a line. Each x is computed from its index and not by
    // adding up steps, so rounding errors do not build up along the axis.
    for (int64_t i = first; i <= last; ++i) {
        const float x = static_cast<float>(i) * spacing.step * scale - left;
        ends.emplace_back(x, base, depth);
        ends.emplace_back(x, DiagramParts::metric(kMajorTickTop) * uy, depth);
        for (uint32_t j = 1; j <= spacing.minorCount; ++j) {
            // With four minor ticks the step is divided into fifths, and the next major tick
            // closes the last fifth.
            const float xj =
                x + scale * spacing.step * static_cast<float>(j) / static_cast<float>(spacing.minorCount + 1);
            ends.emplace_back(xj, base, depth);
            ends.emplace_back(xj, DiagramParts::metric(kMinorTickTop) * uy, depth);
        }
    }
    ends.emplace_back(static_cast<float>(first) * spacing.step * scale - left, base, depth);
    ends.emplace_back(static_cast<float>(last) * spacing.step * scale - left, base, depth);
    addMesh(shown.scene.get(),
            overlayLines(ends, uy, DiagramParts::paletteColour(kTimeAxisLineColour, kLineDefault)).get(), mAxis.get());

    // The labels, each dropped when it would crowd its left neighbour.
    const ZMath::Vec4f textColour = DiagramParts::paletteColour(kTimeAxisTextColour, kTextDefault);
    const float offset = DiagramParts::metric(kLabelOffset) * uy;
    const float height = DiagramParts::metric(kLabelHeight) * uy;
    const float gap = 5.0f * ux;
    float rightSoFar = -FLT_MAX;
    for (int64_t i = first; i <= last; ++i) {
        const double seconds = static_cast<double>(i) * static_cast<double>(spacing.step);
        const float x = static_cast<float>(seconds * scale) - left;
        const std::string text = labelText(spacing, i, seconds);
        // The label is made at a provisional place because its width is known only once the text
        // exists; it is then centred on its tick.
        ZUtils::Ptr<ZScene::Transform> place =
            DiagramParts::transformAt(ZMath::Vec3<float>(0.0f, offset, 0.0f), mAxis.get());
        ZUtils::Ptr<ZScene::TextLayer> label =
            DiagramParts::textLabel(text.c_str(), height, textColour, 1, place.get());
        // One label that cannot be made ends the labelling; the band, the ticks and the labels
        // placed so far remain.
        if (!label)
            break;
        ZMath::Vec2<float> extent(0.0f, 0.0f);
        label->getTextExtent(extent);
        const float from = x - extent.x / 2.0f;
        // With a gap of 5 units and the last label ending at 40, one starting at 44 is dropped and
        // one starting at 46 is kept. A dropped label is not added to the scene and leaves
        // rightSoFar alone, so the next is measured against the last one shown.
        if (rightSoFar + gap >= from)
            continue;
        place->setPosition(ZMath::Vec3<float>(from, offset, 0.0f));
        add(shown.scene.get(), place.get());
        add(shown.scene.get(), label.get());
        mLabelTexts.push_back(text);
        rightSoFar = x + extent.x / 2.0f;
    }
}

// Returns 0 for every viewport event, used or not; whether the axis used it shows in the event's
// handled mark. Other events get their kind back.
int32_t TimeAxisImpl::handleEvent(int32_t kind, ZUtils::Unknown* event)
{
    ZUtils::Ptr<ViewportEvent> viewportEvent;
    if (!event || ZUtils::failed(viewportEvent.query(event)))
        return kind;
    switch (kind) {
    case kViewportPointerMove:
        dragTo(viewportEvent.get());
        break;
    case kViewportEventKind:
        // Any new press ends a drag still marked as running before a fresh one may begin.
        mDragging = false;
        // The first button alone, without modifiers.
        if (viewportEvent->getKind() == kViewportClick)
            beginDrag(viewportEvent.get());
        break;
    case kViewportButtonRelease:
        endDrag(viewportEvent.get());
        break;
    default:
        break;
    }
    return 0;
}

// Works in viewport pixels, not diagram units. In a view from row 100 to row 500 with a fraction
// of 0.5, the band starts at row 300; if it is 20 pixels high, rows 300 to 319 start a drag and
// row 320 does not.
void TimeAxisImpl::beginDrag(ViewportEvent* event)
{
    // On the band: the pixel rows it covers.
    uint32_t rect[4] = {0, 0, 0, 0};
    mView->getViewportRect(rect);
    const float height = static_cast<float>(rect[3] - rect[1]);
    const ZMath::Vec2<int32_t> at = event->getPosition();
    const float top = static_cast<float>(rect[1]) + height * mFraction;
    const float row = static_cast<float>(at.y);
    if (!mAxis || height <= 0.0f || row < top || row >= top + DiagramParts::metric(kBandHeight))
        return;
    mPressY = at.y;
    mDragging = true;
    // The pointer is captured for this handler, and endDrag() gives it back for the same one.
    if (ZUtils::Ptr<PointerGrab> grab; ZUtils::succeeded(grab.query(event)))
        grab->capturePointer(static_cast<EventHandler*>(this), true);
    event->setHandled(true);
}

void TimeAxisImpl::dragTo(ViewportEvent* event)
{
    if (!mDragging)
        return;
    uint32_t rect[4] = {0, 0, 0, 0};
    mView->getViewportRect(rect);
    const float height = static_cast<float>(rect[3] - rect[1]);
    if (height <= 0.0f)
        return;
    const ZMath::Vec2<int32_t> at = event->getPosition();
    // The pointer's travel since mPressY, as a share of the view's height, is added to the
    // fraction and held to the allowed range.
    const float wanted = std::clamp(mFraction + static_cast<float>(at.y - mPressY) / height, 0.0f, mMaximumFraction);
    const float moved = height * (wanted - mFraction);
    ZMath::Vec2<float> units(1.0f, 1.0f);
    mView->getUnitsPerPixel(&units);
    if (mAxis) {
        ZMath::Vec3<float> position;
        mAxis->getPosition(position);
        // The band moved in pixels, while the transform is placed in diagram units.
        position.y += moved * units.y;
        mAxis->setPosition(position);
    }
    // Advances by what the band moved, not by what the pointer did. At height 400, fraction 0.5
    // and maximum 0.75, a pull of 200 rows moves the band 100, so the press row lags 100 behind
    // and the pointer must come back that far before the band follows it up again.
    mPressY += static_cast<int32_t>(moved);
    mFraction = wanted;
    event->setHandled(true);
}

void TimeAxisImpl::endDrag(ViewportEvent* event)
{
    if (!mDragging)
        return;
    mPressY = kNoPress;
    mDragging = false;
    if (ZUtils::Ptr<PointerGrab> grab; ZUtils::succeeded(grab.query(event)))
        grab->capturePointer(static_cast<EventHandler*>(this), false);
    event->setHandled(true);
}

ZUtils::Result TimeAxisImpl::receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message)
{
    ZUtils::UUID colour{};
    if (!DiagramParts::changedPaletteColour(message, &colour))
        return ZUtils::kSuccess;
    // The colours are built into the meshes and labels, so a change of one means drawing the axis
    // again; other colours and other messages are ignored.
    if (colour == kTimeAxisFillColour || colour == kTimeAxisLineColour || colour == kTimeAxisTextColour)
        rebuild();
    return ZUtils::kSuccess;
}

} // namespace ZStudio
