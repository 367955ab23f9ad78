// The stored blend pack of a chunk asset: when the chunk's library is filled it files
// a pack of its materials and blend map, ready at once, in the blend-pack category.
// Stored as "name" (a symbol), "blendMap" and the group "materials" (four links).
#pragma once

#include <stdint.h>

#include <vector>

#include "planet/Materials.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

class MaterialBlendPackMakerImpl : public ZUtils::ImplementAggregatable<MaterialBlendPackMaker, ZIO::Persistent> {
public:
    explicit MaterialBlendPackMakerImpl(ZUtils::Unknown* outer = nullptr);

    ZUtils::Result makeAsset(ZUtils::Unknown* source) override;
    ZUtils::Result setName(uint32_t name) override;
    ZUtils::Result setBlendMap(Texture* map) override;
    ZUtils::Result setMaterial(uint32_t slot, Material* material) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kMaterialBlendPackMakerClass, 1);
    }
    // A stored list of another length keeps its first four materials.
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    uint32_t mName = 0;
    ZUtils::Ptr<Texture> mBlendMap;
    std::vector<ZUtils::Ptr<Material>> mMaterials;
};

} // namespace HV
