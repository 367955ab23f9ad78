// Helpers of the chunk classes' stored forms and setters.
#pragma once

#include <vector>

#include "zio/Persistent.h"
#include "zio/StoredCount.h"
#include "zio/StoredLinks.h"
#include "zscenehelp/ResolveNow.h"
#include "zutils/Ptr.h"

namespace HV {

// The codec flags of links to other stored objects.
inline constexpr uint32_t kChunkLinkFlags = 4;

// The engine's: marks the stored object that holds `object` modified (nothing outside
// a database).
using ZScene::markModified;

// One link, or a list of them, read straight into place (a database may hand a
// referenced object over later); any success is kSuccess.
template <class I>
ZUtils::Result codeChunkLink(ZIO::Codec* codec, const char* name, ZUtils::Ptr<I>& link)
{
    const ZUtils::Result result = ZIO::codeObjectLink(codec, name, link, kChunkLinkFlags);
    return ZUtils::succeeded(result) ? ZUtils::kSuccess : result;
}
template <class I>
ZUtils::Result codeChunkLinks(ZIO::Codec* codec, const char* group, std::vector<ZUtils::Ptr<I>>& links)
{
    return ZIO::codeObjectLinks(codec, group, links, kChunkLinkFlags);
}

// A list of records that may hold links, as the counted group `group`, each record
// coded by code(record). Reading codes each record in its place in the list (a database
// may hand a referenced object over later) and keeps the records that read: a record
// that fails is cleared and its place taken by the next, and damaged data ends the list.
// Writing stops at the first record that fails.
template <class Record, class CodeRecord>
ZUtils::Result codeChunkRecords(ZIO::Codec* codec, const char* group, std::vector<Record>& records, CodeRecord code)
{
    size_t size = records.size();
    ZUtils::Result result = ZIO::beginCountedGroup(codec, group, size);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        records.clear();
        records.resize(size);
        size_t kept = 0;
        for (size_t i = 0; i < size; ++i) {
            const ZUtils::Result read = code(records[kept]);
            if (ZUtils::succeeded(read)) {
                ++kept;
                continue;
            }
            records[kept] = Record();
            if (ZIO::storedListEnds(read))
                break;
        }
        records.resize(kept);
    } else {
        for (Record& record : records) {
            result = code(record);
            if (ZUtils::failed(result))
                return result;
        }
    }
    return codec->endGroup(group);
}

} // namespace HV
