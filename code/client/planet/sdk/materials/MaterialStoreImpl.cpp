/*
 * Maps symbol identifiers to materials and codes the map as a counted group, with one persist
 * method for both directions. Reading replaces the whole map; writing walks it in key order and
 * stops at the first failure.
 */
#include "MaterialStoreImpl.h"

#include "StoredLinks.h"
#include "zio/StoredCount.h"
#include "zio/StoredVersion.h"

namespace HV {

ZUtils::Result MaterialStoreImpl::getMaterial(uint32_t name, Material** material)
{
    // Uses find rather than operator[], so asking for an unknown name adds no empty entry; it
    // returns kFalse and leaves *material alone.
    const auto entry = mMaterials.find(name);
    if (entry == mMaterials.end())
        return ZUtils::kFalse;
    return ZUtils::handOut(entry->second, material);
}

ZUtils::Result MaterialStoreImpl::setMaterial(uint32_t name, Material* material)
{
    mMaterials[name] = material;
    return ZUtils::kSuccess;
}

ZUtils::Result MaterialStoreImpl::persist(ZIO::Codec* codec, uint32_t)
{
    size_t size = mMaterials.size();
    ZUtils::Result result = ZIO::beginCountedGroup(codec, "materials", size);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        mMaterials.clear();
        for (size_t i = 0; i < size; ++i) {
            uint32_t name = 0;
            // A failed key leaves the stream out of step: the materials end there.
            if (ZUtils::failed(codec->codeSymbol("key", &name)))
                break;
            // The entry stays in place while the database may still hand the
            // material over.
            codeChunkLink(codec, "value", mMaterials[name]);
        }
    } else {
        for (auto& [name, material] : mMaterials) {
            // Map keys are const and codeSymbol takes a writable pointer, so a copy is passed.
            uint32_t key = name;
            result = codec->codeSymbol("key", &key);
            if (ZUtils::succeeded(result))
                result = codeChunkLink(codec, "value", material);
            if (ZUtils::failed(result))
                return result;
        }
    }
    // Also reached when a failed key ends the reading early, so the group is still closed.
    return codec->endGroup("materials");
}

} // namespace HV
