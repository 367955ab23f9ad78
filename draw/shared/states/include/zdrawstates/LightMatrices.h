// The matrices a light shadows with (view, projection, view-projection and
// world-view-projection), kept between requests and made again only when a change of
// the light's placement or cone has made them stale. Every draw device's light keeps
// them alike.
#pragma once

#include <stdint.h>

#include "zdraw/DrawTypes.h"
#include "zdrawstates/LightGeometry.h"
#include "zmath/Matrix.h"

namespace ZDraw {

// The matrices a light gives, by request bit.
enum LightMatrix : uint32_t {
    kLightView = 1,
    kLightProjection = 2,
    kLightViewProjection = 4,
    kLightWorldViewProjection = 8,
};

class LightMatrices {
public:
    // A new position or direction: the view is stale.
    void placementChanged() { mStale |= kLightView | kLightViewProjection; }
    // A new cone (outer angle, range or near distance): the projection is stale.
    void coneChanged() { mStale |= kLightProjection | kLightViewProjection; }

    // The matrix of a kind, brought up to date for a light at `position` looking along
    // `direction` with a cone of `outer` and `range` whose projection starts at
    // `nearDistance`; the identity for other kinds. The world-view-projection is made at
    // every request with the world matrix `world()` gives (the world changes without
    // telling the light).
    template <class World>
    Matrix4f matrix(uint32_t kind, const Vec4f& position, const Vec4f& direction, float outer, float range,
                    float nearDistance, World&& world)
    {
        if (kind != kLightView && kind != kLightProjection && kind != kLightViewProjection &&
            kind != kLightWorldViewProjection)
            return Matrix4f::identity;
        uint32_t needed = kind;
        if (needed & kLightWorldViewProjection)
            needed |= kLightViewProjection;
        if (needed & kLightViewProjection)
            needed |= kLightView | kLightProjection;
        const uint32_t update = needed & mStale;
        if (update & kLightView)
            mView = lightViewMatrix(position, direction);
        if (update & kLightProjection)
            mProjection = lightProjectionMatrix(outer, range, nearDistance);
        if (update & kLightViewProjection)
            mViewProjection.product(mView, mProjection);
        mStale &= ~update;
        switch (kind) {
        case kLightView:
            return mView;
        case kLightProjection:
            return mProjection;
        case kLightViewProjection:
            return mViewProjection;
        default: {
            Matrix4f worldViewProjection;
            worldViewProjection.product(world(), mViewProjection);
            return worldViewProjection;
        }
        }
    }

private:
    uint32_t mStale = kLightView | kLightProjection | kLightViewProjection;
    Matrix4f mView = Matrix4f::identity;
    Matrix4f mProjection = Matrix4f::identity;
    Matrix4f mViewProjection = Matrix4f::identity;
};

} // namespace ZDraw
