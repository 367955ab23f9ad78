/*
 * Keeps a picture of the whole globe, longitude across and latitude down, and answers which colour
 * it shows in a direction from the centre. load() reads the pixels and ends with fillCoasts(),
 * which spreads land colours over the nearby sea in a second copy, mColours. colourAt() has
 * positionOf() turn a direction into fractional pixel coordinates and blends from that copy, with
 * index() wrapping columns and clamping rows. With no pixels loaded, positionOf() fails and
 * colourAt() answers black.
 */
#include "world/EarthImage.h"

#include <math.h>

#include <algorithm>

#include "zio/Streams.h"
#include "zio/URIManager.h"

namespace World {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegrees = kPi / 180.0;

} // namespace

// Latitude 0, longitude 0 gives (0, 0, -1), longitude 90 gives (1, 0, 0) and latitude 90 gives (0,
// 1, 0). positionOf() inverts this mapping, so the axes and signs of the two must change together.
ZMath::Vec4f directionOf(double latitude, double longitude)
{
    const double lat = latitude * kDegrees, lon = longitude * kDegrees;
    return {float(cos(lat) * sin(lon)), float(sin(lat)), float(-cos(lat) * cos(lon)), 0.0f};
}

// Ice such as (0.8, 0.85, 0.95) passes both tests on blue, 0.95 against 0.92 and 0.85; the limit
// on red is what makes it land.
bool isWater(const ZImageTools::Texel& colour)
{
    // The sea's blues are dark; the ice's bluish white is brighter than any of them.
    return colour.b > colour.r * 1.15f && colour.b > colour.g && colour.r < 0.6f;
}

bool EarthImage::load(const std::string& path, std::string* problem)
{
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> file;
    ZUtils::Ptr<ZImageTools::Source> source;
    ZUtils::Ptr<ZImageTools::PixelFormat> format;
    ZUtils::Ptr<ZImageTools::Image> image;
    // The order matters: later steps use the pointers that earlier ones fill, and || stops at the
    // first failure.
    if (!uris || ZUtils::failed(uris->resolve(("file://" + path).c_str(), file.put())) || !file || !file->exists() ||
        ZUtils::failed(uris->createMediaHandler(file.get(), ZImageTools::Source::kIID, source.putVoid())) || !source ||
        ZUtils::failed(source->getPixelFormat(format.put())) || !format ||
        ZUtils::failed(format->createImage(source->getWidth(), source->getHeight(), image.put())) || !image ||
        ZUtils::failed(source->read(image.get(), 0, 0))) {
        *problem = "the image " + path + " could not be read";
        return false;
    }
    mWidth = source->getWidth();
    mHeight = source->getHeight();
    if (!mWidth || !mHeight) {
        *problem = "the image " + path + " is empty";
        return false;
    }
    mPixels.resize(size_t(mWidth) * mHeight);
    for (uint32_t y = 0; y < mHeight; ++y)
        for (uint32_t x = 0; x < mWidth; ++x)
            mPixels[size_t(y) * mWidth + x] = format->readPixel(image.get(), x, y);
    fillCoasts();
    return true;
}

size_t EarthImage::index(int64_t x, int64_t y) const
{
    const int64_t w = mWidth;
    // % keeps the sign of x, hence the second round: with w = 8, x = -1 gives -1, then 7. The
    // width must not be zero here.
    x = ((x % w) + w) % w;
    y = std::clamp<int64_t>(y, 0, int64_t(mHeight) - 1);
    return size_t(y) * mWidth + size_t(x);
}

