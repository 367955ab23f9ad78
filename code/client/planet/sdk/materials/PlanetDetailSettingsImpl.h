// The detail settings of a planet: one detail material per type id (0 to 63), kept in
// ascending type-id order, each with its fallbacks, turned into a block of device
// states and up to 32 detail texture slots that the detail shaders read. Stored as the
// group "detailmaterials" ("material" and a group "fallbacks" per entry).
#pragma once

#include <vector>

#include "planet/DetailMaterials.h"
#include "zdraw/StateBlock.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zrender/Texture.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

class PlanetDetailSettingsImpl : public ZUtils::ImplementAggregatable<PlanetDetailSettings, ZIO::Persistent> {
public:
    explicit PlanetDetailSettingsImpl(ZUtils::Unknown* outer = nullptr) : ImplementAggregatable(outer) {}

    ZUtils::Result addMaterial(PlanetDetailMaterial* material) override;
    ZUtils::Result removeMaterial(PlanetDetailMaterial* material) override;
    ZUtils::Result removeMaterialAt(uint32_t index) override;
    uint32_t getMaterialCount() override { return uint32_t(mEntries.size()); }
    ZUtils::Result getMaterial(uint32_t index, PlanetDetailMaterial** out) override;
    ZUtils::Result addFallback(PlanetDetailMaterial* material, PlanetDetailMaterial* fallback) override;
    ZUtils::Result removeFallback(PlanetDetailMaterial* material, PlanetDetailMaterial* fallback) override;
    ZUtils::Result removeFallbackAt(PlanetDetailMaterial* material, uint32_t index) override;
    uint32_t getFallbackCount(PlanetDetailMaterial* material) override;
    ZUtils::Result getFallback(PlanetDetailMaterial* material, uint32_t index, PlanetDetailMaterial** out) override;
    ZUtils::Result apply(ZDraw::Renderer* device) override;
    bool hasKindOneConstraint() override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kPlanetDetailSettingsClass, 1);
    }
    // Every stored version is read with the one layout; the list is kept in the stored
    // order, and entries whose material does not read are dropped.
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    struct Entry {
        ZUtils::Ptr<PlanetDetailMaterial> material;
        std::vector<ZUtils::Ptr<PlanetDetailMaterial>> fallbacks;
        int32_t seenChangeCount = -1;
    };

    // The entry of the material's type id, or null.
    Entry* findEntry(PlanetDetailMaterial* material);
    void markChanged();
    // Writes the states of every type id into a new block and collects the band
    // textures into the slots.
    ZUtils::Result rebuildStates(ZDraw::Renderer* device);
    // The states of type `typeId` from its entry (null for an absent type).
    ZUtils::Result writeTypeStates(uint32_t typeId, Entry* entry);

    std::vector<Entry> mEntries;
    ZUtils::Ptr<ZDraw::StateBlock> mStateBlock;
    bool mDirty = true;
    std::vector<ZUtils::Ptr<ZRender::Texture>> mTextures;
};

} // namespace HV
