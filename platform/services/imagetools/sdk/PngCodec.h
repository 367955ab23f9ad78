// "image/png" over libpng: 8- and 16-bit grey, RGB and RGBA. The writer stores the
// pixel-format class id in a text chunk, so R8 and R16 images read back as such.
#pragma once

#include "CodecBase.h"

namespace ZImageTools {

class PngSource : public MemorySourceBase {
protected:
    ZUtils::Result decodeHeader(const std::vector<uint8_t>& bytes, DecodedHeader& header) override;
    ZUtils::Result decodeInto(const std::vector<uint8_t>& bytes, Image* image) override;
};

class PngDestination : public MemoryDestinationBase {
protected:
    ZUtils::Result encode(Image* image, const ZUtils::UUID& format, std::vector<uint8_t>& bytes) override;
};

inline constexpr ZUtils::UUID kCLSIDPngSource = ZUtils::UUID::literal("{3C6F1B52-8E0A-4D7B-9A61-5E2F0C1D7A10}");
inline constexpr ZUtils::UUID kCLSIDPngDestination = ZUtils::UUID::literal("{3C6F1B52-8E0A-4D7B-9A61-5E2F0C1D7A11}");

} // namespace ZImageTools
