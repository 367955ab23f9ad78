// The bytes of a ".z2" volume: element headers, element types and flags, the
// object-id index page image, and the fixed numbers a volume is built on. Every
// layout here is little-endian and exact; other tools read the same files.
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace ZStore {

namespace VolumeFormat {

// Every valid type word has all these bits set.
inline constexpr uint32_t kElementMarker = 0xB10B0000u;
// Type-word flags: the element's space is free / the element is listed in the root table.
inline constexpr uint32_t kFreedFlag = 0x8000u;
inline constexpr uint32_t kNamedFlag = 0x4000u;

// Element types.
inline constexpr uint32_t kVolumeHeaderType = 1;
inline constexpr uint32_t kFreeSpaceType = 2;
inline constexpr uint32_t kRootTableType = 3;
inline constexpr uint32_t kIndexType = 4;
inline constexpr uint32_t kObjectType = 15;

inline constexpr uint32_t kElementHeaderSize = 8;
// The header element spans the first 1024 bytes; the first other element starts there.
inline constexpr uint64_t kVolumeHeaderLength = 1024;
inline constexpr uint64_t kFirstElement = 1024;
// A gap that would keep less than this is taken whole by the element placed in it.
inline constexpr uint64_t kMinimumGap = 128;

// The header stream's magic "CORV" (first letter in the lowest byte) and version 2.000.
inline constexpr uint32_t kVolumeMagic = 'C' | ('O' << 8) | ('R' << 16) | (uint32_t('V') << 24);
inline constexpr uint32_t kVersionMajor = 2;
inline constexpr uint32_t kVersionMinor = 0;

// Names of the elements the system keeps in the root table.
inline constexpr const char* kHeaderName = "header";
inline constexpr const char* kIndexRootName = "OIDIndexPos";
inline constexpr const char* kIndexPreReadName = "OIDIndexPreRead";

// A payload of n bytes is held by an element of this length (n rounded up to 8, plus the header).
constexpr uint64_t elementLength(uint64_t payloadSize)
{
    return ((payloadSize + 7) & ~uint64_t(7)) + kElementHeaderSize;
}

// The 8 bytes in front of every payload.
struct ElementHeader {
    uint32_t typeWord = 0;
    uint32_t length = 0; // the header included

    bool valid() const { return (typeWord & kElementMarker) == kElementMarker; }

    void store(uint8_t out[kElementHeaderSize]) const
    {
        storeU32(out, typeWord);
        storeU32(out + 4, length);
    }
    static ElementHeader load(const uint8_t in[kElementHeaderSize]) { return {loadU32(in), loadU32(in + 4)}; }

    static void storeU32(uint8_t* out, uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            out[i] = uint8_t(value >> (8 * i));
    }
    static uint32_t loadU32(const uint8_t* in)
    {
        return uint32_t(in[0]) | uint32_t(in[1]) << 8 | uint32_t(in[2]) << 16 | uint32_t(in[3]) << 24;
    }
};

// The object-id index page as stored: 4096 bytes, little-endian. The reserved fields
// carry nothing in a stored page (zeros), whatever the index keeps in memory.
inline constexpr uint32_t kPageEntries = 169;
inline constexpr uint32_t kPageMinimumEntries = 84;
inline constexpr uint16_t kPageLeafFlag = 1;

struct IndexPageImage {
    uint16_t count;
    uint16_t flags;
    uint32_t reserved;
    uint64_t position;
    uint8_t links[16];
    uint32_t ids[kPageEntries];
    uint32_t sizes[kPageEntries];
    uint64_t positions[kPageEntries];
    uint64_t children[kPageEntries + 1];
};
static_assert(sizeof(IndexPageImage) == 4096, "an index page is 4096 bytes");
static_assert(offsetof(IndexPageImage, ids) == 32 && offsetof(IndexPageImage, sizes) == 708 &&
                  offsetof(IndexPageImage, positions) == 1384 && offsetof(IndexPageImage, children) == 2736,
              "index page field offsets");
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "index pages are copied as raw little-endian images");

} // namespace VolumeFormat

} // namespace ZStore
