/*
 * Keeps a light's parameters with the values derived from them, and lists of such lights. Setters
 * store their input and either recompute the factors at once or mark matrices in mDirty;
 * getLightMatrix later rebuilds just the marked matrices that the request depends on. A light also
 * acts as a list of one, handing itself out through getLight, while DX11LightListImpl holds
 * several. Both kinds register with the renderer on construction and unregister on destruction
 * while they still have one.
 */
#include "DX11Light.h"

#include <algorithm>
#include <cmath>

#include "DX11Errors.h"
#include "DX11RendererImpl.h"
#include "zdraw/States.h"

namespace ZDraw {

namespace {

// Position and direction enter the view matrix, and through it the product, while the projection
// stays valid. A matrix and the product built from it have to be marked together, or
// getLightMatrix would hand out a product of old parts.
constexpr uint32_t kDirtyPlacement = kLightView | kLightViewProjection;
// The projection is built from the range and the outer angle, so a change of either spoils it and
// the product but not the view.
constexpr uint32_t kDirtyCone = kLightProjection | kLightViewProjection;

} // namespace

DX11Light::DX11Light(DX11RendererImpl* renderer, uint32_t kind) : mRenderer(renderer), mKind(kind) {
    computeFactors();
    mRenderer->addResource(this);
}

DX11Light::~DX11Light() {
    if (mRenderer != nullptr) {
        mRenderer->removeResource(this);
    }
}

ZUtils::Result DX11Light::getRenderer(Renderer** renderer) { return giveRenderer(mRenderer, renderer); }

ZUtils::Result DX11Light::setEnabled(bool enabled) {
    mEnabled = enabled;
    return ZUtils::kSuccess;
}

ZUtils::Result DX11Light::setPosition(float x, float y, float z) {
    mPosition = Vec4f(x, y, z, 1.0f);
    mDirty |= kDirtyPlacement;
    return ZUtils::kSuccess;
}

ZUtils::Result DX11Light::getPosition(float& x, float& y, float& z) {
    x = mPosition.x;
    y = mPosition.y;
    z = mPosition.z;
    return ZUtils::kSuccess;
}

ZUtils::Result DX11Light::setDirection(float x, float y, float z) {
    mDirection = Vec4f(x, y, z, 1.0f);
    mDirty |= kDirtyPlacement;
    return ZUtils::kSuccess;
}

ZUtils::Result DX11Light::getDirection(float& x, float& y, float& z) {
    x = mDirection.x;
    y = mDirection.y;
    z = mDirection.z;
    return ZUtils::kSuccess;
}

ZUtils::Result DX11Light::setColor(float red, float green, float blue) {
    mColor = Vec4f(red, green, blue, 1.0f);
    return ZUtils::kSuccess;
}

ZUtils::Result DX11Light::getColor(float& red, float& green, float& blue) {
    red = mColor.x;
    green = mColor.y;
    blue = mColor.z;
    return ZUtils::kSuccess;
}

ZUtils::Result DX11Light::setRange(float range) {
    mRange = range;
    computeFactors();
    mDirty |= kDirtyCone;
    return ZUtils::kSuccess;
}

// No matrix is marked, because the inner angle enters mFactors alone.
ZUtils::Result DX11Light::setSpotInnerAngle(float angle) {
    mInner = angle;
    computeFactors();
    return ZUtils::kSuccess;
}

ZUtils::Result DX11Light::setSpotOuterAngle(float angle) {
    mOuter = angle;
    computeFactors();
    mDirty |= kDirtyCone;
    return ZUtils::kSuccess;
}

ZUtils::Result DX11Light::setAttenuation(float constant, float linear, float quadratic) {
    mAttenuation = Vec4f(constant, linear, quadratic, 1.0f);
    return ZUtils::kSuccess;
}

ZUtils::Result DX11Light::getAttenuation(float& constant, float& linear, float& quadratic) {
    constant = mAttenuation.x;
    linear = mAttenuation.y;
    quadratic = mAttenuation.z;
    return ZUtils::kSuccess;
}

ZUtils::Result DX11Light::setSpotFalloff(float falloff) {
    mFalloff = falloff;
    mDirty |= kDirtyCone;
    return ZUtils::kSuccess;
}

// The list is this same object with one more reference, which the caller has to release.
ZUtils::Result DX11Light::asLightList(LightList** list) {
    *list = static_cast<DX11LightList*>(this);
    addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result DX11Light::getLight(uint32_t index, Light** light) {
    *light = nullptr;
    if (index != 0) {
        return ZUtils::raiseError(ZUtils::kInvalidData, "Invalid index", drawLogCategory());
    }
    *light = this;
    addRef();
    return ZUtils::kSuccess;
}

// Packs the range, its square, the cosine of half the outer angle and the reciprocal of the cosine
// difference. Angles are full cone angles in radians: an inner angle of 60 degrees and an outer of
// 90 give cosines of 0.866 and 0.707, so w is about 6.29. It has to run after any change of
// mRange, mInner or mOuter.
void DX11Light::computeFactors() {
    const float outer = std::cos(mOuter / 2.0f);
    const float inner = std::cos(mInner / 2.0f);
    mFactors = Vec4f(mRange, mRange * mRange, outer, 1.0f / (inner - outer));
    // With both angles zero z becomes -2, which lies below every cosine, so no direction can fall
    // outside such a cone.
    if (mInner == 0.0f && mOuter == 0.0f) {
        mFactors.z = -2.0f;
    }
    // Equal angles make the difference zero and the quotient above unusable; a large finite slope
    // replaces it and gives a hard cone edge. Two zero angles take this branch as well.
    if (mInner == mOuter) {
        mFactors.w = 100000.0f;
    }
}

// Returns the matrix by value, identity for an unknown kind. The request is widened to all it
// depends on and then cut down to what is dirty. After setPosition on an otherwise current light,
// a request for kLightViewProjection widens to view, projection and product, and the mask leaves
// view and product, so the projection is reused.
Matrix4f DX11Light::getLightMatrix(uint32_t kind) {
    if (kind != kLightView && kind != kLightProjection && kind != kLightViewProjection &&
        kind != kLightWorldViewProjection) {
        return Matrix4f::identity;
    }
    uint32_t wanted = kind;
    if ((wanted & kLightWorldViewProjection) != 0) {
        wanted |= kLightViewProjection;
    }
    if ((wanted & kLightViewProjection) != 0) {
        wanted |= kLightView | kLightProjection;
    }
    wanted &= mDirty;
    if ((wanted & kLightView) != 0) {
        Matrix4f frame = Matrix4f::identity;
        frame.setPosition(ZMath::Vec3<float>(mPosition.x, mPosition.y, mPosition.z));
        const ZMath::Vec3<float> direction(mDirection.x, mDirection.y, mDirection.z);
        // The up vector must not be parallel to the direction, or no rotation could be formed. A
        // light pointing along z, such as (0, 0, 1), therefore takes y as up. The test reads the
        // stored component as it is and so expects a direction of about unit length.
        const ZMath::Vec3<float> up = std::fabs(mDirection.z) < 0.9f ? ZMath::Vec3<float>(0.0f, 0.0f, 1.0f)
                                                                     : ZMath::Vec3<float>(0.0f, 1.0f, 0.0f);
        frame.setRotation(direction, up);
        // The frame places the light in the world; its inverse takes world positions into the
        // light's space.
        mView.invert(frame);
    }
    if ((wanted & kLightProjection) != 0) {
        // The outer angle is the full field of view, so 90 degrees gives a focal factor of 1.
        const float focal = 1.0f / std::tan(mOuter / 2.0f);
        mProjection = Matrix4f::identity;
        mProjection[0].x = focal;
        mProjection[1].y = focal;
        mProjection[2].x = 0.0f;
        mProjection[2].y = 0.0f;
        mProjection[2].w = 1.0f;
        mProjection[3].w = 0.0f;
        const float range = mRange;
        if (range > 0.0f) {
            // Maps depth 0.5 to 0 and depth mRange to 1 after the division by w, which is the view
            // depth. With a range of 10 the terms are 1.0526 and -0.5263: depth 0.5 gives 0, and
            // depth 10 gives 10 / 10 = 1.
            mProjection[2].z = range / (range - 0.5f);
            mProjection[3].z = -0.5f * range / (range - 0.5f);
        } else {
            // Without a positive range these are the limits of the terms above for an endless
            // range; depth then approaches 1 but does not reach it.
            mProjection[2].z = 1.0f;
            mProjection[3].z = -0.5f;
        }
    }
    // Has to follow the two blocks above, since it multiplies their results.
    if ((wanted & kLightViewProjection) != 0) {
        mViewProjection.product(mView, mProjection);
    }
    // Clears just what was rebuilt. A request for the view alone leaves the product marked, so a
    // later request still picks up the new view.
    mDirty &= ~(wanted & (kLightView | kLightProjection | kLightViewProjection));
    switch (kind) {
    case kLightView: return mView;
    case kLightProjection: return mProjection;
    case kLightViewProjection: return mViewProjection;
    default: break;
    }
    // The world matrix belongs to the renderer and can change without the light being told, so
    // this product is formed anew on each call. A light without a renderer uses identity as its
    // world.
    Matrix4f world = Matrix4f::identity;
    if (mRenderer != nullptr) {
        mRenderer->getState(StateWorldMatrix, 0, world);
    }
    mWorldViewProjection.product(world, mViewProjection);
    return mWorldViewProjection;
}

// --- Light lists.

DX11LightListImpl::DX11LightListImpl(DX11RendererImpl* renderer) : mRenderer(renderer) {
    mRenderer->addResource(this);
}

DX11LightListImpl::~DX11LightListImpl() {
    if (mRenderer != nullptr) {
        mRenderer->removeResource(this);
    }
}

ZUtils::Result DX11LightListImpl::getRenderer(Renderer** renderer) { return giveRenderer(mRenderer, renderer); }

ZUtils::Result DX11LightListImpl::getLight(uint32_t index, Light** light) {
    *light = nullptr;
    if (index >= mLights.size()) {
        return ZUtils::raiseError(ZUtils::kInvalidData, "Invalid index", drawLogCategory());
    }
    *light = mLights[index].get();
    (*light)->addRef();
    return ZUtils::kSuccess;
}

// Duplicates are not filtered: a light added twice takes two places in the list.
ZUtils::Result DX11LightListImpl::addLight(Light* light) {
    // Only lights of this driver can be listed.
    auto* own = asOwn<DX11Light, DX11LightIdentity>(light);
    if (own == nullptr) {
        return ZUtils::raiseError(ZUtils::kInvalidData, "LightList::addLight called with foreign light",
                                  drawLogCategory());
    }
    mLights.push_back(ZUtils::Ptr<DX11Light>(own));
    return ZUtils::kSuccess;
}

// Removes the first match alone, so a light added twice is still contained afterwards. Later
// lights move down one index. A light of another driver gives false and no error.
bool DX11LightListImpl::removeLight(Light* light) {
    auto* own = asOwn<DX11Light, DX11LightIdentity>(light);
    auto found = std::find_if(mLights.begin(), mLights.end(),
                              [own](const ZUtils::Ptr<DX11Light>& held) { return held.get() == own; });
    if (own == nullptr || found == mLights.end()) {
        return false;
    }
    mLights.erase(found);
    return true;
}

ZUtils::Result DX11LightListImpl::removeAllLights() {
    mLights.clear();
    return ZUtils::kSuccess;
}

bool DX11LightListImpl::containsLight(DX11Light* light) {
    return std::any_of(mLights.begin(), mLights.end(),
                       [light](const ZUtils::Ptr<DX11Light>& held) { return held.get() == light; });
}

} // namespace ZDraw
