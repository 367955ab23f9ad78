#include "HeightImageGrid.h"

#include <math.h>

#include <algorithm>
#include <vector>

#include "planet/GridSampling.h"

namespace HV {

HeightImageGrid::HeightImageGrid(ZImageTools::Image* image) : mImage(image)
{
    if (!image || ZUtils::failed(image->getPixelFormat(mFormat.put())) || !mFormat)
        return;
    mWidth = image->getWidth();
    mHeight = image->getHeight();
}

float HeightImageGrid::sample(uint32_t x, uint32_t y) const
{
    return mFormat->readPixel(mImage, x, y).r;
}

float HeightImageGrid::sampleAt(float u, float v) const
{
    const ZMath::Vec2<float> position(float(mWidth - 1) * std::clamp(u, 0.0f, 1.0f),
                                      float(mHeight - 1) * std::clamp(v, 0.0f, 1.0f));
    ZMath::Vec4f value;
    Sampler sampler;
    return sampleBilinear(value, position, *this, sampler).x;
}

bool HeightImageGrid::scan(float ua, float va, float ub, float vb, float& lowest, float& highest) const
{
    const auto first = [](uint32_t size, float at) {
        return static_cast<uint32_t>(std::clamp(floorf(float(size - 1) * at), 0.0f, float(size - 1)));
    };
    const auto end = [](uint32_t size, float at) {
        return static_cast<uint32_t>(std::clamp(ceilf(float(size - 1) * at), 0.0f, float(size - 1)));
    };
    const uint32_t x0 = first(mWidth, ua), x1 = end(mWidth, ub);
    const uint32_t y0 = first(mHeight, va), y1 = end(mHeight, vb);
    if (x0 >= x1 || y0 >= y1)
        return false;
    lowest = 1.0f;
    highest = 0.0f;
    // A row's run of texels is read in one call, converted by the format in a loop of its
    // own, rather than a texel at a time through the format's interface: the level of
    // detail scans these rectangles for every node it places.
    ZUtils::Ptr<ZImageTools::PixelStream> stream;
    std::vector<ZImageTools::Texel> row(x1 - x0);
    const bool streamed = ZUtils::succeeded(mFormat->createPixelStream(mImage, 0, stream.put())) && stream;
    for (uint32_t y = y0; y < y1; ++y) {
        const bool read = streamed && ZUtils::succeeded(stream->moveTo(x0, y)) &&
                          stream->read(row.data(), uint32_t(row.size())) == row.size();
        for (uint32_t x = x0; x < x1; ++x) {
            const float s = read ? row[x - x0].r : sample(x, y);
            lowest = std::min(lowest, s);
            highest = std::max(highest, s);
        }
    }
    return true;
}

} // namespace HV
