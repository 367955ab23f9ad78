// Where a flat layer lies in the screen's layer space: its position, extent, origin
// (pivot as a fraction of the extent) and angle, the local rectangle made from them,
// and the world matrix and world box recomputed at each update. Layer space starts at
// the screen's bottom-left corner, x right, y up, in units of the scene context's
// extent. Also the ordering fields every drawn layer carries (phase and sort key) and
// the repair of old stored phases that kept the stacking order in their low half.
#pragma once

#include <stdint.h>

#include "zmath/Box.h"
#include "zmath/Matrix.h"
#include "zmath/Vector.h"

namespace ZScene {

// The foreground phase that layers are drawn in unless told otherwise.
constexpr uint32_t kLayerForegroundPhase = 0x06080000u;

struct LayerRectangle {
    float x0, y0, x1, y1;
};

class LayerPlacement {
public:
    ZMath::Vec2<float> position{0.0f, 0.0f};
    ZMath::Vec2<float> extent{1.0f, 1.0f};
    ZMath::Vec2<float> origin{0.0f, 0.0f};
    float angle = 0.0f;

    // Each setter stores the value and answers true, or answers false and changes
    // nothing when the value equals the held one (component by component).
    bool setPosition(const ZMath::Vec2<float>& value);
    bool setExtent(const ZMath::Vec2<float>& value);
    bool setOrigin(const ZMath::Vec2<float>& value);
    bool setAngle(float value);

    // The rectangle around the pivot: (-origin * extent) to (extent * (1 - origin)).
    LayerRectangle rectangle() const;
    // The rectangle as a flat box in the local z = 0 plane.
    ZMath::Box3f localBox() const;
    // A rotation of `angle` about z, a scale of x and y by `scale`, then the
    // translation by the position; with `withAngle` false (layers that do not turn)
    // no rotation.
    ZMath::Matrix4f localMatrix(bool withAngle = true, const ZMath::Vec2<float>& scale = {1.0f, 1.0f}) const;

    // The world matrix, rectangle and world box after an update.
    struct Update {
        ZMath::Matrix4f world;
        LayerRectangle rectangle;
        ZMath::Box3f worldBox;
    };
    // world = local × parent; when `keepLocalFrame` (a camera-aligned layer following
    // a three-dimensional node) rows 0 to 2 come from the local matrix, so the layer
    // takes the parent's position but not its rotation or scale.
    Update update(const ZMath::Matrix4f& parent, bool keepLocalFrame = false, bool withAngle = true,
                  const ZMath::Vec2<float>& scale = {1.0f, 1.0f}) const;
};

// The phase and sort key that a layer read from storage draws with: a sort key of 0
// with a phase in the foreground block moves the phase's low 16 bits into the key.
void repairStoredLayerPhase(uint32_t& phase, uint32_t& sortKey);

} // namespace ZScene
