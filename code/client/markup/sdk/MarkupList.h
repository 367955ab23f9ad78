// What the bubble and the markup manager share: a list of markups, stored as a counted
// group of links, and handing one out by index.
#pragma once

#include <stdint.h>

#include <vector>

#include "navigator/Clickables.h"
#include "zio/StoredLinks.h"
#include "zutils/Ptr.h"

namespace HV {

using MarkupList = std::vector<ZUtils::Ptr<Markup>>;

// The reference flags the links are stored with.
inline constexpr uint32_t kLinkFlags = 4;

// The group "markups"; an element that cannot be read is dropped.
inline ZUtils::Result codeMarkups(ZIO::Codec* codec, MarkupList& markups)
{
    return ZIO::codeObjectLinks(codec, "markups", markups, kLinkFlags);
}

// The markup at the index with a reference; kFailure (nothing given) past the end.
inline ZUtils::Result markupAt(const MarkupList& markups, uint32_t index, Markup** out)
{
    if (index >= markups.size()) {
        *out = nullptr;
        return ZUtils::kFailure;
    }
    *out = ZUtils::Ptr<Markup>(markups[index]).detach();
    return ZUtils::kSuccess;
}

} // namespace HV
