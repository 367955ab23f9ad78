// What the clickable classes share in storing themselves: object references, lists of
// them, and marking the stored object modified.
#pragma once

#include <vector>

#include "zio/Persistent.h"
#include "zio/StoredCount.h"
#include "zstore/Storable.h"
#include "zutils/Ptr.h"

namespace HV {

// The reference flags the links are stored with.
inline constexpr uint32_t kLinkFlags = 4;

// Marks the stored object that holds `object` modified (nothing outside a database).
inline void markModified(ZUtils::Unknown* object)
{
    ZUtils::Ptr<ZStore::Storable> stored;
    if (ZUtils::succeeded(stored.query(object)))
        stored->setModified(true);
}

// The held object with a reference added (null for none); kSuccess.
template <class I>
ZUtils::Result handOut(const ZUtils::Ptr<I>& held, I** out)
{
    *out = ZUtils::Ptr<I>(held).detach();
    return ZUtils::kSuccess;
}

// A link to one stored object, coded with the interface id of `I`. Reading goes
// straight into the link: a database may hand the object over later, once it is loaded.
template <class I>
ZUtils::Result codeLink(ZIO::Codec* codec, const char* name, ZUtils::Ptr<I>& link)
{
    if (codec->isReading())
        return codec->codeObject(name, nullptr, I::kIID, link.putVoid(), kLinkFlags);
    I* object = link.get();
    return codec->codeObject(name, nullptr, I::kIID, reinterpret_cast<void**>(&object), kLinkFlags);
}

// A list of stored objects as the group `group`: "size", then one "element" each.
// Writing stops at the first element that fails. Reading sizes the list first and reads
// each element into its place (objects may arrive later), reusing the place of an
// element that fails, and cuts the list to the elements read.
template <class I>
ZUtils::Result codeLinks(ZIO::Codec* codec, const char* group, std::vector<ZUtils::Ptr<I>>& links)
{
    size_t size = links.size();
    ZUtils::Result result = ZIO::beginCountedGroup(codec, group, size);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        links.clear();
        links.resize(size);
        size_t read = 0;
        for (size_t i = 0; i < size; ++i) {
            if (ZUtils::succeeded(codec->codeObject("element", nullptr, I::kIID, links[read].putVoid(), kLinkFlags)))
                ++read;
        }
        links.resize(read);
    } else {
        for (const ZUtils::Ptr<I>& link : links) {
            I* object = link.get();
            result = codec->codeObject("element", nullptr, I::kIID, reinterpret_cast<void**>(&object), kLinkFlags);
            if (ZUtils::failed(result))
                return result;
        }
    }
    return codec->endGroup(group);
}

} // namespace HV
