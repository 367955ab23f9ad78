// Materials: the kinds of ground surface the planet renderer paints into the close-up
// detail of a chunk. A material holds a colour texture, a texture of normals and
// heights, two scale factors and the average colour of its colour texture; a material
// blend pairs one material with a blend map, and a blend pack holds four materials and
// one blend map. Materials and the material store (a dictionary of materials by name)
// are stored objects of the scene databases; blends and packs are made at run time.
//
//     ZUtils::Ptr<HV::MaterialBlendPack> pack(HV::kMaterialBlendPackClass);
//     pack->setBlendMap(blendMap);
//     pack->setMaterial(0, grass);          // slots 0 to 3
#pragma once

#include <stdint.h>

#include "planet/Texture.h"
#include "task/Asset.h"
#include "zmath/Vec4f.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZRender {
class MipMapTexture;
}

namespace HV {

class Material : public ZUtils::Unknown {
public:
    Z_INTERFACE(Material, ZUtils::Unknown, "{F1E59165-47E8-11DB-88F7-00508DE5EA5D}");

    virtual ZUtils::Result setStretchScale(float scale) = 0;
    virtual float getStretchScale() = 0;
    virtual ZUtils::Result setHeightScale(float scale) = 0;
    virtual float getHeightScale() = 0;
    // Holds the map (none clears it) and, for a map, makes the average colour anew
    // from the texels of its first level; a failure to read them keeps the old one.
    virtual ZUtils::Result setColorMap(ZRender::MipMapTexture* map) = 0;
    // The map with a reference for the caller (null when none).
    virtual ZUtils::Result getColorMap(ZRender::MipMapTexture** map) = 0;
    virtual ZUtils::Result getAverageColor(ZMath::Vec4f* color) = 0;
    virtual ZUtils::Result setNormalAndHeightMap(ZRender::MipMapTexture* map) = 0;
    virtual ZUtils::Result getNormalAndHeightMap(ZRender::MipMapTexture** map) = 0;
};

// A material with its blend map. getMemoryUsage is not implemented (0x80000001, both
// counters 0).
class MaterialBlend : public MemoryUsage {
public:
    Z_INTERFACE(MaterialBlend, MemoryUsage, "{6A0CC340-8136-11DB-88F7-00508DE5EA5D}");

    virtual ZUtils::Result getBlendMap(Texture** map) = 0;
    virtual ZUtils::Result setBlendMap(Texture* map) = 0;
    virtual ZUtils::Result getMaterial(Material** material) = 0;
    virtual ZUtils::Result setMaterial(Material* material) = 0;
};

// Four materials (slots 0 to 3) and the blend map that mixes them; a slot of 4 or
// more raises 0x80000003 and changes nothing. getMemoryUsage as the blend's.
class MaterialBlendPack : public MemoryUsage {
public:
    Z_INTERFACE(MaterialBlendPack, MemoryUsage, "{1C953702-808F-11DB-88F7-00508DE5EA5D}");

    static constexpr uint32_t kSlotCount = 4;

    virtual ZUtils::Result getBlendMap(Texture** map) = 0;
    virtual ZUtils::Result setBlendMap(Texture* map) = 0;
    virtual ZUtils::Result getMaterial(uint32_t slot, Material** material) = 0;
    virtual ZUtils::Result setMaterial(uint32_t slot, Material* material) = 0;
};

// Materials by name (a symbol). An entry may hold no material.
class MaterialStore : public ZUtils::Unknown {
public:
    Z_INTERFACE(MaterialStore, ZUtils::Unknown, "{92BA106C-8605-11DB-88F7-00508DE5EA5D}");

    // The entry's material (null for an empty entry) and 0; ZUtils::kFalse, with
    // nothing written, when the name has no entry.
    virtual ZUtils::Result getMaterial(uint32_t name, Material** material) = 0;
    // Adds the entry when the name has none and holds the material (may be none) in it.
    virtual ZUtils::Result setMaterial(uint32_t name, Material* material) = 0;
};

// A blend pack stored with a chunk asset (one of its makers): the pack's four materials
// and blend map, filed in the chunk's blend-pack category under the maker's name as a
// pack that is ready at once.
class MaterialBlendPackMaker : public AssetMaker {
public:
    Z_INTERFACE(MaterialBlendPackMaker, AssetMaker, "{5D0C3A2E-7B41-4E8A-9C15-2F6E8B1D4A70}");

    // The key of the filed pack (a symbol; 0 unless set).
    virtual ZUtils::Result setName(uint32_t name) = 0;
    virtual ZUtils::Result setBlendMap(Texture* map) = 0;
    // Slots 0 to 3; 0x80000003 raised for any other.
    virtual ZUtils::Result setMaterial(uint32_t slot, Material* material) = 0;
};

inline constexpr ZUtils::UUID kMaterialClass = ZUtils::UUID::literal("{F1E59166-47E8-11DB-88F7-00508DE5EA5D}");
inline constexpr ZUtils::UUID kMaterialBlendClass = ZUtils::UUID::literal("{6A0CC341-8136-11DB-88F7-00508DE5EA5D}");
inline constexpr ZUtils::UUID kMaterialBlendPackClass = ZUtils::UUID::literal("{1C953703-808F-11DB-88F7-00508DE5EA5D}");
inline constexpr ZUtils::UUID kMaterialStoreClass = ZUtils::UUID::literal("{92BA106D-8605-11DB-88F7-00508DE5EA5D}");
inline constexpr ZUtils::UUID kMaterialBlendPackMakerClass =
    ZUtils::UUID::literal("{5D0C3A2F-7B41-4E8A-9C15-2F6E8B1D4A70}");

} // namespace HV
