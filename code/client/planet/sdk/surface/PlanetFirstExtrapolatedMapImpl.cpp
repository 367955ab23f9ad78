/*
 * Keeps sets of chunk positions, nested as list, group, level and then (x, y) pairs, and answers
 * whether a chunk or one of its ancestors was recorded. setGroupCount comes first on a new map,
 * because record and find refuse a group that the list has no entry for. persist stores the same
 * nesting, so a loaded map needs no sizing.
 */
#include "PlanetFirstExtrapolatedMapImpl.h"

#include <algorithm>

#include "zio/CodedGroup.h"
#include "zio/StoredVersion.h"
#include "zscenehelp/ResolveNow.h"
#include "zutils/LogSite.h"
#include "zutils/Ptr.h"

namespace HV {

namespace {

constexpr const char* kListName = "firstExtrapolatedMap";
constexpr const char* kElement = "element";

// A vector stored as "size" and that many elements, each coded by codeElement. Reading
// keeps the elements that load, in order; writing stops at the first failure.
template <class T, class CodeElement>
ZUtils::Result persistVector(ZIO::Codec* codec, std::vector<T>& items, CodeElement codeElement)
{
    size_t size = items.size();
    ZUtils::Result result = codec->codeSizeT("size", &size);
    if (ZUtils::failed(result))
        return result;
    if (!codec->isReading()) {
        for (T& item : items) {
            result = codeElement(item);
            if (ZUtils::failed(result))
                return result;
        }
        return ZUtils::kSuccess;
    }
    items.clear();
    for (size_t i = 0; i < size; ++i) {
        T item{};
        if (ZUtils::succeeded(codeElement(item)))
            items.push_back(std::move(item));
    }
    return ZUtils::kSuccess;
}

// Each nested level gets its own "element" group with its own size, so the reader can rebuild the
// inner vectors without knowing their lengths. A pair has no group: x and y are two values in a
// row, and their order must stay the same.
ZUtils::Result persistList(ZIO::Codec* codec, PlanetFirstExtrapolatedMapImpl::List& list)
{
    ZUtils::Result result = codec->beginGroup(kListName);
    if (ZUtils::failed(result))
        return result;
    result = persistVector(codec, list, [codec](PlanetFirstExtrapolatedMapImpl::Levels& levels) {
        return ZIO::codeInGroup(codec, kElement, [&] {
            return persistVector(codec, levels, [codec](PlanetFirstExtrapolatedMapImpl::Pairs& pairs) {
                return ZIO::codeInGroup(codec, kElement, [&] {
                    return persistVector(codec, pairs, [codec](std::pair<uint32_t, uint32_t>& pair) {
                        ZUtils::Result coded = codec->codeUInt32(kElement, &pair.first);
                        if (ZUtils::succeeded(coded))
                            coded = codec->codeUInt32(kElement, &pair.second);
                        return coded;
                    });
                });
            });
        });
    });
    if (ZUtils::succeeded(result))
        result = codec->endGroup(kListName);
    return result;
}

} // namespace

void PlanetFirstExtrapolatedMapImpl::markModified()
{
    ZScene::markModified(static_cast<PlanetFirstExtrapolatedMap*>(this));
}

ZUtils::Result PlanetFirstExtrapolatedMapImpl::setGroupCount(uint32_t count)
{
    // A sized map refuses a second count, which would otherwise discard the recorded pairs in the
    // assign below.
    if (mGroupCount != 0)
        return ZUtils::kInvalidData;
    mGroupCount = count;
    for (List& list : mLists)
        list.assign(count, Levels());
    markModified();
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetFirstExtrapolatedMapImpl::record(uint32_t list, const ChunkKey& key)
{
    if (list >= kListCount || key.group >= mLists[list].size() || key.level >= kLevelLimit)
        return ZUtils::kInvalidData;
    Levels& levels = mLists[list][key.group];
    // Levels grow on demand: the first record at level 3 makes entries 0 to 3, the lower ones
    // empty.
    if (key.level >= levels.size())
        levels.resize(key.level + 1);
    Pairs& pairs = levels[key.level];
    const std::pair<uint32_t, uint32_t> pair(key.x, key.y);
    // A repeated chunk succeeds without being added or marking the map modified.
    if (std::find(pairs.begin(), pairs.end(), pair) != pairs.end())
        return ZUtils::kSuccess;
    pairs.push_back(pair);
    markModified();
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetFirstExtrapolatedMapImpl::find(uint32_t list, const ChunkKey& key)
{
    if (list >= kListCount || key.group >= mLists[list].size())
        return ZUtils::kInvalidData;
    const Levels& levels = mLists[list][key.group];
    // Climbs from the chunk towards the root and stops at level 0. If only a level 2 ancestor was
    // recorded, a level 4 key looks at levels 4, 3 and 2 and succeeds there. Levels beyond the
    // vector's end hold nothing and are passed over.
    for (ChunkKey k = key; k.level != 0; k = k.parent()) {
        if (k.level < levels.size()) {
            const Pairs& pairs = levels[k.level];
            if (std::find(pairs.begin(), pairs.end(), std::make_pair(k.x, k.y)) != pairs.end())
                return ZUtils::kSuccess;
        }
    }
    return ZUtils::kFalse;
}

ZUtils::Result PlanetFirstExtrapolatedMapImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    // Only the current version is accepted, older ones included in the refusal.
    if (version != kVersion)
        return ZIO::refuseStoredVersion();
    for (List& list : mLists) {
        const ZUtils::Result result = persistList(codec, list);
        if (ZUtils::failed(result))
            return result;
    }
    // The count follows the lists in the stored order; once loaded as nonzero, it makes
    // setGroupCount refuse.
    return codec->codeUInt32("groupCount", &mGroupCount);
}

} // namespace HV
