// A page of the stored B-trees of the name index and the reverse index: up to 65
// keys with their values and 66 child page ids. Pages are stored objects of the
// database that holds the index and reach each other only through child object ids.
//
// Stored form (version 1): "count", "flags" (bit 0: leaf), count keys, count values,
// count + 1 children (leaves too, as 0).
#pragma once

#include <stdint.h>

#include "TextField.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zstore/StoreResults.h"
#include "zutils/Implement.h"
#include "zutils/String.h"

namespace ZStore {

template <class Key, class Value>
struct TreePageData {
    static constexpr uint32_t kMaxKeys = 65;
    static constexpr uint32_t kMinKeys = 32;
    static constexpr uint16_t kLeafFlag = 1;

    bool isLeaf() const { return (flags & kLeafFlag) != 0; }

    // Keys in use; entries beyond it may hold stale data and are never stored.
    uint16_t count = 0;
    // Bit 0: leaf; the other bits are kept as stored.
    uint16_t flags = kLeafFlag;
    Key key[kMaxKeys]{};
    Value value[kMaxKeys]{};
    uint32_t child[kMaxKeys + 1]{};
};

// The reference mask of child pages: the pages belong to their tree.
inline constexpr uint32_t kChildPageMask = 1;

inline ZUtils::Result codePageElement(ZIO::Codec* codec, const char* name, uint32_t& oid)
{
    return codec->codeOid(name, &oid, 0);
}

inline ZUtils::Result codePageElement(ZIO::Codec* codec, const char* name, ZUtils::String& text)
{
    return codeTextField(codec, name, text);
}

template <class Key, class Value, const ZUtils::UUID& kClass>
class TreePage : public ZUtils::ImplementAggregatable<ZIO::Persistent>, public TreePageData<Key, Value> {
public:
    static constexpr uint32_t kVersion = 1;
    static constexpr const ZUtils::UUID& kCLSID = kClass;

    explicit TreePage(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kClass, kVersion);
    }

    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override
    {
        if (version != kVersion)
            return ZUtils::kFailure;
        ZUtils::Result result = codec->codeUInt16("count", &this->count);
        if (ZUtils::succeeded(result))
            result = codec->codeUInt16("flags", &this->flags);
        if (ZUtils::failed(result))
            return result;
        if (this->count > this->kMaxKeys) {
            this->count = 0;
            return kMalformedData;
        }
        for (uint32_t i = 0; i < this->count && ZUtils::succeeded(result); ++i)
            result = codePageElement(codec, "key", this->key[i]);
        for (uint32_t i = 0; i < this->count && ZUtils::succeeded(result); ++i)
            result = codePageElement(codec, "value", this->value[i]);
        for (uint32_t i = 0; i <= this->count && ZUtils::succeeded(result); ++i)
            result = codec->codeOid("child", &this->child[i], kChildPageMask);
        return result;
    }

    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }
};

} // namespace ZStore
