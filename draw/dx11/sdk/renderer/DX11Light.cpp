/*
 * Implements lights and light lists, which register with the renderer when made and take
 * themselves off again when destroyed while still attached to it. A single light also answers as a
 * list of one, so code that takes a list can take either. Property changes arrive in lightChanged,
 * which tells mMatrices what became stale, and getLightMatrix later asks that same object for the
 * result. A list accepts lights of this driver alone and finds them by address.
 */
#include "DX11Light.h"

#include <algorithm>

#include "DX11Errors.h"
#include "DX11RendererImpl.h"
#include "zdrawstates/LightGeometry.h"
#include "zdrawstates/States.h"

namespace ZDraw {

namespace {

// The shadow projection starts at a fixed near distance.
constexpr float kShadowNear = 0.5f;

} // namespace

// Position, direction, colour and attenuation have a fourth component of 1 once set;
// a new light has position (0, 0, 0, 0), direction (0, 0, 1, 0), colour (1, 1, 1, 0)
// and attenuation (1, 0, 0, 1).
constexpr LightVectorForm kDX11LightVectors{0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f};

DX11Light::DX11Light(DX11RendererImpl* renderer, uint32_t kind)
    : LightFields(kind, kDX11LightVectors), mRenderer(renderer)
{
    // The renderer must not be null here; mRenderer can become null only later, which is why the
    // other methods test it.
    mRenderer->addResource(this);
}

DX11Light::~DX11Light()
{
    if (mRenderer != nullptr) {
        mRenderer->removeResource(this);
    }
}

ZUtils::Result DX11Light::getRenderer(Renderer** renderer)
{
    return giveRenderer(mRenderer, renderer);
}

ZUtils::Result DX11Light::asLightList(LightList** list)
{
    *list = static_cast<DX11LightList*>(this);
    // The list is this same object, so the reference added here keeps the light itself alive.
    addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result DX11Light::getLight(uint32_t index, Light** light)
{
    *light = nullptr;
    // As a list of one, the light has index 0 alone; the output is already null when another index
    // is refused.
    if (index != 0) {
        return ZUtils::raiseError(ZUtils::kInvalidData, "Invalid index", drawLogCategory());
    }
    *light = this;
    addRef();
    return ZUtils::kSuccess;
}

void DX11Light::lightChanged(LightChange change)
{
    switch (change) {
    case LightChange::kPlacement:
        mMatrices.placementChanged();
        break;
    // Range, outer angle and falloff shape the cone, not the placement, so they are reported apart
    // from a move or turn.
    case LightChange::kRange:
    case LightChange::kOuterAngle:
    case LightChange::kFalloff:
        mMatrices.coneChanged();
        break;
    default:
        break;
    }
}

Matrix4f DX11Light::getLightMatrix(uint32_t kind)
{
    // The callback supplies the world matrix from the renderer's state, or the identity once the
    // light is detached.
    return mMatrices.matrix(kind, position(), direction(), outerAngle(), range(), kShadowNear, [this] {
        Matrix4f world = Matrix4f::identity;
        if (mRenderer != nullptr) {
            mRenderer->getState(StateWorldMatrix, 0, world);
        }
        return world;
    });
}

// --- Light lists.

DX11LightListImpl::DX11LightListImpl(DX11RendererImpl* renderer) : mRenderer(renderer)
{
    mRenderer->addResource(this);
}

DX11LightListImpl::~DX11LightListImpl()
{
    if (mRenderer != nullptr) {
        mRenderer->removeResource(this);
    }
}

ZUtils::Result DX11LightListImpl::getRenderer(Renderer** renderer)
{
    return giveRenderer(mRenderer, renderer);
}

ZUtils::Result DX11LightListImpl::getLight(uint32_t index, Light** light)
{
    *light = nullptr;
    if (index >= mLights.size()) {
        return ZUtils::raiseError(ZUtils::kInvalidData, "Invalid index", drawLogCategory());
    }
    *light = mLights[index].get();
    (*light)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result DX11LightListImpl::addLight(Light* light)
{
    // Only lights of this driver can be listed.
    auto* own = asOwn<DX11Light, DX11LightIdentity>(light);
    if (own == nullptr) {
        return ZUtils::raiseError(ZUtils::kInvalidData, "LightList::addLight called with foreign light",
                                  drawLogCategory());
    }
    // Duplicates are not filtered: a light added twice takes two entries and needs two removals.
    mLights.push_back(ZUtils::Ptr<DX11Light>(own));
    return ZUtils::kSuccess;
}

bool DX11LightListImpl::removeLight(Light* light)
{
    auto* own = asOwn<DX11Light, DX11LightIdentity>(light);
    auto found = std::find_if(mLights.begin(), mLights.end(),
                              [own](const ZUtils::Ptr<DX11Light>& held) { return held.get() == own; });
    // A foreign or null light gives a null own and is refused whatever the search found; otherwise
    // the first matching entry goes and later ones move down by one index.
    if (own == nullptr || found == mLights.end()) {
        return false;
    }
    mLights.erase(found);
    return true;
}

ZUtils::Result DX11LightListImpl::removeAllLights()
{
    mLights.clear();
    return ZUtils::kSuccess;
}

bool DX11LightListImpl::containsLight(DX11Light* light)
{
    return std::any_of(mLights.begin(), mLights.end(),
                       [light](const ZUtils::Ptr<DX11Light>& held) { return held.get() == light; });
}

} // namespace ZDraw
