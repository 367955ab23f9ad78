// What the clickable classes share in storing themselves: object references and lists
// of them with the clickables' reference flags, flags stored as a byte, and marking the
// stored object modified.
#pragma once

#include <stdint.h>

#include <vector>

#include "zio/Persistent.h"
#include "zio/StoredLinks.h"
#include "zscenehelp/ResolveNow.h"
#include "zutils/Ptr.h"

namespace HV {

// The reference flags the links are stored with.
inline constexpr uint32_t kLinkFlags = 4;

// The engine's: marks the stored object that holds `object` modified (nothing outside
// a database).
using ZScene::markModified;

// A link to one stored object, read straight into the link.
template <class I>
ZUtils::Result codeLink(ZIO::Codec* codec, const char* name, ZUtils::Ptr<I>& link)
{
    return ZIO::codeObjectLink(codec, name, link, kLinkFlags);
}

// A list of links as the group `group`, each read into its place.
template <class I>
ZUtils::Result codeLinks(ZIO::Codec* codec, const char* group, std::vector<ZUtils::Ptr<I>>& links)
{
    return ZIO::codeObjectLinks(codec, group, links, kLinkFlags);
}

// A flag stored as one byte (1 or 0; any other byte reads as set).
inline ZUtils::Result codeByteFlag(ZIO::Codec* codec, const char* name, bool& value)
{
    uint8_t byte = value ? 1 : 0;
    const ZUtils::Result result = codec->codeUInt8(name, &byte);
    if (ZUtils::succeeded(result) && codec->isReading())
        value = byte != 0;
    return result;
}

} // namespace HV
