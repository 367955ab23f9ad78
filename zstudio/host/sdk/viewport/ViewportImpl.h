// A scene viewport as the plug-ins see it (ZStudio::Viewport): it shows a camera's
// 3D view or a node, and is itself that content, or a plug-in's view (a content
// answering ZStudio::UIContent), which is then its content and picks for it. As the 3D view (SceneView) it picks
// through the host's intersection query in the zone the camera shows, maps a pixel to
// where its ray meets the ground (y = 0), and puts new objects into that zone, kept
// to the ground plane. It reaches its widget through a guard: once the widget goes,
// it shows nothing.
#pragma once

#include <stdint.h>

#include <string>

#include <QPointer>

#include "zsdescriptions/HostScreens.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZScene {
class Container;
}

namespace ZStudioHost {

class SceneViewport;

class ViewportImpl final : public ZUtils::Implement<ZStudio::Viewport, ZStudio::SceneView, ZStudio::CreationTarget,
                                                    ZStudio::ViewportContent> {
public:
    // How far along its ray a pixel whose ray misses the ground maps to.
    static constexpr float kMappedDistance = 10.0f;

    explicit ViewportImpl(SceneViewport* widget) : mWidget(widget) {}

    // The 3D view while a camera is shown.
    ZUtils::Result getView3D(ZUtils::Unknown** out) override;
    ZUtils::Result getContent(ZUtils::Unknown** out) override;
    ZUtils::Result setContent(ZUtils::Unknown* content) override;
    ZUtils::Result redraw() override;
    ZUtils::Result setToolTip(const char* text) override;

    // The hits nearest first along the ray through the pixel (radius and flags are
    // not used: the nearest hit is taken); kFailure without a camera showing a zone.
    ZUtils::Result pick(const ZMath::Vec2<int32_t>& position, float radius, int32_t flags,
                        ZStudio::HitList** out) override;
    ZUtils::Result mapToScene(const ZMath::Vec2<int32_t>& position, ZMath::Vec3<float>* out) override;
    ZUtils::Result getCreationTarget(ZStudio::CreationTarget** out) override;

    // The zone the camera shows.
    ZUtils::Result getContainer(ZUtils::Unknown** out) override;
    bool isPlaneConstrained() override { return true; }
    ZMath::Vec3<float> getPlaneAxis() override { return {0.0f, 1.0f, 0.0f}; }

    // The name of the camera's entry (else "Camera"), or "Scene" for a node.
    const char* getTitle() override;

private:
    ZUtils::Ptr<ZScene::Container> shownContainer() const;

    QPointer<SceneViewport> mWidget;
    std::string mTitle;
};

} // namespace ZStudioHost
