// The base of the timeline diagram view's overlays (the time axis, the vertical guide
// and the execute guide): the view's camera and scene as an overlay builds on them,
// and the transient nodes it added to the diagram's root zone, taken out again in one
// go. Overlays are rebuilt from scratch (remove, then build) whenever the view's
// camera, zoom or viewport changes.
#pragma once

#include <vector>

#include "zmath/Box.h"
#include "zmath/Vec4f.h"
#include "zmath/Vector.h"
#include "zscene/Node.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zscenerenderables/MeshData.h"
#include "zutils/Ptr.h"

namespace ZStudio {

class TimelineDiagramViewImpl;

class ViewOverlay {
public:
    ViewOverlay(const ViewOverlay&) = delete;
    ViewOverlay& operator=(const ViewOverlay&) = delete;
    // Takes out every node added.
    void remove();
    // Takes out every node added and builds the overlay again.
    void rebuild()
    {
        remove();
        build();
    }

protected:
    // What the overlay builds on: valid with a scene, a camera and a frustum of some
    // width and height.
    struct Frame {
        ZUtils::Ptr<ZScene::Zone> scene;
        ZUtils::Ptr<ZScene::Transform> camera;
        // The camera's rectangle, its lower y first (the top of the view).
        ZMath::Box2f rect{0.0f, 0.0f, 0.0f, 0.0f};
        ZMath::Vec3<float> centre{0.0f, 0.0f, 0.0f};
        ZMath::Vec2<float> unitsPerPixel{1.0f, 1.0f};
        bool valid = false;
    };

    explicit ViewOverlay(TimelineDiagramViewImpl* view) : mView(view) {}
    ~ViewOverlay() { remove(); }
    // Adds the overlay's nodes for the view's frame as it is now.
    virtual void build() = 0;
    Frame frame() const;
    // Adds the node to the scene as a transient node, kept until `remove`.
    void add(ZScene::Zone* scene, ZScene::Node* node);
    // A flat-coloured mesh of the data placed by `placer`, added.
    void addMesh(ZScene::Zone* scene, ZScene::MeshData* data, ZScene::Node* placer);
    bool built() const { return !mNodes.empty(); }

    TimelineDiagramViewImpl* mView;

private:
    ZUtils::Ptr<ZScene::Zone> mScene;
    std::vector<ZUtils::Ptr<ZScene::Node>> mNodes;
};

// Lines (pairs of points) drawn `width` wide in the colour, as one mesh's data.
ZUtils::Ptr<ZScene::MeshData> overlayLines(const std::vector<ZMath::Vec3<float>>& ends, float width,
                                           const ZMath::Vec4f& colour);

} // namespace ZStudio
