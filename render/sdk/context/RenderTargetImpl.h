// The render target of render buffers ("ZRender::CRenderTarget", up to 16 colour
// buffers and one depth buffer, stored form version 1) and the default render target
// ("ZRender::CDefaultRenderTarget", one per process), which stands for the draw
// device's own.
#pragma once

#include <stdint.h>

#include "zdraw/Resources.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zmessage/Receiver.h"
#include "zrender/RenderBuffer.h"
#include "zrender/RenderTarget.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZRender {

class RenderTargetImpl final : public ZUtils::ImplementAggregatable<RenderTarget, ZIO::Persistent, ZMessage::Receiver> {
public:
    // The version of the stored form this build writes.
    static constexpr uint32_t kVersion = 1;

    static constexpr uint32_t kColorAttachments = 16;

    explicit RenderTargetImpl(ZUtils::Unknown* outer);
    ~RenderTargetImpl() override;

    ZUtils::Result attach(uint32_t kind, uint32_t index, RenderBuffer* buffer) override;
    ZUtils::Result getAttachment(uint32_t kind, uint32_t index, RenderBuffer** inOut) override;
    ZUtils::Result getDrawTarget(ZDraw::Renderer* device, RenderContext* context, ZDraw::RenderTarget** out) override;
    ZUtils::Result releaseDrawTarget() override;
    ZUtils::Result setSampleCount(uint32_t samples) override;
    uint32_t getSampleCount() override { return mSamples; }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CRenderTarget::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

    ZUtils::Result receive(ZMessage::MessageManager* service, ZUtils::Unknown* sender,
                           ZMessage::Message* message) override;

private:
    // The attachment point, or null with the failure raised.
    ZUtils::Ptr<RenderBuffer>* point(uint32_t kind, uint32_t index, ZUtils::Result& result);
    // Whether the buffer draws into a double-buffered render texture.
    static bool drawsIntoDoubleBuffer(RenderBuffer* buffer);

    ZUtils::Ptr<RenderBuffer> mColor[kColorAttachments];
    ZUtils::Ptr<RenderBuffer> mDepth;
    ZUtils::Ptr<ZDraw::RenderTarget> mDrawTarget;
    int32_t mBuiltWidth = 0;
    int32_t mBuiltHeight = 0;
    bool mRebuild = false;
    // Asked of the device target; a run-time choice, not stored.
    uint32_t mSamples = 1;
};

class DefaultRenderTargetImpl final : public ZUtils::Implement<RenderTarget> {
public:
    ZUtils::Result attach(uint32_t kind, uint32_t index, RenderBuffer* buffer) override;
    ZUtils::Result getAttachment(uint32_t kind, uint32_t index, RenderBuffer** inOut) override;
    ZUtils::Result getDrawTarget(ZDraw::Renderer* device, RenderContext* context, ZDraw::RenderTarget** out) override;
    ZUtils::Result releaseDrawTarget() override { return ZUtils::kSuccess; }
    // The window's target has the window's samples.
    ZUtils::Result setSampleCount(uint32_t) override { return ZUtils::kNotImplemented; }
    uint32_t getSampleCount() override { return 1; }
};

} // namespace ZRender
