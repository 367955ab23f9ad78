// The colour modifier: a chunk's colour map made as the clip-unpack extrapolator makes
// it (the own clip unpacked, or the nearest cached ancestor's map scaled up with
// "up-scaled-copy" whatever the data type), and then, in the chunks its modify list
// covers while the planet manager renders detail, the planet's detail colour blended
// over it in a second pass ("up-detail-colour-blended", named for the maps the chunk
// lacks of source 0, the material type map, and source 1, the height map), drawn into
// the same texture with source alpha.
#pragma once

#include <stdint.h>

#include <map>
#include <vector>

#include "GPUClipUnpackExtrapolator.h"
#include "zio/StoredVersion.h"

namespace HV {

class GPUColourModifierMakerImpl;

class GPUColourModifier final : public GPUClipUnpackExtrapolator {
public:
    GPUColourModifier(GPUColourModifierMakerImpl* maker, ChunkRuntime* chunk);

    // "up-detail-colour-blended", with "-no-heightmap" and "-no-typemap" in that order
    // for each map the chunk lacks.
    static const char* phaseName(bool heightMap, bool typeMap);

protected:
    // The extrapolator's start, then, when modifying, the sources requested.
    ZUtils::Result start(TaskContext* context) override;
    // A scaled copy first when extrapolating (the detail pass follows in the next
    // step), then the detail pass when modifying.
    ZUtils::Result execute(TaskContext* context) override;
    // The ancestor's map is shared as data type 0.
    uint32_t ancestorCacheType() override { return 0; }
    // The sources' textures, when modifying; a failed source stays empty.
    ZUtils::Result fetchMore(TaskContext* context) override;
    const char* copyShaderName() override { return "up-scaled-copy"; }

private:
    bool hasSource(uint32_t index) const { return index < mSources.size() && mSources[index]; }
    ZUtils::Result drawDetail(ZDraw::Renderer* renderer);

    GPUColourModifierMakerImpl* mColourMaker;
    bool mModify = false;
    std::vector<ZUtils::Ptr<AssetHandle>> mSourceHandles;
    std::vector<ZUtils::Ptr<Texture>> mSources;
    std::map<uint32_t, uint32_t> mSamplerBindings;
};

class GPUColourModifierMakerImpl final
    : public DetailModifierMaker<GPUColourModifierMakerAsset, GPUColourModifier, GPUColourModifierMakerImpl> {
public:
    explicit GPUColourModifierMakerImpl(ZUtils::Unknown* outer = nullptr) : DetailModifierMaker(outer) {}

    ZUtils::Result setSource(uint32_t index, const AssetId& source) override;

    // Version 1, not checked: the extrapolator's fields, "modifyList", "sources".
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kGPUColourModifierMakerAssetClass, 1);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

    const std::map<uint32_t, AssetId>& getSources() const { return mSources; }

private:
    std::map<uint32_t, AssetId> mSources;
};

} // namespace HV
