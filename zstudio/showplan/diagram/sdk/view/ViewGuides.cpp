/*
 * Draws the two vertical time lines of a timeline view as transient scene nodes, each built from
 * the frame that ViewOverlay reads from the view. The pointer's guide sits in diagram coordinates
 * under a transform of its own: press and release rebuild it, while a move only shifts that
 * transform. The running plan's guide is a child of the camera's transform, so it stays centred as
 * the camera moves and needs a rebuild only when the frame's size or depth changes.
 */
#include "ViewGuides.h"

#include "TimelineDiagramViewImpl.h"
#include "items/DiagramParts.h"
#include "zmessage/Message.h"
#include "zsdescriptions/HostPalette.h"
#include "zsdescriptions/HostServices.h"
#include "zsshowplandiagram/DiagramMgr.h"
#include "zsshowplandiagram/DiagramPalette.h"

namespace ZStudio {

namespace {

// Both are indices handed to DiagramParts::metric, not lengths themselves.
constexpr uint32_t kGuideDepth = 21;
constexpr uint32_t kExecuteBandWidth = 31;

const ZMath::Vec4f kGuideDefault(0.9f, 0.2f, 0.2f, 1.0f);
const ZMath::Vec4f kExecuteLineDefault(0.9f, 0.1f, 0.1f, 1.0f);
const ZMath::Vec4f kExecuteFillDefault(0.9f, 0.3f, 0.3f, 0.3f);

} // namespace

// Nothing is built yet, since the guide stays hidden until a press arrives.
VerticalGuideImpl::VerticalGuideImpl(TimelineDiagramViewImpl* view) : ViewOverlay(view)
{
    if (ZUtils::Ptr<Palette> palette = DiagramParts::diagramPalette())
        mSources.subscribe(palette.get());
}

VerticalGuideImpl::~VerticalGuideImpl()
{
    remove();
}

void VerticalGuideImpl::build()
{
    // Cleared before the early return, so that updatePosition does nothing while the guide is
    // hidden or the frame is invalid.
    mGuide = nullptr;
    const Frame shown = frame();
    if (!mShown || !shown.valid)
        return;
    ZUtils::Ptr<ZScene::Node> root;
    shown.scene->getRoot(root.put());
    // In diagram coordinates, placed at the pointer's time.
    mGuide = DiagramParts::transformAt(ZMath::Vec3<float>(0.0f, 0.0f, 0.0f), root.get());
    if (!mGuide)
        return;
    add(shown.scene.get(), mGuide.get());
    updatePosition();
    // The line starts at the transform's origin, which updatePosition puts at the rectangle's
    // lower y. With the camera at y 10 and a rectangle from -5 to 5, the origin lies at 5 and the
    // line ends at 15.
    const std::vector<ZMath::Vec3<float>> ends = {{0.0f, 0.0f, 0.0f}, {0.0f, shown.rect.height(), 0.0f}};
    addMesh(shown.scene.get(),
            overlayLines(ends, shown.unitsPerPixel.x,
                         DiagramParts::paletteColour(kTimeVerticalGuideLineColour, kGuideDefault))
                .get(),
            mGuide.get());
}

void VerticalGuideImpl::updatePosition()
{
    if (!mShown || !mGuide)
        return;
    ZMath::Vec2<float> point;
    mView->pixelToDiagram(mPointer, &point);
    const Frame shown = frame();
    // Only x comes from the pointer; y comes from the camera, so moving the pointer up or down
    // leaves the line in place.
    mGuide->setPosition(
        ZMath::Vec3<float>(point.x, shown.centre.y + shown.rect.min.y, DiagramParts::metric(kGuideDepth)));
}

int32_t VerticalGuideImpl::handleEvent(int32_t kind, ZUtils::Unknown* event)
{
    ZUtils::Ptr<ViewportEvent> viewportEvent;
    if (!event || ZUtils::failed(viewportEvent.query(event)))
        return kind;
    switch (kind) {
    case kViewportEventKind:
        mShown = true;
        mPointer = viewportEvent->getPosition();
        rebuild();
        break;
    case kViewportButtonRelease:
        mShown = false;
        rebuild();
        break;
    // While hidden this only records the pointer, as updatePosition returns early.
    case kViewportPointerMove:
        mPointer = viewportEvent->getPosition();
        updatePosition();
        break;
    default:
        break;
    }
    return 0;
}

ZUtils::Result VerticalGuideImpl::receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message)
{
    ZUtils::UUID colour{};
    if (DiagramParts::changedPaletteColour(message, &colour) && colour == kTimeVerticalGuideLineColour)
        rebuild();
    return ZUtils::kSuccess;
}

// Shown from the start, so it builds at once. The class is final, so the virtual call made in the
// constructor reaches its own build.
ExecuteGuideImpl::ExecuteGuideImpl(TimelineDiagramViewImpl* view) : ViewOverlay(view)
{
    build();
}

ExecuteGuideImpl::~ExecuteGuideImpl()
{
    remove();
}

void ExecuteGuideImpl::build()
{
    const Frame shown = frame();
    if (!shown.valid)
        return;
    // Fixed in the view: it follows the camera, just before it.
    ZUtils::Ptr<ZScene::Transform> guide = DiagramParts::transformAt(
        ZMath::Vec3<float>(0.0f, 0.0f, DiagramParts::metric(kGuideDepth) - shown.centre.z), shown.camera.get());
    if (!guide)
        return;
    add(shown.scene.get(), guide.get());
    const ZMath::Box2f& rect = shown.rect;
    // Half a depth step away from the band at depth 0, so that line and band do not share a plane.
    const float lineDepth = -0.5f * DiagramParts::metric(kDepthStepMetric);
    const std::vector<ZMath::Vec3<float>> ends = {{0.0f, rect.min.y, lineDepth}, {0.0f, rect.max.y, lineDepth}};
    addMesh(shown.scene.get(),
            overlayLines(ends, shown.unitsPerPixel.x,
                         DiagramParts::paletteColour(kTimeExecuteGuideLineColour, kExecuteLineDefault))
                .get(),
            guide.get());
    // Pixels become diagram units: a metric of 40 at 0.5 units per pixel gives a band 20 wide,
    // from -10 to 10 around the centre.
    const float band = DiagramParts::metric(kExecuteBandWidth) * shown.unitsPerPixel.x;
    addMesh(shown.scene.get(),
            DiagramParts::rectangle(-band / 2.0f, rect.min.y, band / 2.0f, rect.max.y, 0.0f,
                                    DiagramParts::paletteColour(kTimeExecuteGuideFillColour, kExecuteFillDefault), true)
                .get(),
            guide.get());
}

} // namespace ZStudio
