// The raw shader (class "ZRender::CRawShader"): the shared shader-instance core with
// direct access to its state block and texture entries. Stored as version 2.
#pragma once

#include "CoreShaderInstance.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zrender/ShaderInstances.h"
#include "zutils/Implement.h"

namespace ZRender {

// Forwards to mCore, which holds the textures and the state block. What this class adds is the
// stored identity and the step after loading.
class RawShaderImpl final
    : public CoreShaderInstance<ZUtils::ImplementAggregatable<RawShader, ZIO::Persistent>, RawShader> {
public:
    static constexpr uint32_t kVersion = 2;

    explicit RawShaderImpl(ZUtils::Unknown* outer) : CoreShaderInstance(outer) {}

    ZUtils::Result beginPhase(RenderContext* context, ZDraw::Renderer* device, ZUtils::Unknown* extra, uint32_t phase,
                              ZDraw::Shader** drawShader, ZUtils::Unknown** phaseState, bool& rebuilt) override
    {
        return mCore.beginPhase(context, device, extra, phase, drawShader, phaseState, rebuilt);
    }

    ZUtils::Result setStateBlock(StateBlock* block) override { return mCore.setStateBlock(block); }
    // The temporary Ptr takes a reference and detach hands it to the caller, who must release it.
    // Without a state block the result is null and still a success.
    ZUtils::Result getStateBlock(StateBlock** out) override
    {
        *out = ZUtils::Ptr<StateBlock>(mCore.stateBlock()).detach();
        return ZUtils::kSuccess;
    }
    ZUtils::Result getTextureEntries(ZUtils::SymbolIDCollector** out) override { return mCore.getTextureEntries(out); }
    ZUtils::Result setTexture(uint32_t entry, Texture* texture) override { return mCore.setTexture(entry, texture); }
    ZUtils::Result getTexture(uint32_t entry, Texture** out) override { return mCore.getTexture(entry, out); }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CRawShader::kCLSID, kVersion);
    }
    // Accepts versions 0 to 2. Textures from versions 0 and 1 are only parked in a list here and
    // cannot be found by entry until onLoaded has run.
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override { return mCore.persist(codec, version); }
    ZUtils::Result onLoaded() override
    {
        // Must follow persist, since it turns the parked list into entries. After a version 2 read
        // there is no such list and the call does nothing.
        mCore.convertLegacyTextures();
        return ZUtils::kSuccess;
    }
};

} // namespace ZRender
