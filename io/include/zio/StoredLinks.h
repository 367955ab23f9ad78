// References to other stored objects in a stored form: one link, or a list of them in a
// counted group ("size", then one "element" each). Reading goes straight into the link
// or the list's place: a database may hand a referenced object over later, once it has
// loaded it, so it must be read into storage that lives on.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <vector>

#include "zio/Persistent.h"
#include "zio/StoredCount.h"
#include "zio/StoredList.h"
#include "zutils/Ptr.h"

namespace ZIO {

// A link to one stored object, coded with the interface id of `I` and the reference
// flags `flags`.
template <class I>
ZUtils::Result codeObjectLink(Codec* codec, const char* name, ZUtils::Ptr<I>& link, uint32_t flags)
{
    if (codec->isReading())
        return codec->codeObject(name, nullptr, I::kIID, link.putVoid(), flags);
    I* object = link.get();
    return codec->codeObject(name, nullptr, I::kIID, reinterpret_cast<void**>(&object), flags);
}

// A list of links as the group `group`, read in place (codeRecordsInPlace): writing
// stops at the first element that fails; reading keeps the elements that read, in
// order, and damaged data ends the list.
template <class I>
ZUtils::Result codeObjectLinks(Codec* codec, const char* group, std::vector<ZUtils::Ptr<I>>& links, uint32_t flags)
{
    return codeRecordsInPlace(codec, group, links,
                              [&](ZUtils::Ptr<I>& link) { return codeObjectLink(codec, "element", link, flags); });
}

} // namespace ZIO
