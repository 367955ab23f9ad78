// Whole-object reads and writes of a media object's bytes, for the codecs that work
// on memory.
#pragma once

#include <stdint.h>

#include <vector>

#include "zio/Media.h"

namespace ZImageTools {

// The largest encoded image read into memory (256 MiB).
inline constexpr uint64_t kMaxEncodedBytes = uint64_t(256) << 20;

// Reads every byte of the object (at most kMaxEncodedBytes).
ZUtils::Result readMediaBytes(ZIO::MediaObject* media, std::vector<uint8_t>& bytes);
// Replaces the object's contents with the bytes and flushes it.
ZUtils::Result writeMediaBytes(ZIO::MediaObject* media, const std::vector<uint8_t>& bytes);

} // namespace ZImageTools
