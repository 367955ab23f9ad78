// The close-up detail of a planet's ground: detail materials, one per material type
// (0 to 63), each with how strongly its type covers the ground, up to four bands (a
// range and falloff, a coverage colour, a texture and its extent) and constraints of
// kinds 1 and 2; and the planet's detail settings, which hold one detail material per
// type with its fallbacks and turn them into the device states the detail shaders read.
//
//     grass->setTypeId(3);
//     settings->addMaterial(grass);
//     settings->apply(device);   // rebuilds the states when a material changed
#pragma once

#include <stdint.h>

#include "zmath/Vec4f.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZDraw {
class Renderer;
}
namespace ZRender {
class Texture;
}

namespace HV {

class PlanetDetailMaterial : public ZUtils::Unknown {
public:
    Z_INTERFACE(PlanetDetailMaterial, ZUtils::Unknown, "{E701D54E-959B-11E0-B250-90FBA6984601}");

    static constexpr uint32_t kMaxBands = 4;

    // Every change counts one up in the change count and marks the material modified.
    virtual ZUtils::Result setTypeId(int32_t typeId) = 0;
    virtual int32_t getTypeId() = 0;
    virtual ZUtils::Result setTypeCoverage(float coverage) = 0;
    virtual float getTypeCoverage() = 0;
    // Bands are kept ordered by their first two range values. A band equal to a held
    // one in every value and texture object, or a fifth band, is refused (kFailure).
    virtual ZUtils::Result addBand(const float rangeAndFalloff[3], const ZMath::Vec4f& coverageColor,
                                   ZRender::Texture* texture, const float textureExtent[3]) = 0;
    virtual ZUtils::Result removeBand(uint32_t index) = 0;
    virtual uint32_t getBandCount() = 0;
    // The texture comes with a reference (null when the band has none).
    virtual ZUtils::Result getBand(uint32_t index, float rangeAndFalloff[3], ZMath::Vec4f* coverageColor,
                                   ZRender::Texture** texture, float textureExtent[3]) = 0;
    // One constraint per kind, kept in ascending kind order.
    virtual ZUtils::Result addConstraint(int32_t kind, const float values[3]) = 0;
    virtual ZUtils::Result removeConstraint(uint32_t index) = 0;
    virtual uint32_t getConstraintCount() = 0;
    virtual ZUtils::Result getConstraint(uint32_t index, int32_t* kind, float values[3]) = 0;
    virtual int32_t getChangeCount() = 0;
};

// Materials are named by their type id: an operation given a material works on the
// entry of the same type id, whichever object holds it.
class PlanetDetailSettings : public ZUtils::Unknown {
public:
    Z_INTERFACE(PlanetDetailSettings, ZUtils::Unknown, "{456E33F6-91E9-11E0-B250-90FBA6984601}");

    static constexpr uint32_t kTypeCount = 64;
    static constexpr uint32_t kMaxTextureSlots = 32;
    static constexpr uint32_t kAppliedFallbacks = 9;

    virtual ZUtils::Result addMaterial(PlanetDetailMaterial* material) = 0;
    virtual ZUtils::Result removeMaterial(PlanetDetailMaterial* material) = 0;
    virtual ZUtils::Result removeMaterialAt(uint32_t index) = 0;
    virtual uint32_t getMaterialCount() = 0;
    virtual ZUtils::Result getMaterial(uint32_t index, PlanetDetailMaterial** out) = 0;
    // The fallback must itself be an added material.
    virtual ZUtils::Result addFallback(PlanetDetailMaterial* material, PlanetDetailMaterial* fallback) = 0;
    virtual ZUtils::Result removeFallback(PlanetDetailMaterial* material, PlanetDetailMaterial* fallback) = 0;
    virtual ZUtils::Result removeFallbackAt(PlanetDetailMaterial* material, uint32_t index) = 0;
    virtual uint32_t getFallbackCount(PlanetDetailMaterial* material) = 0;
    virtual ZUtils::Result getFallback(PlanetDetailMaterial* material, uint32_t index, PlanetDetailMaterial** out) = 0;
    // Rebuilds the detail states when the list or a material changed, binds the detail
    // textures to the device and applies the states.
    virtual ZUtils::Result apply(ZDraw::Renderer* device) = 0;
    // Whether any material has a constraint of kind 1.
    virtual bool hasKindOneConstraint() = 0;
};

inline constexpr ZUtils::UUID kPlanetDetailMaterialClass =
    ZUtils::UUID::literal("{E701D54F-959B-11E0-B250-90FBA6984601}");
inline constexpr ZUtils::UUID kPlanetDetailSettingsClass =
    ZUtils::UUID::literal("{456E33F7-91E9-11E0-B250-90FBA6984601}");

} // namespace HV
