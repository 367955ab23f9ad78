// What every light-matrix provider keeps and publishes, whichever light it fits: the
// four user-state attributes (the light's view, its projection, the view with the
// device's adjusted projection, the clip range), the camera frustum set to fit to, the
// stored frustum fields, and the device steps around the fit (the camera frustum to fit
// to, the device's adjusted form of a projection, the states set).
//
// The frustum set with setFrustum is drawing state: a cascade renderer sets one per
// slice on every frame. It is kept apart from the stored fields and does not mark the
// provider modified, so drawing neither dirties the database nor changes what a save
// writes; the stored fields keep what was loaded.
#pragma once

#include <stdint.h>

#include <cmath>
#include <cstring>

#include "zdraw/Renderer.h"
#include "zdrawstates/States.h"
#include "zio/Persistent.h"
#include "zrender/Light.h"
#include "zrender/RenderContext.h"
#include "zshell/Attribute.h"
#include "zutils/Ptr.h"
#include "zutils/Symbol.h"

namespace ZRender {

class LightMatrixState {
public:
    enum { kViewMatrix, kProjectionMatrix, kAdjustedMatrix, kClipRange, kAttributeCount };

    // The camera frustum the fit is made for.
    struct CameraFrustum {
        float nearClip = 0.0f;
        float farClip = 0.0f;
        float window[4] = {};
    };

    bool made() const { return bool(mAttributes[0]); }

    // Makes the four attributes under those names (slot 0; identity matrices and a zero
    // clip range) the first time; all or none.
    ZUtils::Result makeAttributes(const char* const names[kAttributeCount])
    {
        if (made())
            return ZUtils::kSuccess;
        ZUtils::CSymbolManager symbols;
        if (!symbols)
            return ZUtils::kFailure;
        ZUtils::Ptr<ZShell::Attribute> made[kAttributeCount];
        for (int i = 0; i < kAttributeCount; ++i) {
            ZUtils::Result result = made[i].create(ZShell::CAttribute::kCLSID);
            if (ZUtils::failed(result))
                return result;
            made[i]->setId(symbols->intern(names[i]));
            made[i]->setSlot(0);
            if (i == kClipRange)
                made[i]->setVec4f(ZMath::Vec4f(0.0f));
            else
                made[i]->setMatrix4f(ZMath::Matrix4f::identity);
        }
        for (int i = 0; i < kAttributeCount; ++i)
            mAttributes[i] = std::move(made[i]);
        return ZUtils::kSuccess;
    }

    ZShell::Attribute* attribute(int index) const { return mAttributes[index].get(); }

    // AttributeProvider::getAttribute over the four attributes.
    ZUtils::Result getAttribute(uint32_t id, uint32_t slot, ZShell::Attribute** out) const
    {
        *out = nullptr;
        for (auto& attribute : mAttributes)
            if (attribute && attribute->getId() == id && attribute->getSlot() == slot) {
                *out = ZUtils::Ptr<ZShell::Attribute>(attribute).detach();
                return ZUtils::kSuccess;
            }
        return ZShell::kNoSuchAttribute;
    }

    // A provider's application of its states: when the context has an object state and
    // its first light is a `Spot` (a light of another kind, or none, leaves the states
    // as they were), `fit(spot)` fits the matrices and the four states are set.
    template <class Spot, class Fit>
    ZUtils::Result applyForFirstSpot(RenderContext* context, Fit&& fit) const
    {
        if (context->getContextObjectState() == 0)
            return ZUtils::kSuccess;
        ZUtils::Ptr<Light> light;
        ZUtils::Ptr<Spot> spot;
        if (ZUtils::failed(context->findLightData(0, light.put())) || !light || ZUtils::failed(spot.query(light.get())))
            return ZUtils::kSuccess;
        const ZUtils::Result result = fit(spot.get());
        if (ZUtils::failed(result))
            return result;
        setStates(context);
        return ZUtils::kSuccess;
    }

    // Sets the four attributes' device states on the context's device (none without one).
    void setStates(RenderContext* context) const
    {
        ZUtils::Ptr<ZDraw::Renderer> device;
        context->getRenderer(device.put());
        if (!device)
            return;
        for (int i = 0; i < kAttributeCount; ++i) {
            ZShell::Attribute* attribute = mAttributes[i].get();
            if (i == kClipRange) {
                ZMath::Vec4f value(0.0f);
                attribute->getVec4f(value);
                device->setState(attribute->getId(), attribute->getSlot(), value);
            } else {
                device->setState(attribute->getId(), attribute->getSlot(), *attribute->getMatrix4f());
            }
        }
    }

