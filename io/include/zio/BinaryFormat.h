// The byte layout of a binary persistence stream, as the binary codec
// ("ZIO::CBinaryCodec") writes it and its reader accepts it. Containers that embed
// such streams (object databases) rely on it to the byte.
//
// A stream is the 8 ASCII bytes "CORV0200" followed by chunks; each chunk starts at
// an offset (from the stream start) that is a multiple of 8:
//
//     | header: uint32 little-endian | payload: L bytes | zero padding to a multiple of 8 |
//
//     header bits  0..23  payload length L (chunks that end with a large data block
//                         count their padding in L)
//                 24..30  nesting level of the payload's fields, 0 to 127
//                     31  close: the last chunk of a group (the next one is a level lower)
//
// Values inside a payload are little-endian and aligned to their own size (1, 2, 4 or
// 8) from the stream start, with zero bytes in the gaps; no value straddles two
// chunks. Data blocks (and the text of strings) end their chunk. Names, counts and
// sizes are not stored: a class codes the size of variable data before the data.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <bit>
#include <type_traits>

#include "zutils/Result.h"

namespace ZIO::BinaryFormat {

inline constexpr char kMagic[8] = {'C', 'O', 'R', 'V', '0', '2', '0', '0'};
inline constexpr uint32_t kMagicSize = 8;

// The writer's chunk buffer, header included.
inline constexpr uint32_t kChunkBufferSize = 0x8000;
inline constexpr uint32_t kHeaderSize = 4;
inline constexpr uint32_t kChunkAlignment = 8;

inline constexpr uint32_t kLengthMask = 0x00FFFFFF;
inline constexpr uint32_t kLevelShift = 24;
inline constexpr uint32_t kLevelMask = 0x7F;
inline constexpr uint32_t kCloseFlag = 0x80000000;
inline constexpr uint32_t kMaxLevel = 127;

// The failure of every malformed stream and of writing past the format's limits.
inline constexpr ZUtils::Result kFormatError = ZUtils::resultCode(0x80040004);

inline constexpr uint32_t makeHeader(uint32_t length, uint32_t level, bool close)
{
    return (length & kLengthMask) | ((level & kLevelMask) << kLevelShift) | (close ? kCloseFlag : 0);
}
inline constexpr uint32_t headerLength(uint32_t header)
{
    return header & kLengthMask;
}
inline constexpr uint32_t headerLevel(uint32_t header)
{
    return (header >> kLevelShift) & kLevelMask;
}
inline constexpr bool headerClose(uint32_t header)
{
    return (header & kCloseFlag) != 0;
}
// The chunk's full size: header, payload and padding (4 + L rounded up to 8).
inline constexpr uint32_t chunkSize(uint32_t header)
{
    return (headerLength(header) + 11) & ~7u;
}

// An object field starts with this flag byte: an object in full follows, or a
// back-reference (or null, stream id 0).
inline constexpr uint8_t kObjectInFull = 0;
inline constexpr uint8_t kObjectReference = 1;

// Little-endian storage of unsigned integers, whatever the host's byte order; a
// little-endian host copies the bytes as they are (one move, where a loop over the
// bytes is not always merged into one by the compiler).
template <typename T>
inline void storeLittleEndian(uint8_t* at, T value)
{
    static_assert(std::is_unsigned_v<T>);
    if constexpr (std::endian::native == std::endian::little) {
        memcpy(at, &value, sizeof(T));
    } else {
        for (size_t i = 0; i < sizeof(T); ++i)
            at[i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

template <typename T>
inline T loadLittleEndian(const uint8_t* at)
{
    static_assert(std::is_unsigned_v<T>);
    T value = 0;
    if constexpr (std::endian::native == std::endian::little) {
        memcpy(&value, at, sizeof(T));
    } else {
        for (size_t i = 0; i < sizeof(T); ++i)
            value |= static_cast<T>(static_cast<T>(at[i]) << (8 * i));
    }
    return value;
}

} // namespace ZIO::BinaryFormat
