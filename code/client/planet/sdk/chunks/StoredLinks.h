// Helpers of the chunk classes' stored forms and setters.
#pragma once

#include <vector>

#include "zio/Persistent.h"
#include "zio/StoredCount.h"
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

// One link: written as the object, read into a new one (kept only when read).
template <class I>
ZUtils::Result codeChunkLink(ZIO::Codec* codec, const char* name, ZUtils::Ptr<I>& link)
{
    I* object = codec->isReading() ? nullptr : link.get();
    ZUtils::Result result =
        codec->codeObject(name, nullptr, I::kIID, reinterpret_cast<void**>(&object), kChunkLinkFlags);
    if (codec->isReading()) {
        ZUtils::Ptr<I> read;
        read.attach(object);
        if (ZUtils::succeeded(result))
            link = std::move(read);
    }
    return ZUtils::succeeded(result) ? ZUtils::kSuccess : result;
}

// A list of links as the group `group`: "size", then "size" entries "element".
// Reading keeps, in order, the elements that load; writing stops at the first failure.
// The result of closing the group is the result.
template <class I>
ZUtils::Result codeChunkLinks(ZIO::Codec* codec, const char* group, std::vector<ZUtils::Ptr<I>>& links)
{
    size_t size = links.size();
    ZUtils::Result result = ZIO::beginCountedGroup(codec, group, size);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        std::vector<ZUtils::Ptr<I>> read;
        for (size_t i = 0; i < size; ++i) {
            ZUtils::Ptr<I> element;
            if (ZUtils::succeeded(codeChunkLink(codec, "element", element)) && element)
                read.push_back(std::move(element));
        }
        links = std::move(read);
    } else {
        for (ZUtils::Ptr<I>& link : links) {
            result = codeChunkLink(codec, "element", link);
            if (ZUtils::failed(result))
                return result;
        }
    }
    return codec->endGroup(group);
}

} // namespace HV
