// The clip-unpack extrapolator: a chunk's map of one data type, unpacked from the
// chunk's own clip when it may have one and the clip can be had; otherwise made from
// the nearest ancestor whose own map is made from its own clip (findOwnClipAncestor),
// the chunk's part of that ancestor's map scaled up. A chunk whose clip is clearly absent is recorded in
// the planet's first-extrapolated map, so that its descendants go straight to the
// ancestor; a server that cannot be asked records nothing. Ancestor maps are shared
// through the texture cache's per-type caches. The scaled-up part is drawn on the
// Screen's draw device into a render texture, with the "up-scaled-copy" shader class
// of the data-creators profile for data type 0 and "up-procedural" for type 1. The
// detail modifiers' tasks derive from it and add their passes.
#pragma once

#include <stdint.h>

#include <string>

#include "ClipAvailability.h"
#include "ExtrapolatorMaker.h"
#include "planet/DataCreators.h"
#include "planet/Planet.h"
#include "planet/PlanetFirstExtrapolatedMap.h"
#include "planet/PlanetTextureCache.h"
#include "planetcreatorbase/ChunkAssetTaskBase.h"
#include "zio/StoredVersion.h"
#include "zmath/Matrix.h"

namespace HV {

class GPUClipUnpackExtrapolatorMakerImpl;

class GPUClipUnpackExtrapolator : public ChunkAssetTaskBase {
public:
    GPUClipUnpackExtrapolator(ExtrapolatorSettings* maker, ChunkRuntime* chunk);

    // The shader class that extrapolates maps of the data type; null for none.
    static const char* shaderName(uint32_t dataType);
    // The user matrix of the drawing: maps the unit square onto the source rectangle
    // (x0, y0, x1, y1).
    static ZMath::Matrix4f sourceMatrix(const float rect[4]);

protected:
    // Own clip or extrapolation; kFailure without a clip store or a chunk.
    ZUtils::Result start(TaskContext* context) override;
    // The own texture, or the ancestor's texture and the destination.
    ZUtils::Result prepare(TaskContext* context) override;
    // Draws the chunk's part of the ancestor's map into the destination; kFailure
    // without the Screen's renderer or for a data type without a shader class.
    ZUtils::Result execute(TaskContext* context) override;
    void onFinished(TaskContext* context, ZUtils::Result result) override;

    // Whether the key's clip can be had: the local clip cache, then the chunk server.
    ClipPresence clipPresence(const ChunkKey& key);
    // Called when the chunk's own clip is about to be loaded; nothing.
    virtual void beforeOwnClip(PlanetFirstExtrapolatedMap* extrapolated);
    // The data type under which the ancestor's map is shared through the texture cache;
    // the maker's.
    virtual uint32_t ancestorCacheType();
    // Called in every prepare step before the wait for the sources is checked; 0.
    virtual ZUtils::Result fetchMore(TaskContext* context);
    // The shader class of the scaled-up part; the data type's.
    virtual const char* copyShaderName();
    // The step of a task that works on the map once it is made (the detail modifiers):
    // the scaled copy first when extrapolating, the task's own pass (when `modify`) in
    // the step after it. True with the step's answer in `result` unless that pass is
    // due now.
    bool extrapolateBeforeModifying(TaskContext* context, bool modify, ZUtils::Result& result);

    ExtrapolatorSettings* mMaker;
    ZUtils::Ptr<ChunkRuntime> mChunk;
    ZUtils::Ptr<Planet> mPlanet;
    ChunkKey mKey;
    bool mExtrapolate = false;
    ZUtils::Ptr<Texture> mResult;

private:
    ZUtils::Result setUpSource(TaskContext* context);
    ZUtils::Result createDestination();
    PlanetTextureCache* textureCache();

    ZUtils::Ptr<ZUtils::Unknown> mMakerObject;
    ZUtils::Ptr<TaskHandle> mOwnLoad, mOwnUnpack;
    float mSourceRect[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    ZUtils::Ptr<TaskHandle> mAncestorLoad, mAncestorUnpack;
    ZUtils::Ptr<Texture> mAncestorTexture;
    bool mAncestorShared = false;
    ChunkKey mAncestorKey;
    ZUtils::Ptr<PlanetTextureCache> mCache;
};

class GPUClipUnpackExtrapolatorMakerImpl final
    : public ExtrapolatorMaker<GPUClipUnpackExtrapolatorMakerAsset, GPUClipUnpackExtrapolator,
                               GPUClipUnpackExtrapolatorMakerImpl> {
public:
    explicit GPUClipUnpackExtrapolatorMakerImpl(ZUtils::Unknown* outer = nullptr) : ExtrapolatorMaker(outer) {}

    // Version 1, not checked.
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kGPUClipUnpackExtrapolatorMakerAssetClass, 1);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t) override { return codeExtrapolatorFields(codec); }
};

} // namespace HV
