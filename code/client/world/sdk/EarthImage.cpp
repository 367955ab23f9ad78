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

ZMath::Vec4f directionOf(double latitude, double longitude)
{
    const double lat = latitude * kDegrees, lon = longitude * kDegrees;
    return {float(cos(lat) * sin(lon)), float(sin(lat)), float(-cos(lat) * cos(lon)), 0.0f};
}

bool isWater(const ZImageTools::Texel& colour)
{
    return colour.b > colour.r * 1.15f && colour.b > colour.g;
}

bool EarthImage::load(const std::string& path, std::string* problem)
{
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> file;
    ZUtils::Ptr<ZImageTools::Source> source;
    ZUtils::Ptr<ZImageTools::PixelFormat> format;
    ZUtils::Ptr<ZImageTools::Image> image;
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
    return true;
}

ZImageTools::Texel EarthImage::pixel(int64_t x, int64_t y) const
{
    const int64_t w = mWidth;
    x = ((x % w) + w) % w;
    y = std::clamp<int64_t>(y, 0, int64_t(mHeight) - 1);
    return mPixels[size_t(y) * mWidth + size_t(x)];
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
        const int64_t x = int64_t(floor(column)), y = int64_t(floor(v));
        const float fu = float(column - double(x)), fv = float(v - double(y));
        return mix(mix(pixel(x, y), pixel(x + 1, y), fu), mix(pixel(x, y + 1), pixel(x + 1, y + 1), fu), fv);
    };
    // The columns a row's height spans at this latitude: one up to 60 degrees, all of
    // them at the pole.
    const double latitude = (0.5 - (v + 0.5) / double(mHeight)) * kPi;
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
