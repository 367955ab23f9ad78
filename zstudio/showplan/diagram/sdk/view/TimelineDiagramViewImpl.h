// The view onto a timeline diagram: its orthographic camera in the diagram's scene,
// the pixel-to-diagram mapping at its zoom, the host's camera navigator, the camera
// following the plan's time while it runs, its overlays (time axis, vertical guide,
// execute guide) and its stored camera, zoom and guides.
#pragma once

#include <stdint.h>

#include <memory>
#include <string>

#include "zmath/Quat.h"
#include "zmessage/Receiver.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zscenerenderables/Camera.h"
#include "zscenerenderables/CameraLayer.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostArchive.h"
#include "zsdescriptions/HostScreens.h"
#include "zsdescriptions/HostViewContent.h"
#include "zsframework/ReceiverBase.h"
#include "zsshowplandiagram/DiagramMgr.h"
#include "zsshowplandiagram/DiagramView.h"
#include "zsshowplandiagram/TimelineDiagram.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStudio {

class ExecuteGuideImpl;
class TimeAxisImpl;
class VerticalGuideImpl;

class TimelineDiagramViewImpl final : public ZUtils::Implement<TimelineDiagramView, ViewportContent, Persistable,
                                                               ZMessage::Receiver, UIContent, View, HelpPathSource> {
public:
    static constexpr uint32_t kVersion = 2;

    TimelineDiagramViewImpl();
    ~TimelineDiagramViewImpl() override;

    int32_t handleEvent(int32_t kind, ZUtils::Unknown* event) override;
    ZUtils::Result setDiagram(Diagram* diagram) override;
    ZUtils::Result getDiagram(Diagram** out) override;
    ZUtils::Result getCamera(ZScene::Camera** out) override;
    ZUtils::Result getCameraLayer(ZScene::CameraLayer** out) override;
    ZUtils::Result setViewportRect(uint32_t left, uint32_t top, uint32_t right, uint32_t bottom) override;
    ZUtils::Result getViewportRect(uint32_t* out) override;
    ZUtils::Result setViewport(ZUtils::Unknown* viewport) override;
    ZUtils::Result getViewport(ZUtils::Unknown** out) override;
    ZUtils::Result pixelToDiagram(const ZMath::Vec2<int32_t>& pixel, ZMath::Vec2<float>* out) override;
    ZUtils::Result getUnitsPerPixel(ZMath::Vec2<float>* out) override;
    float getZoom() override { return mZoom; }
    bool isShowingVerticalGuide() override { return mShowVerticalGuide; }
    bool isShowingTimeAxis() override { return mShowTimeAxis; }
    ZUtils::Result beginExecution(const ZShowPlan::Time& start) override;
    ZUtils::Result endExecution() override;
    ZUtils::Result setExecutionTime(const ZShowPlan::Time& time) override;
    bool isExecuting() override { return static_cast<bool>(mSaved); }
    ZUtils::Result showVerticalGuide(bool show) override;
    ZUtils::Result showTimeAxis(bool show) override;
    ZUtils::Result reset() override;
    ZUtils::Result frameObjects(ObjectList* entries) override;
    ZUtils::Result frameAll() override;
    const char* getTitle() override;
    // The diagram's help page.
    const char* getHelpPath() override { return "zstudio/showplan/diagram"; }
    ZUtils::Result getPersistInfo(ZUtils::UUID* classId, uint32_t* version) override;
    ZUtils::Result persist(ZIO::Codec* archive, uint32_t version) override;
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown* sender, ZMessage::Message* message) override;
    // The view in a host viewport: its layers, picks, commands and context menu
    // (ViewMenus.cpp).
    ZUtils::Result getLayers(ZUtils::UnknownCollector** out) override;
    ZUtils::Result pickAt(const ZMath::Vec2<int32_t>& pixel, float depth, ZUtils::Unknown* filter,
                          HitList** out) override;
    ZUtils::Result addCommands(ContextMenu* list) override;
    ZUtils::Result buildContextMenu(const ZMath::Vec2<int32_t>& pixel, ContextMenu* menu) override;

    // A new view onto a new diagram of the same group, its camera where this one's is
    // (the zoom starts at 1).
    ZUtils::Result clone(View** out) override;
    // What the overlays build on: the diagram's root zone, the camera's transform and
    // its rectangle (lower y first), each null or empty without them.
    ZUtils::Ptr<ZScene::Zone> scene() const;
    ZUtils::Ptr<ZScene::Transform> cameraTransform() const { return mCameraTransform; }
    ZMath::Box2f cameraRect() const { return frustum(); }
    // The overlays shown now (null when not).
    TimeAxisImpl* timeAxis() const { return mTimeAxis.get(); }
    VerticalGuideImpl* verticalGuide() const { return mVerticalGuide.get(); }

private:
    // What the view was before its plan ran.
    struct SavedViewState {
        ZMath::Vec3<float> position{0.0f, 0.0f, 0.0f};
        ZMath::Quat4f orientation;
        float zoom = 1.0f;
        bool showVerticalGuide = false;
        bool showTimeAxis = true;
        ZUtils::Ptr<ExecuteGuideImpl> executeGuide;
    };

    void createCamera();
    void destroyCamera();
    // The camera's rectangle for the viewport at the zoom, y running down; all zero
    // without a camera (or for an empty viewport).
    ZMath::Box2f updateFrustum();
    // The camera's rectangle with its lower y first.
    ZMath::Box2f frustum() const;
    ZUtils::Ptr<TimelineDiagram> timelineDiagram() const;
    // Centres and zooms on the diagram box.
    void frame(const ZMath::Box3f& box);
    // The overlays (TimelineDiagramViewOverlays.cpp): made when their flag is on and a
    // diagram is shown, dropped, and built again after the camera, zoom or viewport
    // changed.
    void createVerticalGuide();
    void createTimeAxis();
    void dropOverlays();
    void rebuildOverlays();
    // Follows a change of one of the two view preferences.
    void onPreferenceChanged(ZUtils::Unknown* preference);
    // Whether the event is a press of the first button without Shift.
    static bool plainFirstButton(ZUtils::Unknown* event);

    ReceiverBase mSources{this};
    ZUtils::Ptr<Diagram> mDiagram;
    uint32_t mRect[4] = {0, 0, 0, 0};
    ZUtils::Ptr<ZScene::CameraLayer> mCameraLayer;
    ZUtils::Ptr<ZScene::Transform> mCameraTransform;
    ZUtils::Ptr<ZScene::Camera> mCamera;
    ZUtils::Ptr<ZUtils::Unknown> mNavigator;
    ZUtils::Ptr<ZUtils::Unknown> mViewport;
    float mZoom = 1.0f;
    bool mFirstPlacement = true;
    bool mShowVerticalGuide = false;
    bool mShowTimeAxis = true;
    ZMath::Vec2<int32_t> mLastPointer{0, 0};
    bool mButtonDown = false;
    std::unique_ptr<SavedViewState> mSaved;
    std::string mTitle;
    // The show-vertical-guide and show-time-axis preferences, followed.
    ZUtils::Ptr<Value> mPreferences[2];
    ZUtils::Ptr<VerticalGuideImpl> mVerticalGuide;
    ZUtils::Ptr<TimeAxisImpl> mTimeAxis;
};

} // namespace ZStudio
