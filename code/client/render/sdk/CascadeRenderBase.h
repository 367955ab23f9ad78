// The work shared by the cascade renders: each frame it splits the camera's view depth
// into as many slices as it has maps (each slice twice as deep as the one before), lets
// the light matrix provider fit the light to every slice, draws a private copy of the
// shadow-map cast pass into one map per slice and publishes the maps, the per-slice
// light matrices, the slice boundaries, the map count and a depth bias as device
// states. Every object it makes (targets, textures, the cast copy) lives in its own
// memory database.
#pragma once

#include <stdint.h>

#include <vector>

#include "zrender/LightMatrixProvider.h"
#include "zrender/ProfileRenderable.h"
#include "zrender/RenderBuffer.h"
#include "zrender/RenderTarget.h"
#include "zrender/Texture.h"
#include "zrender/VirtualRenderable.h"
#include "zstore/Database.h"

namespace ZIO {
class Codec;
}

namespace HV {

// The device states one cascade render publishes and reads.
struct CascadeStates {
    uint32_t lightView;     // the cast pass's light view matrix (read from the provider)
    uint32_t lightMatrix;   // per-slice light matrices, index i + 1 for slice i
    uint32_t shadowTex;     // the maps' device textures (Direct3D 10 and 11)
    uint32_t shadowMap;     // the maps' samplers
    uint32_t splits;        // slice boundaries, index m the far distance
    uint32_t depthBias;     // index 0
    uint32_t mapCountState; // index 0, an int
};

class CascadeRenderBase {
public:
    static constexpr uint32_t kMaxMaps = 16;

    // The near distance of each slice and the far distance handed to the light matrix
    // provider for it (overlapping the next slice by a thousandth of the range).
    struct Slice {
        float nearDistance;
        float farDistance;
    };
    static std::vector<Slice> splitSlices(float nearDistance, float farDistance, uint32_t count);

    CascadeRenderBase(const CascadeStates& states, float depthBias);
    virtual ~CascadeRenderBase();
    CascadeRenderBase(const CascadeRenderBase&) = delete;
    CascadeRenderBase& operator=(const CascadeRenderBase&) = delete;

protected:
    // The default cast pass and light matrix provider, found by name in the open databases.
    virtual void createDefaults() = 0;
    // Marks the object modified in its database (when it is stored).
    virtual void markObjectModified() = 0;

    // The default cast pass and provider of these names, then the two views.
    void findDefaults(const char* castName, const char* providerName);
    void refreshViews();
    ZUtils::Result changeMapCount(uint32_t count);
    ZUtils::Result changeMaxDistance(float distance);
    void drawFrame(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                   uint32_t phase, ZUtils::Unknown* extra);
    ZUtils::Result persistFields(ZIO::Codec* codec, uint32_t version);
    void loaded();
    void releaseMaps();

    uint32_t mMapCount = 4;
    float mMaxDistance = 0.0f;

private:
    bool resolveRenderable(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile);
    ZUtils::Result createMaps();
    ZUtils::Result buildMap(ZRender::RenderTarget* templateTarget, uint32_t index);
    ZUtils::Result copyAttachment(ZRender::RenderBuffer* source, ZRender::RenderBuffer** buffer,
                                  ZRender::RenderTexture** texture);
    void deleteStored(ZUtils::Unknown* object, int32_t flags);
    void bindMaps(ZRender::RenderContext* context, ZDraw::Renderer* device);

    CascadeStates mStates;
    float mDepthBias;
    bool mStatesDeclared = false;
    ZUtils::Ptr<ZRender::Renderable> mSubRenderable;
    ZUtils::Ptr<ZRender::VirtualRenderable> mVirtualRenderable;
    ZUtils::Ptr<ZRender::ProfileRenderable> mProfileRenderable;
    ZUtils::Ptr<ZRender::ProfileRenderable> mCurrentRenderable;
    ZUtils::Ptr<ZRender::ProfileRenderable> mCastRenderable;
    std::vector<ZUtils::Ptr<ZRender::RenderTarget>> mMaps;
    std::vector<ZUtils::Ptr<ZRender::RenderTexture>> mShadowTextures;
    ZUtils::Ptr<ZRender::LightMatrixProvider> mCalc;
    ZUtils::Ptr<ZStore::Database> mMapDatabase;
};

} // namespace HV
