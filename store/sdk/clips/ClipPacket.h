// "ZStore::PacketImpl": one piece of a clip's bytes, a stored object of its own so
// that a clip's packets can be loaded one at a time.
#pragma once

#include <stdint.h>

#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zutils/Implement.h"

namespace ZStore {

class PacketImpl final : public ZUtils::ImplementAggregatable<ZIO::Persistent> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{D501DF07-D08F-4272-892B-CA763D942B70}");
    static constexpr uint32_t kVersion = 1;

    explicit PacketImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}
    ~PacketImpl() override;

    // The PacketImpl behind an interface of a packet object (null for anything else).
    static PacketImpl* from(ZUtils::Unknown* object);

    uint32_t size() const { return mSize; }
    // A new buffer of n bytes, content not set; false (and size 0) without memory.
    bool allocate(uint32_t n);
    // Takes `data` (n bytes from the store's allocator) as the packet's bytes in place
    // of its own, and marks the packet modified.
    void adopt(uint8_t* data, uint32_t n);
    // Resizes keeping the first bytes and zero-filling the rest; marks the packet
    // modified when the size changes. The new size (the old one without memory).
    uint32_t setSize(uint32_t n);
    // Copies up to `length` bytes from `offset`; the count copied.
    uint32_t read(uint32_t offset, void* destination, uint32_t length) const;
    // Copies up to `length` bytes into the packet at `offset`; marks it modified.
    uint32_t write(uint32_t offset, const void* source, uint32_t length);

    // Persistent: "size", then "data".
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    void markModified();

    uint32_t mSize = 0;
    uint8_t* mData = nullptr;
};

} // namespace ZStore
