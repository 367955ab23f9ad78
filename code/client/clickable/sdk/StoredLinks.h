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

// A link to one stored object, coded with the interface id of `I`; reading replaces
// the link only when it succeeds.
template <class I>
ZUtils::Result codeLink(ZIO::Codec* codec, const char* name, ZUtils::Ptr<I>& link)
{
    if (!codec->isReading()) {
        I* object = link.get();
        return codec->codeObject(name, nullptr, I::kIID, reinterpret_cast<void**>(&object), kLinkFlags);
    }
    I* object = nullptr;
    const ZUtils::Result result =
        codec->codeObject(name, nullptr, I::kIID, reinterpret_cast<void**>(&object), kLinkFlags);
    ZUtils::Ptr<I> read;
    read.attach(object);
    if (ZUtils::succeeded(result))
        link = std::move(read);
    return result;
}

// A list of stored objects as the group `group`: "size", then one "element" each.
// Writing stops at the first element that fails; reading drops the elements that fail
// to load, leaving no gap.
template <class I>
ZUtils::Result codeLinks(ZIO::Codec* codec, const char* group, std::vector<ZUtils::Ptr<I>>& links)
{
    size_t size = links.size();
    ZUtils::Result result = ZIO::beginCountedGroup(codec, group, size);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        std::vector<ZUtils::Ptr<I>> read;
        read.reserve(size);
        for (size_t i = 0; i < size; ++i) {
            I* object = nullptr;
            const ZUtils::Result element =
                codec->codeObject("element", nullptr, I::kIID, reinterpret_cast<void**>(&object), kLinkFlags);
            ZUtils::Ptr<I> held;
            held.attach(object);
            if (ZUtils::succeeded(element) && held)
                read.push_back(std::move(held));
        }
        links = std::move(read);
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
