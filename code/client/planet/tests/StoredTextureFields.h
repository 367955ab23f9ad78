// A planet texture's stored fields written through the binary codec into a fresh copy,
// and the fields every planet texture keeps checked on that copy.
#pragma once

#include <gtest/gtest.h>

#include <stdint.h>

#include "planet/Texture.h"
#include "zio/BinaryCodec.h"
#include "ziotest/CodecRoundTrip.h"

namespace PlanetTest {

// The first failure of writing `texture` or reading into `copy`, or what the read gives.
template <class T>
ZUtils::Result rewriteTexture(T* texture, T* copy)
{
    return ZIOTest::rewrite(
        ZIO::CBinaryCodec::kCLSID, [&](ZIO::Codec* codec) { return texture->persist(codec, 1); },
        [&](ZIO::Codec* codec) { return copy->persist(codec, 1); });
}

// The copy's extent and pixel format.
inline void expectSizeAndFormat(HV::Texture* copy, uint32_t width, uint32_t height, ZImageTools::PixelFormat* format)
{
    EXPECT_EQ(copy->getSize(), std::make_pair(width, height));
    ZUtils::Ptr<ZImageTools::PixelFormat> read;
    copy->getPixelFormat(read.put());
    EXPECT_EQ(read.get(), format);
}

} // namespace PlanetTest