    // The camera frustum used in place of the context's while it is set.
    ZUtils::Result setFrustum(float nearClip, float farClip, const float window[4])
    {
        mFrustum.nearClip = nearClip;
        mFrustum.farClip = farClip;
        std::memcpy(mFrustum.window, window, sizeof mFrustum.window);
        mFrustumSet = true;
        return ZUtils::kSuccess;
    }
    ZUtils::Result getFrustum(float& nearClip, float& farClip, float window[4]) const
    {
        if (!mFrustumSet)
            return ZUtils::kFailure;
        nearClip = mFrustum.nearClip;
        farClip = mFrustum.farClip;
        std::memcpy(window, mFrustum.window, sizeof mFrustum.window);
        return ZUtils::kSuccess;
    }
    ZUtils::Result clearFrustum()
    {
        mFrustumSet = false;
        return ZUtils::kSuccess;
    }

    // The light's position and direction, and the up vector of its frame: z where the
    // direction is near y, y otherwise.
    static ZUtils::Result lightAxes(SpotLight* light, ZMath::Vec3<float>& position, ZMath::Vec3<float>& direction,
                                    ZMath::Vec3<float>& up)
    {
        ZUtils::Result result = light->getPosition(position.x, position.y, position.z);
        if (ZUtils::succeeded(result))
            result = light->getDirection(direction.x, direction.y, direction.z);
        up =
            std::fabs(direction.y) > 0.9f ? ZMath::Vec3<float>(0.0f, 0.0f, 1.0f) : ZMath::Vec3<float>(0.0f, 1.0f, 0.0f);
        return result;
    }

    // The context's device and the camera's view on it; kFailure without a device.
    static ZUtils::Result cameraView(RenderContext* context, ZUtils::Ptr<ZDraw::Renderer>& device,
                                     ZMath::Matrix4f& view)
    {
        context->getRenderer(device.put());
        if (!device)
            return ZUtils::kFailure;
        return device->getState(ZDraw::StateViewMatrix, 0, view);
    }

    // The camera frustum to fit to: the one set, or the context's clips and viewport.
    CameraFrustum cameraFrustum(RenderContext* context) const
    {
        if (mFrustumSet)
            return mFrustum;
        CameraFrustum camera;
        camera.nearClip = context->getNearClip();
        camera.farClip = context->getFarClip();
        context->getViewport(camera.window);
        return camera;
    }

    // Publishes a fit: the light's view and projection, the view with the device's
    // adjusted form of the projection (the device's projection state is put back), and
    // the clip range; nothing when the device does not give the adjusted form.
    ZUtils::Result publish(ZDraw::Renderer* device, const ZMath::Matrix4f& lightView, const ZMath::Matrix4f& projection,
                           float nearClip, float farClip)
    {
        ZMath::Matrix4f saved, adjusted;
        ZUtils::Result result = device->getState(ZDraw::StateProjectionMatrix, 0, saved);
        if (ZUtils::succeeded(result))
            result = device->setState(ZDraw::StateProjectionMatrix, 0, projection);
        if (ZUtils::succeeded(result))
            result = device->getState(ZDraw::StateAdjProjectionMatrix, 0, adjusted);
        device->setState(ZDraw::StateProjectionMatrix, 0, saved);
        if (ZUtils::failed(result))
            return result;
        ZMath::Matrix4f viewAdjusted;
        viewAdjusted.product(lightView, adjusted);
        mAttributes[kViewMatrix]->setMatrix4f(lightView);
        mAttributes[kProjectionMatrix]->setMatrix4f(projection);
        mAttributes[kAdjustedMatrix]->setMatrix4f(viewAdjusted);
        mAttributes[kClipRange]->setVec4f(ZMath::Vec4f(nearClip, farClip, 0.0f, 0.0f));
        return ZUtils::kSuccess;
    }

    // The stored frustum fields ("frontClip", "backClip", "frustum_[min]",
    // "frustum_[max]"); the window changes only when all four were coded. They are not
    // the frustum set to fit to, which is never written.
    ZUtils::Result persistFrustum(ZIO::Codec* codec)
    {
        float* window = mStored.window;
        ZMath::Vec2<float> low(window[0], window[1]), high(window[2], window[3]);
        ZUtils::Result result = codec->codeFloat("frontClip", &mStored.nearClip);
        if (ZUtils::succeeded(result))
            result = codec->codeFloat("backClip", &mStored.farClip);
        if (ZUtils::succeeded(result))
            result = codec->codeVec2f("frustum_[min]", &low);
        if (ZUtils::succeeded(result))
            result = codec->codeVec2f("frustum_[max]", &high);
        if (ZUtils::failed(result))
            return result;
        window[0] = low.x;
        window[1] = low.y;
        window[2] = high.x;
        window[3] = high.y;
        return ZUtils::kSuccess;
    }

private:
    ZUtils::Ptr<ZShell::Attribute> mAttributes[kAttributeCount];
    CameraFrustum mFrustum;
    bool mFrustumSet = false;
    CameraFrustum mStored;
};

} // namespace ZRender
