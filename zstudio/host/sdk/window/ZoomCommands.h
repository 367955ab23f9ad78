// The host's Zoom commands ("Zoom Active View", "Zoom All Views"): the camera of the
// active scene viewport (the one last pressed in, else the first), or of every one, is
// moved along its line of sight, through the transform that places it, until the
// box around the entries' nodes fills its narrower angle, and centred on that box.
// Entries without a node, and a camera not placed by a transform, change nothing; a
// move is no undo step (it changes the view, as navigating does).
#pragma once

#include <vector>

#include "zmath/Box.h"
#include "zsdescriptions/HostServices.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZScene {
class Camera;
}

namespace ZStudioHost {

class ZoomCommand : public ZUtils::Implement<ZStudio::Command> {
public:
    ZUtils::Result setName(const char*) override { return ZUtils::kNotImplemented; }
    const char* getName() override { return mAllViews ? "zstudio:zoom.all" : "zstudio:zoom.active"; }
    const char* getText() override { return mAllViews ? "Zoom All Views" : "Zoom Active View"; }
    bool isEnabled() override { return true; }
    ZUtils::Result setEnabled(bool) override { return ZUtils::kNotImplemented; }
    // kFailure when no entry of the context has a node, or no camera could be moved.
    ZUtils::Result execute(ZMessage::Message* context) override;

    // Places the camera so that it sees the world box (kept direction); false when the
    // camera has no transform.
    static bool frame(ZScene::Camera* camera, const ZMath::Box3f& box);

protected:
    explicit ZoomCommand(bool allViews) : mAllViews(allViews) {}

private:
    bool mAllViews;
};

class ZoomActiveViewCommand final : public ZoomCommand {
public:
    ZoomActiveViewCommand() : ZoomCommand(false) {}
};

class ZoomAllViewsCommand final : public ZoomCommand {
public:
    ZoomAllViewsCommand() : ZoomCommand(true) {}
};

} // namespace ZStudioHost
