// The view onto a timeline diagram (kTimelineDiagramViewClass): an orthographic camera
// in the diagram's scene, looking along +z at the items, one diagram unit a pixel at
// zoom 1, y running down the viewport. The host shows what the camera sees in one of
// its viewports and hands the view the viewport's events (EventHandler); the view
// gives them to its camera navigator, then to the diagram. Pixels map to diagram
// points through pixelToDiagram; the camera and zoom are stored with the view
// (ZStudio::Persistable).
//
//     ZUtils::Ptr<ZStudio::TimelineDiagramView> view(ZStudio::kTimelineDiagramViewClass);
//     view->setViewportRect(0, 0, 400, 300);
//     view->setDiagram(diagram);
//     ZUtils::Ptr<ZScene::Camera> camera;
//     view->getCamera(camera.put());   // the viewport's content
#pragma once

#include <stdint.h>

#include "zmath/Vector.h"
#include "zsdescriptions/HostViews.h"
#include "zsshowplanbase/Time.h"
#include "zutils/Result.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZScene {
class Camera;
class CameraLayer;
} // namespace ZScene

namespace ZStudio {

class Diagram;
class ObjectList;

class DiagramView : public EventHandler {
public:
    Z_INTERFACE(DiagramView, EventHandler, "{42F40CC9-4A2D-11DA-8002-000EA6B57523}");
    // Shows the diagram (null: none): the camera, its navigator and the guides exist
    // while one is shown.
    virtual ZUtils::Result setDiagram(Diagram* diagram) = 0;
    // The getters hand out a reference (null when there is none).
    virtual ZUtils::Result getDiagram(Diagram** out) = 0;
    virtual ZUtils::Result getCamera(ZScene::Camera** out) = 0;
    virtual ZUtils::Result getCameraLayer(ZScene::CameraLayer** out) = 0;
    // The viewport's rectangle in pixels (left, top, right, bottom).
    virtual ZUtils::Result setViewportRect(uint32_t left, uint32_t top, uint32_t right, uint32_t bottom) = 0;
    virtual ZUtils::Result getViewportRect(uint32_t* out) = 0;
    // The host viewport shown in (a ZStudio::Viewport: its tool tip follows the item
    // under the pointer), kept with a reference.
    virtual ZUtils::Result setViewport(ZUtils::Unknown* viewport) = 0;
    virtual ZUtils::Result getViewport(ZUtils::Unknown** out) = 0;
    // The diagram point the viewport pixel shows; both coordinates the largest float
    // without a camera.
    virtual ZUtils::Result pixelToDiagram(const ZMath::Vec2<int32_t>& pixel, ZMath::Vec2<float>* out) = 0;
    // Diagram units a pixel spans in x and y (1 / zoom).
    virtual ZUtils::Result getUnitsPerPixel(ZMath::Vec2<float>* out) = 0;
    // Pixels a diagram unit spans.
    virtual float getZoom() = 0;
};

class TimelineDiagramView : public DiagramView {
public:
    Z_INTERFACE(TimelineDiagramView, DiagramView, "{0DA4A73F-51D8-11DA-8002-000EA6B57523}");
    virtual bool isShowingVerticalGuide() = 0;
    virtual bool isShowingTimeAxis() = 0;
    // While the diagram's plan runs, the camera follows its time (x = time x 25) and
    // the view's events go to the diagram only; the camera, zoom and guides come back
    // at the end. A second begin logs "Already executing !" and changes nothing.
    virtual ZUtils::Result beginExecution(const ZShowPlan::Time& start) = 0;
    virtual ZUtils::Result endExecution() = 0;
    virtual ZUtils::Result setExecutionTime(const ZShowPlan::Time& time) = 0;
    virtual bool isExecuting() = 0;
    virtual ZUtils::Result showVerticalGuide(bool show) = 0;
    virtual ZUtils::Result showTimeAxis(bool show) = 0;
    // The camera placed as when first shown: zoom 1, the diagram's origin a tenth of
    // the width from the left and of the height from the top.
    virtual ZUtils::Result reset() = 0;
    // Centres the camera on the items of the listed entries (null: the host's
    // selection) and zooms so that they fill nine tenths of the viewport; nothing when
    // none of them has an item. A box without width or height is framed by its other
    // side; the zoom stays within the diagram manager's limits.
    virtual ZUtils::Result frameObjects(ObjectList* entries) = 0;
    // Frames the shown plan's items.
    virtual ZUtils::Result frameAll() = 0;
    // "Timeline Diagram: " and the plan's entry name ("<unnamed>", "<unregistered>"),
    // "<null>" without a diagram; owned by the view, valid until the next call.
    virtual const char* getTitle() = 0;
};

inline constexpr ZUtils::UUID kTimelineDiagramViewClass =
    ZUtils::UUID::literal("{42F40CD0-4A2D-11DA-8002-000EA6B57523}");

// The two view preferences the diagram manager registers and every view follows.
inline constexpr ZUtils::UUID kShowVerticalGuidePreference =
    ZUtils::UUID::literal("{0DA4A73D-51D8-11DA-8002-000EA6B57523}");
inline constexpr ZUtils::UUID kShowTimeAxisPreference = ZUtils::UUID::literal("{0DA4A73E-51D8-11DA-8002-000EA6B57523}");

} // namespace ZStudio
