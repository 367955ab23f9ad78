// Helpers of the chunk classes' stored forms and setters.
#pragma once

#include <vector>

#include "zio/Persistent.h"
#include "zio/StoredLinks.h"
#include "zstore/Storable.h"
#include "zutils/Ptr.h"

namespace HV {

// The codec flags of links to other stored objects.
inline constexpr uint32_t kChunkLinkFlags = 4;

// Marks the stored object that `self` belongs to as modified, when it is stored.
inline void markModified(ZUtils::Unknown* self)
{
    ZUtils::Ptr<ZStore::Storable> stored;
    if (ZUtils::succeeded(stored.query(self)) && stored)
        stored->setModified(true);
}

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

} // namespace HV
