// The work shared by the cascaded shadow-map renders (the engine's and the
// application's): each frame it splits the camera's view depth into as many slices as
// it has maps (each slice twice as deep as the one before), lets the light matrix
// provider fit the light to every slice, draws a private copy of the shadow-map cast
// pass into one map per slice and publishes the maps, the per-slice light matrices, the
// slice boundaries, the map count and (for the application) a depth bias as device
// states. Every object it makes (targets, textures, the cast copy) lives in its own
// memory database. Where the renders differ, CascadeRules says.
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

namespace ZRender {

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

// Where the application's render and the engine's differ.
struct CascadeRules {
    // Matrices 1..m and boundaries 0..m declared every frame, or 0..16 (and the depth
    // bias) once.
    bool declareEveryFrame = false;
    bool publishDepthBias = true;
    float depthBias = 0.0f;
    // The far distance handed over per slice overlaps the next by 0.001 x the range,
    // or by 0.001.
    bool relativeOverlap = true;
    // A view whose far clip lies before its near one has its window rescaled to the far
    // distance and the two swapped, or is used as given.
    bool swapReversedDepth = true;
    // Each map is the render context's inherited object while it is drawn.
    bool switchInheritedObject = true;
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
    static std::vector<Slice> splitSlices(float nearDistance, float farDistance, uint32_t count, float overlap);

    CascadeRenderBase(const CascadeStates& states, const CascadeRules& rules);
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
    void drawFrame(RenderContext* context, ZDraw::Renderer* device, ShaderProfile* profile, uint32_t phase,
                   ZUtils::Unknown* extra);
    // The four stored fields; writing without a cast pass stores the defaults.
    ZUtils::Result persistFields(ZIO::Codec* codec);
    // After loading: no maps, the two views of the cast pass refreshed.
    void loaded();
    void releaseMaps();
    // The map count now set is the one a bad count falls back to.
    void acceptMapCount() { mAcceptedCount = mMapCount; }
    // A count outside 1..kMaxMaps is undone (the last accepted count comes back): true
    // when it was.
    bool undoBadMapCount();
    // After a write of the map-count attribute: a bad count is undone, a good one
    // accepted, and the maps are dropped.
    void mapCountWritten();

    uint32_t mMapCount = 4;
    uint32_t mAcceptedCount = 4;
    float mMaxDistance = 0.0f;

private:
    bool resolveRenderable(RenderContext* context, ZDraw::Renderer* device, ShaderProfile* profile);
    ZUtils::Result createMaps();
    ZUtils::Result buildMap(RenderTarget* templateTarget, uint32_t index);
    ZUtils::Result copyAttachment(RenderBuffer* source, RenderBuffer** buffer, RenderTexture** texture);
    void deleteStored(ZUtils::Unknown* object, int32_t flags);
    void bindMaps(RenderContext* context, ZDraw::Renderer* device);

    void declareStates(ZDraw::Renderer* device);

    CascadeStates mStates;
    CascadeRules mRules;
    bool mStatesDeclared = false;
    ZUtils::Ptr<Renderable> mSubRenderable;
    ZUtils::Ptr<VirtualRenderable> mVirtualRenderable;
    ZUtils::Ptr<ProfileRenderable> mProfileRenderable;
    ZUtils::Ptr<ProfileRenderable> mCurrentRenderable;
    ZUtils::Ptr<ProfileRenderable> mCastRenderable;
    std::vector<ZUtils::Ptr<RenderTarget>> mMaps;
    std::vector<ZUtils::Ptr<RenderTexture>> mShadowTextures;
    ZUtils::Ptr<LightMatrixProvider> mCalc;
    ZUtils::Ptr<ZStore::Database> mMapDatabase;
};

} // namespace ZRender
