// Compressed maps as the tests read them: the texels that a compressed texture holds
// (its DXT5 blocks expanded by the image tools, or the plain texels the device holds
// in their place), the DXT5 error that the image tools' own encoder makes on a map
// (the measure a map compressed on the draw device is held to), and the YCoCg form in
// which colour maps are compressed.
#pragma once

#include <gtest/gtest.h>

#include <stdint.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "DataCreatorsDrawing.h"
#include "planet/Texture.h"
#include "zimagetools/ImageTools.h"

namespace PlanetTest {

using Texels = std::vector<Texel>;

inline ZUtils::Ptr<ZImageTools::BlockCodec> dxt5Codec()
{
    ZUtils::Ptr<ZImageTools::PixelFormat> dxt5(ZImageTools::kFormatDXT5);
    ZUtils::Ptr<ZImageTools::BlockCodec> codec;
    if (dxt5)
        codec.query(dxt5.get());
    return codec;
}

inline uint8_t toByte(float value)
{
    return uint8_t(std::clamp(std::lround(value * 255.0f), 0l, 255l));
}

// The texels of the device texture's level 0, rows from y = 0: DXT5 blocks expanded,
// other formats read texel by texel. Empty when it cannot be read.
inline Texels texelsOfLevel(ZDraw::TextureBase* deviceTexture)
{
    ZUtils::Ptr<ZDraw::Texture> texture;
    ZUtils::Ptr<ZImageTools::Image> image;
    ZUtils::Ptr<ZImageTools::PixelFormat> format;
    if (!deviceTexture || ZUtils::failed(texture.query(deviceTexture)) ||
        ZUtils::failed(texture->readLevel(0, image.put())) || !image ||
        ZUtils::failed(image->getPixelFormat(format.put())) || !format)
        return {};
    const uint32_t width = image->getWidth(), height = image->getHeight();
    Texels texels(size_t(width) * height);
    ZUtils::Ptr<ZImageTools::BlockCodec> codec;
    if (ZUtils::succeeded(codec.query(format.get()))) {
        std::array<ZImageTools::Texel, 16> block;
        for (uint32_t by = 0; by < height / 4; ++by)
            for (uint32_t bx = 0; bx < width / 4; ++bx) {
                codec->decodeBlock(image->getData() + size_t(4 * by) * image->getPitch() + 16 * bx, block.data());
                for (uint32_t i = 0; i < 16; ++i)
                    texels[(4 * by + i / 4) * width + 4 * bx + i % 4] = {toByte(block[i].r), toByte(block[i].g),
                                                                         toByte(block[i].b), toByte(block[i].a)};
            }
        return texels;
    }
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const ZImageTools::Texel t = format->readPixel(image.get(), x, y);
            texels[y * width + x] = {toByte(t.r), toByte(t.g), toByte(t.b), toByte(t.a)};
        }
    return texels;
}

// The texels after the image tools' encoder and decoder went over every 4 x 4 block.
inline Texels throughCPUCodec(const Texels& texels, uint32_t width)
{
    ZUtils::Ptr<ZImageTools::BlockCodec> codec = dxt5Codec();
    Texels out(texels.size());
    const uint32_t height = uint32_t(texels.size() / width);
    std::array<ZImageTools::Texel, 16> block;
    std::array<uint8_t, 16> bytes;
    for (uint32_t by = 0; by < height / 4; ++by)
        for (uint32_t bx = 0; bx < width / 4; ++bx) {
            for (uint32_t i = 0; i < 16; ++i) {
                const Texel& t = texels[(4 * by + i / 4) * width + 4 * bx + i % 4];
                block[i] = {t[0] / 255.0f, t[1] / 255.0f, t[2] / 255.0f, t[3] / 255.0f};
            }
            codec->encodeBlock(block.data(), bytes.data());
            codec->decodeBlock(bytes.data(), block.data());
            for (uint32_t i = 0; i < 16; ++i)
                out[(4 * by + i / 4) * width + 4 * bx + i % 4] = {toByte(block[i].r), toByte(block[i].g),
                                                                  toByte(block[i].b), toByte(block[i].a)};
        }
    return out;
}

// The largest difference of any of the first `channels` components, and their mean
// difference, in steps of 1/255.
struct MapError {
    int largest = 0;
    double mean = 0;
};

inline MapError mapError(const Texels& got, const Texels& want, uint32_t channels)
{
    MapError error;
    if (got.size() != want.size() || got.empty())
        return {255, 255};
    for (size_t i = 0; i < got.size(); ++i)
        for (uint32_t c = 0; c < channels; ++c) {
            const int d = std::abs(int(got[i][c]) - int(want[i][c]));
            error.largest = std::max(error.largest, d);
            error.mean += d;
        }
    error.mean /= double(got.size() * channels);
    return error;
}

// A colour map's texels in the YCoCg form its compressed blocks hold: chroma scaled by
// the block's scale s (1, 2 or 4, the largest that keeps it within the channel) in red
// and green around 127.5, (s - 1) x 8 in blue, the luma in alpha.
inline Texels toYCoCg(const Texels& texels, uint32_t width)
{
    Texels out(texels.size());
    const uint32_t height = uint32_t(texels.size() / width);
    for (uint32_t by = 0; by < height / 4; ++by)
        for (uint32_t bx = 0; bx < width / 4; ++bx) {
            std::array<float, 32> chroma;
            float largest = 0;
            for (uint32_t i = 0; i < 16; ++i) {
                const Texel& t = texels[(4 * by + i / 4) * width + 4 * bx + i % 4];
                chroma[2 * i] = (float(t[0]) - float(t[2])) * 0.5f;
                chroma[2 * i + 1] = (2.0f * t[1] - t[0] - t[2]) * 0.25f;
                largest = std::max({largest, std::abs(chroma[2 * i]), std::abs(chroma[2 * i + 1])});
            }
            const float scale = largest * 4 <= 126 ? 4.0f : largest * 2 <= 126 ? 2.0f : 1.0f;
            for (uint32_t i = 0; i < 16; ++i) {
                const size_t at = (4 * by + i / 4) * width + 4 * bx + i % 4;
                const Texel& t = texels[at];
                auto byte = [](float v) { return uint8_t(std::clamp(std::lround(v), 0l, 255l)); };
                out[at] = {byte(chroma[2 * i] * scale + 127.5f), byte(chroma[2 * i + 1] * scale + 127.5f),
                           byte((scale - 1) * 8), byte((t[0] + 2.0f * t[1] + t[2]) * 0.25f)};
            }
        }
    return out;
}

// The colour of texels in that YCoCg form, alpha 255.
inline Texels fromYCoCg(const Texels& texels)
{
    Texels out(texels.size());
    for (size_t i = 0; i < texels.size(); ++i) {
        const Texel& t = texels[i];
        const float scale = std::round(t[2] / 8.0f) + 1;
        const float co = (t[0] - 127.5f) / scale, cg = (t[1] - 127.5f) / scale, y = t[3];
        auto byte = [](float v) { return uint8_t(std::clamp(std::lround(v), 0l, 255l)); };
        out[i] = {byte(y + co - cg), byte(y + cg), byte(y - co - cg), 255};
    }
    return out;
}

} // namespace PlanetTest
