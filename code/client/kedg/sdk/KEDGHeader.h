// The header of a tile image file and its coding through the binary codec.
#pragma once

#include <stdint.h>

#include <string>

#include "zio/Persistent.h"
#include "zutils/UUID.h"

namespace HV {

struct KEDGHeader {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t boundary = 1;
    ZUtils::UUID pixelFormat;
    std::string main = "image/j2k";
    int64_t minValue = 0;
    int64_t maxValue = 0;
};

// The class id of the writer, the first field of every file.
inline constexpr ZUtils::UUID kCLSIDKEDGDestination = ZUtils::UUID::literal("{18FF4CC5-D245-11DB-9900-0019D1030FFD}");
inline constexpr ZUtils::UUID kCLSIDKEDGSource = ZUtils::UUID::literal("{18FF4CC4-D245-11DB-9900-0019D1030FFD}");
inline constexpr ZUtils::UUID kCLSIDKEDGMimeProvider = ZUtils::UUID::literal("{D64EB4B4-D898-11DB-9900-0019D1030FFD}");
inline constexpr uint32_t kKEDGVersion = 2;
// The longest main MIME type text read.
inline constexpr size_t kMaxMainTypeLength = 255;
// The block size of the main image's bytes.
inline constexpr uint32_t kDataBlockSize = 0x20000;

// Codes the header (writing: class id and version 2 as constants). Reading refuses
// another class id, a later version, a bad extent or main type text.
ZUtils::Result codeHeader(ZIO::Codec* codec, KEDGHeader& header);

} // namespace HV
