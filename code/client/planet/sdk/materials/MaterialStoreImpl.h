// The material store: materials by name, in ascending order of the name's symbol
// identifier; stored as the group "materials" ("size", then "key" and "value" for each
// entry).
#pragma once

#include <stdint.h>

#include <map>

#include "planet/Materials.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

class MaterialStoreImpl : public ZUtils::ImplementAggregatable<MaterialStore, ZIO::Persistent> {
public:
    explicit MaterialStoreImpl(ZUtils::Unknown* outer = nullptr) : ImplementAggregatable(outer) {}

    ZUtils::Result getMaterial(uint32_t name, Material** material) override;
    ZUtils::Result setMaterial(uint32_t name, Material* material) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kMaterialStoreClass, 1);
    }
    // Every stored version is read with the one layout. Entries whose key cannot be
    // read are dropped; an entry whose material cannot be read keeps its name, empty.
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    std::map<uint32_t, ZUtils::Ptr<Material>> mMaterials;
};

} // namespace HV
