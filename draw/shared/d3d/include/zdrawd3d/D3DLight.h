// Device lights and light lists of the Direct3D devices. A light keeps the values
// shaders light and shadow with (position, direction, colour, range, spot cone,
// attenuation, falloff), the spot factors derived from them and, on request, its view,
// projection, view-projection and world-view-projection matrices. A light is also a list
// of itself. Written over the device (Renderer: addResource, removeResource, getState),
// the driver's resource base, the driver's list interface (ListInterface:
// getLightObject and containsLight over the driver's light class Own, and
// lightBuffers), the identity by which the driver recognises its lights and the holder
// of the shaders' "_L" buffers (Buffers).
#pragma once

#include <stdint.h>

#include <algorithm>
#include <vector>

#include "zdraw/Renderer.h"
#include "zdrawd3d/D3DResource.h"
#include "zdrawd3d/GiveDevice.h"
#include "zdrawstates/LightFields.h"
#include "zdrawstates/LightMatrices.h"
#include "zdrawstates/OwnObject.h"
#include "zdrawstates/StateStorage.h"
#include "zdrawstates/States.h"
#include "zmath/Matrix.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZDraw {

// Position, direction, colour and attenuation have a fourth component of 1 once set;
// a new light has position (0, 0, 0, 0), direction (0, 0, 1, 0), colour (1, 1, 1, 0)
// and attenuation (1, 0, 0, 1).
inline constexpr LightVectorForm kD3DLightVectors{0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f};

template <class Own, class Device, class ListInterface, class Identity, class Resource, class Buffers>
class D3DLight : public LightFields<ZUtils::Implement<Light, ListInterface, Identity>>,
                 public D3DDeviceChild<Device, Resource> {
public:
    D3DLight(Device* renderer, uint32_t kind)
        : LightFields<ZUtils::Implement<Light, ListInterface, Identity>>(kind, kD3DLightVectors),
          D3DDeviceChild<Device, Resource>(renderer)
    {
        mRenderer->addResource(this);
    }

    ZUtils::Result getRenderer(Renderer** renderer) override { return giveDevice(mRenderer, renderer); }
    ZUtils::Result asLightList(LightList** list) override
    {
        *list = static_cast<ListInterface*>(this);
        this->addRef();
        return ZUtils::kSuccess;
    }

    // As a list of itself.
    uint32_t getLightCount() override { return 1; }
    ZUtils::Result getLight(uint32_t index, Light** light) override
    {
        *light = nullptr;
        if (index != 0) {
            return ZUtils::raiseError(ZUtils::kInvalidData, "Invalid index", drawLogCategory());
        }
        *light = this;
        this->addRef();
        return ZUtils::kSuccess;
    }
    ZUtils::Result addLight(Light*) override { return ZUtils::kNotImplemented; }
    bool removeLight(Light*) override { return false; }
    ZUtils::Result removeAllLights() override { return ZUtils::kSuccess; }
    Own* getLightObject(uint32_t) override { return static_cast<Own*>(this); }
    bool containsLight(Own* light) override { return light == static_cast<Own*>(this); }

    // The matrix of a kind, brought up to date; the identity for other kinds.
    Matrix4f getLightMatrix(uint32_t kind)
    {
        return mMatrices.matrix(kind, this->position(), this->direction(), this->outerAngle(), this->range(),
                                kShadowNear, [this] {
                                    Matrix4f world = Matrix4f::identity;
                                    if (mRenderer != nullptr) {
                                        mRenderer->getState(StateWorldMatrix, 0, world);
                                    }
                                    return world;
                                });
    }

    void releaseDeviceObjects() override {}
    Buffers& lightBuffers() override { return mBuffers; }

protected:
    // Placement and cone changes make the light's matrices stale.
    void lightChanged(LightChange change) override
    {
        switch (change) {
        case LightChange::kPlacement:
            mMatrices.placementChanged();
            break;
        case LightChange::kRange:
        case LightChange::kOuterAngle:
        case LightChange::kFalloff:
            mMatrices.coneChanged();
            break;
        default:
            break;
        }
    }

private:
    // The shadow projection starts at a fixed near distance.
    static constexpr float kShadowNear = 0.5f;

    using D3DDeviceChild<Device, Resource>::mRenderer;

    LightMatrices mMatrices;
    Buffers mBuffers;
};

// Listed with the device's resources, so that a list that outlives the device no
// longer reaches it. Only lights of the driver can be listed.
template <class Own, class Device, class ListInterface, class Identity, class Resource, class Buffers>
class D3DLightList : public ZUtils::Implement<ListInterface>, public D3DDeviceChild<Device, Resource> {
public:
    explicit D3DLightList(Device* renderer) : D3DDeviceChild<Device, Resource>(renderer)
    {
        mRenderer->addResource(this);
    }

    ZUtils::Result getRenderer(Renderer** renderer) override { return giveDevice(mRenderer, renderer); }
    uint32_t getLightCount() override { return static_cast<uint32_t>(mLights.size()); }
    ZUtils::Result getLight(uint32_t index, Light** light) override
    {
        *light = nullptr;
        if (index >= mLights.size()) {
            return ZUtils::raiseError(ZUtils::kInvalidData, "Invalid index", drawLogCategory());
        }
        return ZUtils::handOut(mLights[index].get(), light);
    }
    ZUtils::Result addLight(Light* light) override
    {
        auto* own = asOwn<Own, Identity>(light);
        if (own == nullptr) {
            return ZUtils::raiseError(ZUtils::kInvalidData, "LightList::addLight called with foreign light",
                                      drawLogCategory());
        }
        mLights.push_back(ZUtils::Ptr<Own>(own));
        return ZUtils::kSuccess;
    }
    bool removeLight(Light* light) override
    {
        auto* own = asOwn<Own, Identity>(light);
        auto found = std::find_if(mLights.begin(), mLights.end(),
                                  [own](const ZUtils::Ptr<Own>& held) { return held.get() == own; });
        if (own == nullptr || found == mLights.end()) {
            return false;
        }
        mLights.erase(found);
        return true;
    }
    ZUtils::Result removeAllLights() override
    {
        mLights.clear();
        return ZUtils::kSuccess;
    }
    Own* getLightObject(uint32_t index) override { return index < mLights.size() ? mLights[index].get() : nullptr; }
    bool containsLight(Own* light) override
    {
        return std::any_of(mLights.begin(), mLights.end(),
                           [light](const ZUtils::Ptr<Own>& held) { return held.get() == light; });
    }

    void releaseDeviceObjects() override {}
    Buffers& lightBuffers() override { return mBuffers; }

private:
    using D3DDeviceChild<Device, Resource>::mRenderer;

    std::vector<ZUtils::Ptr<Own>> mLights;
    Buffers mBuffers;
};

} // namespace ZDraw
