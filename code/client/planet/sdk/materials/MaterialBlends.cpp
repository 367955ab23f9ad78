/*
 * Stores the blend map and materials of a blend or a pack: setters keep what they are given, null
 * included, and getters hand the same object out again. Nothing here combines the materials.
 */
#include "MaterialBlends.h"

namespace HV {

namespace {

// Zeroes both counts first, so a caller that ignores kNotImplemented still reads 0.
ZUtils::Result unmeasured(uint32_t* systemBytes, uint32_t* videoBytes)
{
    *systemBytes = 0;
    *videoBytes = 0;
    return ZUtils::kNotImplemented;
}

} // namespace

ZUtils::Result MaterialBlendImpl::getMemoryUsage(uint32_t* systemBytes, uint32_t* videoBytes)
{
    return unmeasured(systemBytes, videoBytes);
}

ZUtils::Result MaterialBlendImpl::setBlendMap(Texture* map)
{
    mBlendMap = map;
    return ZUtils::kSuccess;
}

ZUtils::Result MaterialBlendImpl::setMaterial(Material* material)
{
    mMaterial = material;
    return ZUtils::kSuccess;
}

ZUtils::Result MaterialBlendPackImpl::getMemoryUsage(uint32_t* systemBytes, uint32_t* videoBytes)
{
    return unmeasured(systemBytes, videoBytes);
}

ZUtils::Result MaterialBlendPackImpl::setBlendMap(Texture* map)
{
    mBlendMap = map;
    return ZUtils::kSuccess;
}

ZUtils::Result MaterialBlendPackImpl::getMaterial(uint32_t slot, Material** material)
{
    if (slot >= kSlotCount)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    return ZUtils::handOut(mMaterials[slot], material);
}

ZUtils::Result MaterialBlendPackImpl::setMaterial(uint32_t slot, Material* material)
{
    // With four slots, 3 is the last index accepted; 4 is refused before the array is touched.
    if (slot >= kSlotCount)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    mMaterials[slot] = material;
    return ZUtils::kSuccess;
}

} // namespace HV
