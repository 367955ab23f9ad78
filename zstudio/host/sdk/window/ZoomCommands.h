// The host's Zoom commands ("Zoom Active View", "Zoom All Views"): the camera of the
// active scene viewport (the one last pressed in, else the first), or of every one, is
// moved along its line of sight, through the transform that places it, until the
// box around the entries' nodes fills its narrower angle, and centred on that box.
// Entries without a node, and a camera not placed by a transform, change nothing; a
// move is no undo step (it changes the view, as navigating does).
#pragma once

#include <vector>

#include "FixedCommand.h"
#include "zmath/Box.h"
#include "zutils/Ptr.h"

namespace ZScene {
class Camera;
}

namespace ZStudioHost {

class ZoomCommand : public FixedCommand {
public:
    // kFailure when no entry of the context has a node, or no camera could be moved.
    ZUtils::Result execute(ZMessage::Message* context) override;

    // Places the camera so that it sees the world box (kept direction); false when the
    // camera has no transform.
    static bool frame(ZScene::Camera* camera, const ZMath::Box3f& box);

protected:
    explicit ZoomCommand(bool allViews)
        : FixedCommand(allViews ? "zstudio:zoom.all" : "zstudio:zoom.active",
                       allViews ? "Zoom All Views" : "Zoom Active View"),
          mAllViews(allViews)
    {}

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
