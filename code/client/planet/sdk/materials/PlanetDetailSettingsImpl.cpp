/*
 * Collects detail materials, one per type id, with their fallbacks, and turns them into a renderer
 * state block and a list of textures. Edits only change mEntries and mark the settings dirty; the
 * render work waits for apply, which rebuilds if needed, binds the textures and applies the block.
 * A rebuild visits each type id in turn, so types without a material get explicit empty values.
 * addMaterial inserts in ascending type-id order, on which the single pass of rebuildStates
 * relies.
 */
#include "PlanetDetailSettingsImpl.h"

#include <algorithm>

#include "PlanetLog.h"
#include "StoredLinks.h"
#include "planet/FixedSymbols.h"
#include "zdraw/Renderer.h"
#include "zio/StoredList.h"
#include "zio/StoredVersion.h"
#include "zutils/LogSite.h"

namespace HV {

// Matches by type id, not by object: another material with the same type id finds the held entry.
// Null finds nothing. The result points into mEntries, so it must not be used after that vector is
// changed.
PlanetDetailSettingsImpl::Entry* PlanetDetailSettingsImpl::findEntry(PlanetDetailMaterial* material)
{
    if (!material)
        return nullptr;
    const int32_t typeId = material->getTypeId();
    for (Entry& entry : mEntries) {
        if (entry.material && entry.material->getTypeId() == typeId)
            return &entry;
    }
    return nullptr;
}

void PlanetDetailSettingsImpl::markChanged()
{
    mDirty = true;
    markModified(static_cast<PlanetDetailSettings*>(this));
}

ZUtils::Result PlanetDetailSettingsImpl::addMaterial(PlanetDetailMaterial* material)
{
    // The unsigned cast lets one comparison refuse both ends: -1, the type id a new
    // PlanetDetailMaterialImpl starts with, becomes 4294967295 and fails, and the log casts it
    // back to -1. Such a material needs its type id set before it is added.
    const uint32_t typeId = uint32_t(material->getTypeId());
    if (typeId >= kTypeCount) {
        Z_LOG_ERROR(kPlanetCategory, "Material type id %d is out of range, max %d", int32_t(typeId),
                    int32_t(kTypeCount - 1));
        return ZUtils::raiseError(ZUtils::kFailure);
    }
    if (findEntry(material)) {
        Z_LOG_ERROR(kPlanetCategory, "failed to add material");
        return ZUtils::raiseError(ZUtils::kFailure);
    }
    // The first entry with a higher type id marks the place: with types 0 and 2 held, 1 goes
    // between them and 3 at the end. Entries without a material are passed over.
    const auto place = std::find_if(mEntries.begin(), mEntries.end(), [typeId](const Entry& entry) {
        return entry.material && uint32_t(entry.material->getTypeId()) > typeId;
    });
    Entry entry;
    entry.material = material;
    mEntries.insert(place, std::move(entry));
    markChanged();
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetDetailSettingsImpl::removeMaterial(PlanetDetailMaterial* material)
{
    Entry* entry = findEntry(material);
    if (!entry)
        return ZUtils::raiseError(ZUtils::kFailure);
    mEntries.erase(mEntries.begin() + (entry - mEntries.data()));
    markChanged();
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetDetailSettingsImpl::removeMaterialAt(uint32_t index)
{
    if (index >= mEntries.size())
        return ZUtils::raiseError(ZUtils::kFailure);
    mEntries.erase(mEntries.begin() + index);
    markChanged();
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetDetailSettingsImpl::getMaterial(uint32_t index, PlanetDetailMaterial** out)
{
    if (index >= mEntries.size())
        return ZUtils::raiseError(ZUtils::kInvalidData);
    // An entry can be present without its material, so a valid index may still have nothing to
    // hand out.
    if (!mEntries[index].material)
        return ZUtils::kFailure;
    *out = ZUtils::Ptr<PlanetDetailMaterial>(mEntries[index].material).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetDetailSettingsImpl::addFallback(PlanetDetailMaterial* material, PlanetDetailMaterial* fallback)
{
    // Presence goes by type id, through findEntry, while the duplicate check below compares object
    // pointers.
    if (!findEntry(fallback)) {
        Z_LOG_ERROR(kPlanetCategory, "The fallback material isn't an added material");
        return ZUtils::raiseError(ZUtils::kFailure);
    }
    Entry* entry = findEntry(material);
    if (!entry || std::any_of(entry->fallbacks.begin(), entry->fallbacks.end(),
                              [fallback](const auto& held) { return held.get() == fallback; })) {
        Z_LOG_ERROR(kPlanetCategory, "Failed to add material fallback");
        return ZUtils::kFailure;
    }
    entry->fallbacks.emplace_back(fallback);
    markChanged();
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetDetailSettingsImpl::removeFallback(PlanetDetailMaterial* material, PlanetDetailMaterial* fallback)
{
    Entry* entry = findEntry(material);
    if (!entry)
        return ZUtils::kFailure;
    const auto held = std::find_if(entry->fallbacks.begin(), entry->fallbacks.end(),
                                   [fallback](const auto& candidate) { return candidate.get() == fallback; });
    if (held == entry->fallbacks.end())
        return ZUtils::kFailure;
    entry->fallbacks.erase(held);
    markChanged();
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetDetailSettingsImpl::removeFallbackAt(PlanetDetailMaterial* material, uint32_t index)
{
    Entry* entry = findEntry(material);
    if (!entry || index >= entry->fallbacks.size())
        return ZUtils::kFailure;
    entry->fallbacks.erase(entry->fallbacks.begin() + index);
    markChanged();
    return ZUtils::kSuccess;
}

uint32_t PlanetDetailSettingsImpl::getFallbackCount(PlanetDetailMaterial* material)
{
    // A material that is null or was not added reads as having no fallbacks.
    const Entry* entry = findEntry(material);
    return entry ? uint32_t(entry->fallbacks.size()) : 0;
}

ZUtils::Result PlanetDetailSettingsImpl::getFallback(PlanetDetailMaterial* material, uint32_t index,
                                                     PlanetDetailMaterial** out)
{
    const Entry* entry = findEntry(material);
    if (!entry || index >= entry->fallbacks.size() || !entry->fallbacks[index])
        return ZUtils::kFailure;
    *out = ZUtils::Ptr<PlanetDetailMaterial>(entry->fallbacks[index]).detach();
    return ZUtils::kSuccess;
}

bool PlanetDetailSettingsImpl::hasKindOneConstraint()
{
    for (const Entry& entry : mEntries) {
        if (!entry.material)
            continue;
        for (uint32_t c = 0; c < entry.material->getConstraintCount(); ++c) {
            int32_t kind = 0;
            float values[3];
            // The result is tested first because kind and values mean nothing after a failed call.
            if (ZUtils::succeeded(entry.material->getConstraint(c, &kind, values)) && kind == 1)
                return true;
        }
    }
    return false;
}

ZUtils::Result PlanetDetailSettingsImpl::apply(ZDraw::Renderer* device)
{
    // Stops at the first entry whose material has changed, since one is enough to rebuild them
    // all. The loop does not run at all when an edit has already set mDirty.
    for (size_t i = 0; i < mEntries.size() && !mDirty; ++i) {
        const Entry& entry = mEntries[i];
        mDirty = entry.material && entry.material->getChangeCount() != entry.seenChangeCount;
    }
    if (!mStateBlock || mDirty) {
        // Drops the old block before rebuildStates receives a new one through put.
        mStateBlock = nullptr;
        const ZUtils::Result result = rebuildStates(device);
        if (ZUtils::failed(result))
            return result;
    }
    // Each slot bound here is the position in mTextures that writeTypeStates wrote into the block,
    // so the list must not be reordered without a rebuild. The samplers are set on each apply, not
    // only after a rebuild.
    for (size_t slot = 0; slot < mTextures.size(); ++slot) {
        ZUtils::Ptr<ZDraw::Sampler> sampler;
        ZUtils::Result result = mTextures[slot]->getDrawTexture(device, nullptr, sampler.put());
        if (ZUtils::succeeded(result))
            result = device->setSampler(kDetailTextureEntry, uint32_t(slot), sampler.get());
        if (ZUtils::failed(result))
            return result;
    }
    return mStateBlock->apply();
}

ZUtils::Result PlanetDetailSettingsImpl::rebuildStates(ZDraw::Renderer* device)
{
    // The list is emptied together with the block, because the slot numbers written into the new
    // block count from its start.
    mTextures.clear();
    ZUtils::Result result = device->createStateBlock(mStateBlock.put());
    if (ZUtils::failed(result))
        return result;
    // With entries for types 0 and 2, type 0 matches and moves the cursor to 1; type 1 matches
    // nothing and is written as empty; type 2 then matches at the waiting cursor.
    size_t cursor = 0;
    for (uint32_t typeId = 0; typeId < kTypeCount; ++typeId) {
        Entry* match = nullptr;
        // An entry whose material the database has not handed over yet stands for no
        // type.
        while (cursor < mEntries.size() && !mEntries[cursor].material)
            ++cursor;
        // Entries are in ascending type-id order: the cursor moves on a match only.
        if (cursor < mEntries.size() && mEntries[cursor].material &&
            uint32_t(mEntries[cursor].material->getTypeId()) == typeId) {
            match = &mEntries[cursor];
            ++cursor;
            // Remembers the count this block is built from, which the next apply compares with the
            // material's current one.
            match->seenChangeCount = match->material->getChangeCount();
        }
        result = writeTypeStates(typeId, match);
        if (ZUtils::failed(result))
            return result;
    }
    // Cleared last, so a rebuild after an edit that fails part-way leaves mDirty set and the next
    // apply starts over.
    mDirty = false;
    return ZUtils::kSuccess;
}

// A null entry stands for a type without a material. The same states are still written, with
// coverage and presence 0, texture slots and fallbacks -1 and an empty constraint mask, so the
// block has values for that type too.
ZUtils::Result PlanetDetailSettingsImpl::writeTypeStates(uint32_t typeId, Entry* entry)
{
    PlanetDetailMaterial* material = entry ? entry->material.get() : nullptr;
    ZDraw::StateBlock* block = mStateBlock.get();
    block->setState(kDetailTypeCoverageState, typeId, material ? material->getTypeCoverage() : 0.0f);
    block->setState(kDetailTypePresentState, typeId, int32_t(material ? 1 : 0));

    const uint32_t bandCount = material ? material->getBandCount() : 0;
    for (uint32_t band = 0; band < PlanetDetailMaterial::kMaxBands; ++band) {
        // Band states lie in one run, four to a type: band 1 of type 2 is at 4 * 2 + 1 = 9.
        const uint32_t index = PlanetDetailMaterial::kMaxBands * typeId + band;
        float range[3] = {0.0f, 0.0f, 0.0f}, extent[3] = {0.0f, 0.0f, 0.0f};
        ZMath::Vec4f colour(0.0f, 0.0f, 0.0f, 0.0f);
        ZUtils::Ptr<ZRender::Texture> texture;
        if (band < bandCount)
            material->getBand(band, range, &colour, texture.put(), extent);
        int32_t slot = -1;
        if (texture) {
            if (mTextures.size() >= kMaxTextureSlots) {
                Z_LOG_ERROR(kPlanetCategory, "out of texture slots for detail textures");
                return ZUtils::raiseError(ZUtils::kFailure);
            }
            // A texture object used by several bands is held once: a band whose texture is already
            // second in the list gets slot 1 again, and a new texture is appended.
            auto held = std::find_if(mTextures.begin(), mTextures.end(),
                                     [&texture](const auto& candidate) { return candidate.get() == texture.get(); });
            if (held == mTextures.end())
                held = mTextures.insert(mTextures.end(), texture);
            slot = int32_t(held - mTextures.begin());
            block->setState(kDetailTextureExtentState, uint32_t(slot),
                            ZMath::Vec4f(extent[0], extent[1], extent[2], 1.0f));
        }
        block->setState(kDetailBandRangeState, index, ZMath::Vec4f(range[0], range[1], range[2], 0.0f));
        block->setState(kDetailBandColourState, index, colour);
        block->setState(kDetailBandTextureSlotState, index, slot);
    }

    int32_t mask = 0;
    const uint32_t constraintCount = material ? material->getConstraintCount() : 0;
    for (uint32_t c = 0; c < constraintCount; ++c) {
        int32_t kind = 0;
        float values[3] = {0.0f, 0.0f, 0.0f};
        material->getConstraint(c, &kind, values);
        if (kind != 1 && kind != 2) {
            Z_LOG_ERROR(kPlanetCategory, "Unknown constraint");
            return ZUtils::raiseError(ZUtils::kFailure);
        }
        block->setState(kind == 1 ? kDetailKindOneConstraintState : kDetailKindTwoConstraintState, typeId,
                        ZMath::Vec4f(values[0], values[1], values[2], 0.0f));
        // Kinds 1 and 2 are separate bits, so a type with both gets mask 3. A kind of 3 would look
        // the same as both together, which the check above rules out.
        mask |= kind;
    }
    block->setState(kDetailConstraintMaskState, typeId, mask);

    // An entry may hold more fallbacks than this; those from kAppliedFallbacks on do not reach the
    // block. A missing or empty one is written as -1.
    for (uint32_t k = 0; k < kAppliedFallbacks; ++k) {
        int32_t fallbackType = -1;
        if (entry && k < entry->fallbacks.size() && entry->fallbacks[k])
            fallbackType = entry->fallbacks[k]->getTypeId();
        block->setState(kDetailFallbackTypeState, kAppliedFallbacks * typeId + k, fallbackType);
    }
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetDetailSettingsImpl::persist(ZIO::Codec* codec, uint32_t)
{
    // Set before the entries are coded, so even a read that fails part-way makes the next apply
    // rebuild.
    if (codec->isReading())
        mDirty = true;
    return ZIO::codeRecordsInPlace(codec, "detailmaterials", mEntries, [codec](Entry& entry) {
        const ZUtils::Result result = codeChunkLink(codec, "material", entry.material);
        return ZUtils::failed(result) ? result : codeChunkLinks(codec, "fallbacks", entry.fallbacks);
    });
}

} // namespace HV
