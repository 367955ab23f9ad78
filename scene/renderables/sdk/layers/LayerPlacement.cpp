/*
 * Turns a layer's position, extent, origin and angle into the rectangle, matrix and box used to
 * draw and hit it. The setters store a value and tell whether it differed. update() builds the
 * local matrix, joins it to the parent's and returns everything by value, so the placement itself
 * stays unchanged. A separate function converts phases stored without a sort key.
 */
#include "zscenerenderables/LayerPlacement.h"

#include <math.h>

namespace ZScene {

namespace {

// The comparison is exact, and a NaN always counts as a change.
bool storeIfChanged(ZMath::Vec2<float>& field, const ZMath::Vec2<float>& value)
{
    if (field.x == value.x && field.y == value.y)
        return false;
    field = value;
    return true;
}

} // namespace

bool LayerPlacement::setPosition(const ZMath::Vec2<float>& value)
{
    return storeIfChanged(position, value);
}
bool LayerPlacement::setExtent(const ZMath::Vec2<float>& value)
{
    return storeIfChanged(extent, value);
}
bool LayerPlacement::setOrigin(const ZMath::Vec2<float>& value)
{
    return storeIfChanged(origin, value);
}

bool LayerPlacement::setAngle(float value)
{
    if (angle == value)
        return false;
    angle = value;
    return true;
}

LayerRectangle LayerPlacement::rectangle() const
{
    // The origin is the fraction of the extent that lies at the layer's position. Extent (200,
    // 100) with origin (0.5, 1) gives x from -100 to 100 and y from -100 to 0.
    return {-origin.x * extent.x, -origin.y * extent.y, extent.x * (1.0f - origin.x), extent.y * (1.0f - origin.y)};
}

ZMath::Box3f LayerPlacement::localBox() const
{
    LayerRectangle r = rectangle();
    return ZMath::Box3f(r.x0, r.y0, 0.0f, r.x1, r.y1, 0.0f);
}

ZMath::Matrix4f LayerPlacement::localMatrix(bool withAngle, const ZMath::Vec2<float>& scale) const
{
    ZMath::Matrix4f local = ZMath::Matrix4f::identity;
    float c = 1.0f, s = 0.0f;
    if (withAngle && angle != 0.0f) {
        c = cosf(angle);
        s = sinf(angle);
    }
    // Scale multiplies the columns, so it acts after the turn, along the parent's axes. At a
    // quarter turn with scale (0.75, 1), the layer's x axis becomes (0, 1) and its y axis (-0.75,
    // 0). The position is not scaled.
    local[0] = ZMath::Vec4f(c * scale.x, s * scale.y, 0.0f, 0.0f);
    local[1] = ZMath::Vec4f(-s * scale.x, c * scale.y, 0.0f, 0.0f);
    local.setPosition(ZMath::Vec3<float>(position.x, position.y, 0.0f));
    return local;
}

LayerPlacement::Update LayerPlacement::update(const ZMath::Matrix4f& parent, bool keepLocalFrame, bool withAngle,
                                              const ZMath::Vec2<float>& scale) const
{
    Update result;
    ZMath::Matrix4f local = localMatrix(withAngle, scale);
    result.world.product(local, parent);
    // Row 3 keeps the position carried through the parent, while the parent's turn and scale are
    // dropped.
    if (keepLocalFrame) {
        for (unsigned int row = 0; row < 3; ++row)
            result.world[row] = local[row];
    }
    result.rectangle = rectangle();
    result.world.transform(localBox(), result.worldBox);
    return result;
}

void repairStoredLayerPhase(uint32_t& phase, uint32_t& sortKey)
{
    // A key of 0 marks the older form, which kept the key in the low half of the phase: low bits
    // of 5 become sort key 5. A nonzero key is left alone.
    if (sortKey == 0 && (phase >> 16) == (kLayerForegroundPhase >> 16)) {
        sortKey = phase & 0xFFFFu;
        phase = kLayerForegroundPhase;
    }
}

} // namespace ZScene
