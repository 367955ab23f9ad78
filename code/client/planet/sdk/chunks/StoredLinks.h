// Helpers of the chunk classes' stored forms and setters.
#pragma once

#include <vector>

#include "zio/Persistent.h"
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

} // namespace HV