void EarthImage::fillCoasts()
{
    mColours = mPixels;
    std::vector<uint8_t> landColoured(mPixels.size());
    for (size_t i = 0; i < mPixels.size(); ++i)
        landColoured[i] = !isWater(mPixels[i]);
    for (int ring = 0; ring < kCoastFill; ++ring) {
        // Marks set in this ring go to `next`, so that a ring grows by one pixel only and colour
        // does not run along the scan. Writing mColours in place is fine, since only unmarked
        // pixels are written and only marked ones read.
        std::vector<uint8_t> next = landColoured;
        for (int64_t y = 0; y < int64_t(mHeight); ++y)
            for (int64_t x = 0; x < int64_t(mWidth); ++x) {
                const size_t here = index(x, y);
                if (landColoured[here])
                    continue;
                ZImageTools::Texel sum{0.0f, 0.0f, 0.0f, 1.0f};
                int count = 0;
                for (int64_t dy = -1; dy <= 1; ++dy)
                    for (int64_t dx = -1; dx <= 1; ++dx) {
                        const size_t there = index(x + dx, y + dy);
                        if (!landColoured[there])
                            continue;
                        sum.r += mColours[there].r;
                        sum.g += mColours[there].g;
                        sum.b += mColours[there].b;
                        ++count;
                    }
                // No coloured neighbour yet: the pixel waits for a later ring, or keeps its own
                // colour if the rings run out.
                if (!count)
                    continue;
                mColours[here] = {sum.r / float(count), sum.g / float(count), sum.b / float(count), 1.0f};
                next[here] = 1;
            }
        landColoured.swap(next);
    }
}

bool EarthImage::positionOf(const ZMath::Vec4f& direction, double* x, double* y) const
{
    const double length =
        sqrt(double(direction.x) * direction.x + double(direction.y) * direction.y + double(direction.z) * direction.z);
    if (mPixels.empty() || length <= 0.0)
        return false;
    const double latitude = asin(std::clamp(double(direction.y) / length, -1.0, 1.0));
    const double longitude = atan2(double(direction.x), -double(direction.z));
    // Pixel centres sit half a pixel in from the edges.
    *x = (longitude + kPi) / (2.0 * kPi) * mWidth - 0.5;
    *y = (kPi / 2.0 - latitude) / kPi * mHeight - 0.5;
    // x lies between -0.5 and mWidth - 0.5, y between -0.5 and mHeight - 0.5, so a caller that
    // blends neighbours has to wrap and clamp them.
    return true;
}

ZImageTools::Texel EarthImage::colourAt(const ZMath::Vec4f& direction) const
{
    double u = 0, v = 0;
    if (!positionOf(direction, &u, &v))
        return {0.0f, 0.0f, 0.0f, 1.0f};
    auto mix = [](const ZImageTools::Texel& a, const ZImageTools::Texel& b, float t) {
        return ZImageTools::Texel{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
    };
    auto at = [&](double column) {
        // floor rather than a plain cast: column -0.5 gives -1 with a fraction of 0.5, where
        // truncation would give 0 and a fraction of -0.5.
        const int64_t x = int64_t(floor(column)), y = int64_t(floor(v));
        const float fu = float(column - double(x)), fv = float(v - double(y));
        auto colour = [&](int64_t cx, int64_t cy) { return mColours[index(cx, cy)]; };
        return mix(mix(colour(x, y), colour(x + 1, y), fu), mix(colour(x, y + 1), colour(x + 1, y + 1), fu), fv);
    };
    // The columns a row's height spans at this latitude: one up to 60 degrees, all of
    // them at the pole.
    const double latitude = (0.5 - (v + 0.5) / double(mHeight)) * kPi;
    // At 80 degrees 1 / 0.174 is about 5.76, so five columns are averaged, at offsets -2 to 2 from
    // u.
    const double across = std::cos(latitude) > 0.0 ? 1.0 / std::cos(latitude) : double(mWidth);
    const int64_t columns = std::clamp<int64_t>(int64_t(across), 1, mWidth);
    ZImageTools::Texel sum{0.0f, 0.0f, 0.0f, 1.0f};
    for (int64_t i = 0; i < columns; ++i) {
        const ZImageTools::Texel colour = at(u + double(i) - 0.5 * double(columns - 1));
        sum.r += colour.r;
        sum.g += colour.g;
        sum.b += colour.b;
    }
    const float share = 1.0f / float(columns);
    return {sum.r * share, sum.g * share, sum.b * share, 1.0f};
}

} // namespace World
