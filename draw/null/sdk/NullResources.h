// The null device's resources: they keep what they are given and draw nothing. Each
// answers an identity interface of its own, so that the device can tell its own
// objects from those of another driver.
#pragma once

#include <stdint.h>

#include <vector>

#include "zdraw/Renderer.h"
#include "zdrawstates/BufferFields.h"
#include "zdrawstates/LightFields.h"
#include "zdrawstates/OwnObject.h"
#include "zdrawstates/RenderTargetFields.h"
#include "zdrawstates/SamplerFields.h"
#include "zdrawstates/StateBlockBase.h"
#include "zdrawstates/StoredStateBlock.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZDraw {

class NullBufferIdentity : public ZUtils::Unknown {
public:
    Z_INTERFACE(NullBufferIdentity, ZUtils::Unknown, "{A16FAE80-035A-11D9-B416-00A0C9302C7B}");
};
class NullLightIdentity : public ZUtils::Unknown {
public:
    Z_INTERFACE(NullLightIdentity, ZUtils::Unknown, "{A16FAE82-035A-11D9-B416-00A0C9302C7B}");
};
class NullSamplerIdentity : public ZUtils::Unknown {
public:
    Z_INTERFACE(NullSamplerIdentity, ZUtils::Unknown, "{31AFE5DF-F51B-11D9-93F5-0003C923BD89}");
};
class NullRenderTargetIdentity : public ZUtils::Unknown {
public:
    Z_INTERFACE(NullRenderTargetIdentity, ZUtils::Unknown, "{335A4FEE-A45E-11DA-8F00-000FEAE922AD}");
};

// The identity interface that every null texture answers.
inline constexpr ZUtils::UUID kNullTextureIdentity = ZUtils::UUID::literal("{A16FB886-035A-11D9-B416-00A0C9302C7B}");

// Holds the device of a resource and answers getRenderer.
class NullDeviceLink {
public:
    explicit NullDeviceLink(Renderer* device) : mDevice(device) {}
    ZUtils::Result give(Renderer** out)
    {
        *out = ZUtils::Ptr<Renderer>(mDevice).detach();
        return *out != nullptr ? ZUtils::kSuccess : ZUtils::kFailure;
    }

private:
    ZUtils::Ptr<Renderer> mDevice;
};

class NullBuffer : public BufferFields<ZUtils::Implement<Buffer, NullBufferIdentity>> {
public:
    NullBuffer(Renderer* device, PixelFormat* format, uint32_t width, uint32_t height)
        : BufferFields(format, width, height), mDevice(device)
    {}
    ZUtils::Result getRenderer(Renderer** out) override { return mDevice.give(out); }

private:
    NullDeviceLink mDevice;
};

class NullRenderTarget : public RenderTargetFields<ZUtils::Implement<RenderTarget, NullRenderTargetIdentity>> {
public:
    static constexpr uint32_t kColorAttachments = 16;

    explicit NullRenderTarget(Renderer* device) : mDevice(device) {}
    ZUtils::Result getRenderer(Renderer** out) override { return mDevice.give(out); }
    ZUtils::Result attach(uint32_t kind, uint32_t index, Buffer* buffer) override;
    ZUtils::Result getAttachment(uint32_t kind, uint32_t index, Buffer** buffer) override;
    uint32_t getMaxAttachments() override { return kColorAttachments; }
    ZUtils::Result setViewport(const Viewport& viewport, bool alsoScissor) override
    {
        mExtent.keepViewport(viewport, alsoScissor);
        return ZUtils::kSuccess;
    }
    ZUtils::Result setScissor(const Viewport& scissor) override
    {
        mExtent.keepScissor(scissor);
        return ZUtils::kSuccess;
    }
    ZUtils::Result bindToContext(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override { return ZUtils::kSuccess; }
    // Nothing is drawn: one sample.
    uint32_t setSampleCount(uint32_t) override { return 1; }
    uint32_t getSampleCount() override { return 1; }

private:
    // The attachment point of (kind, index); null with the failure raised.
    ZUtils::Ptr<NullBuffer>* point(uint32_t kind, uint32_t index);

    NullDeviceLink mDevice;
    ZUtils::Ptr<NullBuffer> mColor[kColorAttachments];
    ZUtils::Ptr<NullBuffer> mDepth;
};

class NullSampler : public SamplerFields<ZUtils::Implement<Sampler, NullSamplerIdentity>> {
public:
    explicit NullSampler(Renderer* device) : mDevice(device) {}
    ZUtils::Result getRenderer(Renderer** out) override { return mDevice.give(out); }
    ZUtils::Result setTexture(TextureBase* texture) override;
    ZUtils::Result getTexture(TextureBase** texture) override;

protected:
    // The null device keeps 1 whatever is asked.
    uint32_t keptAnisotropy(uint32_t) override { return 1; }

private:
    NullDeviceLink mDevice;
    ZUtils::Ptr<TextureBase> mTexture;
};

class NullLight : public LightFields<ZUtils::Implement<Light, NullLightIdentity>> {
public:
    NullLight(Renderer* device, uint32_t kind) : LightFields(kind, kNullLightVectors), mDevice(device) {}
    ZUtils::Result getRenderer(Renderer** out) override { return mDevice.give(out); }
    ZUtils::Result asLightList(LightList** list) override;

private:
    // The null device gives only x, y and z of the vectors.
    static constexpr LightVectorForm kNullLightVectors{1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f};

    NullDeviceLink mDevice;
};

class NullLightList : public ZUtils::Implement<LightList> {
public:
    explicit NullLightList(Renderer* device) : mDevice(device) {}
    ZUtils::Result getRenderer(Renderer** out) override { return mDevice.give(out); }
    uint32_t getLightCount() override { return static_cast<uint32_t>(mLights.size()); }
    ZUtils::Result getLight(uint32_t index, Light** light) override;
    ZUtils::Result addLight(Light* light) override;
    bool removeLight(Light* light) override;
    ZUtils::Result removeAllLights() override;

private:
    NullDeviceLink mDevice;
    std::vector<ZUtils::Ptr<Light>> mLights;
};

// Sets every entry of the storage on the device, or reads the device's values into
// them; the first failure stops the walk.
ZUtils::Result applyStates(StateStorage& states, Renderer& device);
ZUtils::Result captureStates(StateStorage& states, Renderer& device);

// A state block of the null device: the states it is given, applied to and captured
// from its device. The standard shader is one too (Interface = StandardShader).
template <class Interface>
class NullStateBlockImpl : public StoredStateBlock<ZUtils::Implement<Interface, StateBlockBase>> {
public:
    explicit NullStateBlockImpl(Renderer* device) : mDevice(device) {}
    ZUtils::Result getRenderer(Renderer** out) override { return mDevice.give(out); }
    ZUtils::Result apply() override
    {
        ZUtils::Ptr<Renderer> device;
        mDevice.give(device.put());
        return device ? applyStates(this->states(), *device) : ZUtils::kFailure;
    }
    ZUtils::Result capture() override
    {
        ZUtils::Ptr<Renderer> device;
        mDevice.give(device.put());
        return device ? captureStates(this->states(), *device) : ZUtils::kFailure;
    }

protected:
    NullDeviceLink mDevice;
};

using NullStateBlock = NullStateBlockImpl<StateBlock>;

} // namespace ZDraw
