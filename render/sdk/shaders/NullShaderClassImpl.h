// The null shader class (class "ZRender::CNullShaderClass"): a shader class that
// draws in no phase and needs nothing.
#pragma once

#include "ShaderSupport.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zrender/Shader.h"
#include "zrender/UndescribedShaderClass.h"
#include "zutils/Implement.h"

namespace ZRender {

// Holds no state but its sort key, so nothing has to be prepared, restored or released between
// calls.
class NullShaderClassImpl final
    : public UndescribedShaderClass<ZUtils::ImplementAggregatable<ShaderClass, ZIO::Persistent>> {
public:
    static constexpr uint32_t kVersion = 1;

    explicit NullShaderClassImpl(ZUtils::Unknown* outer) : UndescribedShaderClass(outer) {}

    // Succeeds without touching the collector, so a caller finds in it just what it held before.
    ZUtils::Result getPhases(RenderContext*, ZDraw::Renderer*, ZUtils::Unknown*, ZUtils::UInt32Collector**) override
    {
        return ZUtils::kSuccess;
    }
    // Clears rebuilt before failing, so the caller never reads an unset flag. The draw shader and
    // phase state pointers are left as they were.
    ZUtils::Result beginPhase(RenderContext*, ZDraw::Renderer*, ZUtils::Unknown*, uint32_t, ZDraw::Shader**,
                              ZUtils::Unknown**, bool& rebuilt) override
    {
        rebuilt = false;
        return ZUtils::kFailure;
    }
    ZUtils::Result endPhase(RenderContext*, ZDraw::Renderer*, ZUtils::Unknown*, uint32_t, ZUtils::Unknown*) override
    {
        return ZUtils::kSuccess;
    }
    uint32_t getSortKey() override { return mSortKey; }
    ZUtils::Result prepare(ZDraw::Renderer*) override { return ZUtils::kSuccess; }
    bool isSupported(ZDraw::Renderer*) override { return true; }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CNullShaderClass::kCLSID, kVersion);
    }
    // There are no fields to code, so the version check is the whole of it: 1 succeeds, and 0 or 2
    // fails.
    ZUtils::Result persist(ZIO::Codec*, uint32_t version) override
    {
        return version == kVersion ? ZUtils::kSuccess : ZUtils::kFailure;
    }
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    // Taken once when the object is made and constant afterwards, so sorting by it stays stable
    // during the object's life.
    const uint32_t mSortKey = nextShaderSortKey();
};

} // namespace ZRender
