// "image/jpeg" over libjpeg: 8-bit grey and RGB (RGBA images are written without
// their alpha).
#pragma once

#include "CodecBase.h"

namespace ZImageTools {

class JpegSource : public MemorySourceBase {
protected:
    ZUtils::Result decodeHeader(const std::vector<uint8_t>& bytes, DecodedHeader& header) override;
    ZUtils::Result decodeInto(const std::vector<uint8_t>& bytes, Image* image) override;
};

class JpegDestination : public MemoryDestinationBase {
protected:
    ZUtils::Result encode(Image* image, const ZUtils::UUID& format, std::vector<uint8_t>& bytes) override;
};

inline constexpr ZUtils::UUID kCLSIDJpegSource = ZUtils::UUID::literal("{3C6F1B52-8E0A-4D7B-9A61-5E2F0C1D7A14}");
inline constexpr ZUtils::UUID kCLSIDJpegDestination = ZUtils::UUID::literal("{3C6F1B52-8E0A-4D7B-9A61-5E2F0C1D7A15}");

} // namespace ZImageTools
