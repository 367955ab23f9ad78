/*
 * Keeps a list of chunk keys without adding duplicates, answers whether a chunk falls under it by
 * climbing from the chunk to its level-0 ancestor, and stores the list as a counted group. Reading
 * builds a new list and swaps it in whole.
 */
#include "ModifyList.h"

#include <algorithm>

#include "zio/StoredCount.h"

namespace HV {

bool ModifyList::add(const ChunkKey& key)
{
    if (std::find(mKeys.begin(), mKeys.end(), key) != mKeys.end())
        return false;
    mKeys.push_back(key);
    return true;
}

bool ModifyList::covers(const ChunkKey& key) const
{
    if (mKeys.empty())
        return true;
    // A level-2 key is looked up itself, then its level-1 parent, then its level-0 ancestor, so a
    // listed descendant never makes its ancestor covered.
    for (ChunkKey at = key;; at = at.parent()) {
        if (std::find(mKeys.begin(), mKeys.end(), at) != mKeys.end())
            return true;
        // The loop has no condition of its own; this is its only way out without a match.
        if (at.level == 0 || at.level == 0xFFFFFFFFu)
            return false;
    }
}

ZUtils::Result ModifyList::code(ZIO::Codec* codec)
{
    ZUtils::Result result = codec->beginGroup("modifyList");
    if (ZUtils::failed(result))
        return result;
    uint32_t count = uint32_t(mKeys.size());
    result = ZIO::codeStoredCount(codec, "size", count);
    if (ZUtils::succeeded(result) && codec->isReading()) {
        std::vector<ChunkKey> read;
        for (uint32_t i = 0; i < count; ++i) {
            ChunkKey key;
            // A failure here ends the reading but not the result: the keys read whole before it
            // are kept, the partial one is not.
            if (ZUtils::failed(codec->codeUInt32("group", &key.group)) ||
                ZUtils::failed(codec->codeUInt32("level", &key.level)) ||
                ZUtils::failed(codec->codeUInt32("x", &key.x)) || ZUtils::failed(codec->codeUInt32("y", &key.y)))
                break;
            read.push_back(key);
        }
        mKeys = std::move(read);
    } else {
        // Also reached when reading the size failed; the test of `result` then skips the loop and
        // the held keys stay.
        for (size_t i = 0; ZUtils::succeeded(result) && i < mKeys.size(); ++i) {
            result = codec->codeUInt32("group", &mKeys[i].group);
            if (ZUtils::succeeded(result))
                result = codec->codeUInt32("level", &mKeys[i].level);
            if (ZUtils::succeeded(result))
                result = codec->codeUInt32("x", &mKeys[i].x);
            if (ZUtils::succeeded(result))
                result = codec->codeUInt32("y", &mKeys[i].y);
        }
    }
    // The group is closed after a failure too, and the earlier failure outranks the closing's
    // result.
    const ZUtils::Result ended = codec->endGroup("modifyList");
    return ZUtils::failed(result) ? result : ended;
}

} // namespace HV
