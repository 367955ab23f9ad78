/*
 * Keeps a name, a blend map and a fixed row of materials, and builds a filled MaterialBlendPack
 * from them on request. The setters and persist write the same fields, which makeAsset only reads.
 * The material list holds kSlotCount entries between calls, so slots are indexed without a size
 * check.
 */
#include "MaterialBlendPackMakerImpl.h"

#include "ReadyAsset.h"
#include "StoredLinks.h"
#include "planet/ChunkRuntime.h"
#include "planet/FieldSetters.h"
#include "planet/FixedSymbols.h"
#include "zio/StoredVersion.h"

namespace HV {

MaterialBlendPackMakerImpl::MaterialBlendPackMakerImpl(ZUtils::Unknown* outer)
    : ImplementAggregatable(outer), mMaterials(MaterialBlendPack::kSlotCount)
{}

ZUtils::Result MaterialBlendPackMakerImpl::makeAsset(ZUtils::Unknown* source)
{
    // A null source, or one that yields no library, fails here before a pack is created.
    ZUtils::Ptr<AssetLibrary> library;
    if (!source || ZUtils::failed(library.query(source)) || !library)
        return ZUtils::kFailure;
    ZUtils::Ptr<MaterialBlendPack> pack;
    ZUtils::Result result = pack.create(kMaterialBlendPackClass);
    if (ZUtils::failed(result))
        return result;
    // The pack is filled before it is filed; a slot with no material passes null.
    pack->setBlendMap(mBlendMap.get());
    for (uint32_t slot = 0; slot < MaterialBlendPack::kSlotCount; ++slot)
        pack->setMaterial(slot, mMaterials[slot].get());
    return library->addAsset(kBlendPacksCategory, mName, ZUtils::make<ReadyAsset>(pack.get()).get());
}

ZUtils::Result MaterialBlendPackMakerImpl::setName(uint32_t name)
{
    return storeChanged(mName, name, [this] { markModified(static_cast<MaterialBlendPackMaker*>(this)); });
}

ZUtils::Result MaterialBlendPackMakerImpl::setBlendMap(Texture* map)
{
    // Setting the map already held does not mark the maker modified.
    if (map != mBlendMap.get()) {
        mBlendMap = map;
        markModified(static_cast<MaterialBlendPackMaker*>(this));
    }
    return ZUtils::kSuccess;
}

ZUtils::Result MaterialBlendPackMakerImpl::setMaterial(uint32_t slot, Material* material)
{
    // With four slots, 3 is the last accepted and 4 raises kInvalidData before the list is
    // touched.
    if (slot >= MaterialBlendPack::kSlotCount)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    if (material != mMaterials[slot].get()) {
        mMaterials[slot] = material;
        markModified(static_cast<MaterialBlendPackMaker*>(this));
    }
    return ZUtils::kSuccess;
}

ZUtils::Result MaterialBlendPackMakerImpl::persist(ZIO::Codec* codec, uint32_t)
{
    ZUtils::Result result = codec->codeSymbol("name", &mName);
    if (ZUtils::succeeded(result))
        result = codeChunkLink(codec, "blendMap", mBlendMap);
    if (ZUtils::succeeded(result))
        result = codeChunkLinks(codec, "materials", mMaterials);
    // Runs even after a failed step: two entries grow to four with empty links, six are cut to
    // four.
    mMaterials.resize(MaterialBlendPack::kSlotCount);
    return result;
}

} // namespace HV
