// "image/j2k" (a JPEG 2000 code stream) over OpenJPEG: one to four components of 8
// or 16 bits. The writer stores the pixel-format class id in a comment marker: the
// code stream alone cannot tell L8 from R8 or L16 from R16.
#pragma once

#include "CodecBase.h"

namespace ZImageTools {

class J2kSource : public MemorySourceBase {
protected:
    ZUtils::Result decodeHeader(const std::vector<uint8_t>& bytes, DecodedHeader& header) override;
    ZUtils::Result decodeInto(const std::vector<uint8_t>& bytes, Image* image) override;
};

class J2kDestination : public MemoryDestinationBase {
protected:
    ZUtils::Result encode(Image* image, const ZUtils::UUID& format, std::vector<uint8_t>& bytes) override;
};

// The class id stored in a code stream's comment, or the nil id.
ZUtils::UUID j2kStoredFormat(const std::vector<uint8_t>& bytes);

inline constexpr ZUtils::UUID kCLSIDJ2kSource = ZUtils::UUID::literal("{3C6F1B52-8E0A-4D7B-9A61-5E2F0C1D7A12}");
inline constexpr ZUtils::UUID kCLSIDJ2kDestination = ZUtils::UUID::literal("{3C6F1B52-8E0A-4D7B-9A61-5E2F0C1D7A13}");

} // namespace ZImageTools
