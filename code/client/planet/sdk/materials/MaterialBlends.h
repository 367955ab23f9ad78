// The run-time pairings of materials with blend maps: a material blend (one material)
// and a material blend pack (four materials in slots 0 to 3).
#pragma once

#include "planet/Materials.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

// Gives the held object, with a reference for the caller, through `out`; 0.
class MaterialBlendImpl : public ZUtils::Implement<MaterialBlend> {
public:
    ZUtils::Result getMemoryUsage(uint32_t* systemBytes, uint32_t* videoBytes) override;
    ZUtils::Result getBlendMap(Texture** map) override { return ZUtils::handOut(mBlendMap, map); }
    ZUtils::Result setBlendMap(Texture* map) override;
    ZUtils::Result getMaterial(Material** material) override { return ZUtils::handOut(mMaterial, material); }
    ZUtils::Result setMaterial(Material* material) override;

private:
    ZUtils::Ptr<Material> mMaterial;
    ZUtils::Ptr<Texture> mBlendMap;
};

class MaterialBlendPackImpl : public ZUtils::Implement<MaterialBlendPack> {
public:
    ZUtils::Result getMemoryUsage(uint32_t* systemBytes, uint32_t* videoBytes) override;
    ZUtils::Result getBlendMap(Texture** map) override { return ZUtils::handOut(mBlendMap, map); }
    ZUtils::Result setBlendMap(Texture* map) override;
    ZUtils::Result getMaterial(uint32_t slot, Material** material) override;
    ZUtils::Result setMaterial(uint32_t slot, Material* material) override;

private:
    ZUtils::Ptr<Material> mMaterials[kSlotCount];
    ZUtils::Ptr<Texture> mBlendMap;
};

} // namespace HV
