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

// A list of links as the group `group`. Writing stops at the first element that fails.
// Reading sizes the list first and reads each element into its place, reusing the place
// of an element that fails, and cuts the list to the elements read; damaged data ends it.
template <class I>
ZUtils::Result codeObjectLinks(Codec* codec, const char* group, std::vector<ZUtils::Ptr<I>>& links, uint32_t flags)
{
    size_t size = links.size();
    ZUtils::Result result = beginCountedGroup(codec, group, size);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        links.clear();
        links.resize(size);
        size_t read = 0;
        for (size_t i = 0; i < size; ++i) {
            const ZUtils::Result element = codec->codeObject("element", nullptr, I::kIID, links[read].putVoid(), flags);
            if (storedListEnds(element))
                break;
            if (ZUtils::succeeded(element))
                ++read;
        }
        links.resize(read);
    } else {
        for (const ZUtils::Ptr<I>& link : links) {
            I* object = link.get();
            result = codec->codeObject("element", nullptr, I::kIID, reinterpret_cast<void**>(&object), flags);
            if (ZUtils::failed(result))
                return result;
        }
    }
    return codec->endGroup(group);
}

} // namespace ZIO
