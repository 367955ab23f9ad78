/*
 * Files tracks by attribute key in a sorted map and reads or writes them through a codec. Lookup,
 * replacement and removal go straight to the map, and both edits mark the set modified once the
 * map has changed. An entry may hold a null track: it is still listed among the animated
 * attributes and written out, while getTrack() treats it as missing.
 */
#include "TrackSetImpl.h"

#include "MarkModified.h"
#include "zio/StoredCount.h"
#include "zio/StoredVersion.h"

namespace ZAnimation {

ZUtils::Result TrackSetImpl::getAnimatedAttributes(ZUtils::SymbolPlusSlotCollector** out)
{
    ZUtils::CSymbolPlusSlotCollector pairs;
    if (!pairs)
        return ZUtils::lastError();
    pairs->reserve(static_cast<uint32_t>(mEntries.size()));
    for (const auto& [key, track] : mEntries) {
        ZUtils::SymbolPlusSlot pair{key.id, key.slot};
        pairs->add(1, &pair);
    }
    *out = pairs.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result TrackSetImpl::getTrack(uint32_t id, uint32_t slot, Track** out)
{
    auto found = mEntries.find(ZShell::AttributeKey{id, slot});
    // An entry read with no track counts as missing.
    if (found == mEntries.end() || !found->second) {
        *out = nullptr;
        return ZUtils::kFailure;
    }
    *out = ZUtils::Ptr<Track>(found->second).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result TrackSetImpl::setTrack(uint32_t id, uint32_t slot, Track* track)
{
    mEntries[ZShell::AttributeKey{id, slot}] = track;
    markModified(static_cast<TrackSet*>(this));
    return ZUtils::kSuccess;
}

// Fails, without marking the set, when no entry has this key.
ZUtils::Result TrackSetImpl::removeTrack(uint32_t id, uint32_t slot)
{
    if (mEntries.erase(ZShell::AttributeKey{id, slot}) == 0)
        return ZUtils::kFailure;
    markModified(static_cast<TrackSet*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result TrackSetImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != 1)
        return ZUtils::kFailure;
    size_t count = mEntries.size();
    // Writing passes the number of entries; reading loops below over count as this call leaves it.
    ZUtils::Result result = ZIO::beginCountedGroup(codec, "trackSet", count);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        mEntries.clear();
        for (size_t i = 0; i < count; ++i) {
            ZShell::AttributeKey key{0, 0};
            // A failed key leaves the stream out of step: the tracks end there.
            if (ZUtils::failed(codec->codeSymbol("symbol", &key.id)) ||
                ZUtils::failed(codec->codeUInt32("slot", &key.slot)))
                break;
            // A key met twice lands on the same entry. A value that fails to read leaves the entry
            // in place and the loop goes on to the next key.
            ZUtils::Ptr<Track>& track = mEntries[key];
            codec->codeObject("value", nullptr, Track::kIID, track.putVoid(), 4);
        }
    } else {
        for (auto& [key, track] : mEntries) {
            // Map keys are const and the codec takes pointers to plain values, so copies are
            // handed over.
            uint32_t id = key.id;
            uint32_t slot = key.slot;
            Track* held = track.get();
            if (ZUtils::failed(result = codec->codeSymbol("symbol", &id)) ||
                ZUtils::failed(result = codec->codeUInt32("slot", &slot)) ||
                ZUtils::failed(
                    result = codec->codeObject("value", nullptr, Track::kIID, reinterpret_cast<void**>(&held), 4)))
                return result;
        }
    }
    return codec->endGroup("trackSet");
}

} // namespace ZAnimation
