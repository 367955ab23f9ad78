// What the shader instances with a state block and textures share (the raw and the
// simple shader): the class, the state block, the draw shader kept between drawings,
// the textures by sampler entry (an entry may hold none: the null texture is bound
// there), the dynamic textures among them, and their stored form.
#pragma once

#include <stdint.h>

#include <map>
#include <vector>

#include "zdraw/StateBlock.h"
#include "zio/Persistent.h"
#include "zrender/Shader.h"
#include "zrender/StateBlock.h"
#include "zrender/Texture.h"
#include "zutils/Ptr.h"

namespace ZRender {

class ShaderBaseCore {
public:
    // `self` is the shader the core belongs to (marked modified, named in messages).
    explicit ShaderBaseCore(ZUtils::Unknown* self);

    ZUtils::Result getPhases(RenderContext* context, ZDraw::Renderer* device, ZUtils::Unknown* extra,
                             ZUtils::UInt32Collector** collector);
    ZUtils::Result beginPhase(RenderContext* context, ZDraw::Renderer* device, ZUtils::Unknown* extra, uint32_t phase,
                              ZDraw::Shader** drawShader, ZUtils::Unknown** phaseState, bool& rebuilt);
    ZUtils::Result endPhase(RenderContext* context, ZDraw::Renderer* device, ZUtils::Unknown* extra, uint32_t phase,
                            ZUtils::Unknown* phaseState);
    uint32_t getSortKey() const;
    ZUtils::Result setShaderClass(ShaderClass* shaderClass);
    ZUtils::Result getShaderClass(ShaderClass** out);

    ZUtils::Result setStateBlock(StateBlock* block);
    StateBlock* stateBlock() const { return mStates.get(); }
    ZUtils::Result getTextureEntries(ZUtils::SymbolIDCollector** out);
    ZUtils::Result setTexture(uint32_t entry, Texture* texture);
    ZUtils::Result getTexture(uint32_t entry, Texture** out);
    // The entry's texture (null when it holds none), the entry inserted empty when missing.
    Texture* textureOf(uint32_t entry);
    bool hasEntry(uint32_t entry) const { return mTextures.count(entry) != 0; }
    // Drops the kept draw shader, so that the next beginPhase binds every texture again.
    void dropDrawShader() { mDrawShader = nullptr; }

    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version);
    // Turns a texture list read from versions 0 and 1 into entries.
    void convertLegacyTextures();

private:
    ZUtils::Result saveAndApply(RenderContext* context);
    void bindTextures(RenderContext* context, ZDraw::Renderer* device);
    void updateDynamicTextures(RenderContext* context, ZDraw::Renderer* device);

    ZUtils::Unknown* mSelf;
    const uint32_t mSortKey;
    ZUtils::Ptr<ShaderClass> mClass;
    ZUtils::Ptr<StateBlock> mStates;
    ZUtils::Ptr<ZDraw::Shader> mDrawShader;
    std::map<uint32_t, ZUtils::Ptr<Texture>> mTextures;
    std::vector<ZUtils::Ptr<DynamicTexture>> mDynamic;
    bool mDynamicCollected = false;
    std::vector<ZUtils::Ptr<Texture>> mLegacyTextures;
    bool mHasLegacyTextures = false;
};

} // namespace ZRender
