// The Earth's colour from an equirectangular image (longitude -180° at the left edge,
// the north pole along the top row), read through the image tools and sampled at
// directions from the planet's centre: +y is north, longitude 0 faces -z (the side the
// navigator's camera sees from orbit) and longitudes grow toward +x. Water is told from
// land by its colour: blue above red and green.
//
//     World::EarthImage earth;
//     std::string problem;
//     if (!earth.load("/usr/share/xplanet/images/earth.jpg", &problem)) ...
//     ZImageTools::Texel colour = earth.colourAt(direction);
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "zimagetools/ImageTools.h"
#include "zmath/Vec4f.h"

namespace World {

// The direction from the planet's centre of a latitude and a longitude, in degrees.
ZMath::Vec4f directionOf(double latitude, double longitude);

// Whether a colour of the image shows water.
bool isWater(const ZImageTools::Texel& colour);

class EarthImage {
public:
    // Reads the image file (any format the image tools read); false, with what failed,
    // when it cannot be read.
    bool load(const std::string& path, std::string* problem);

    uint32_t width() const { return mWidth; }
    uint32_t height() const { return mHeight; }
    // The image's colour at a direction, interpolated between its four nearest pixels
    // (wrapping around in longitude); opaque. Toward the poles, where a pixel's row
    // spans ever less of a circle of latitude, the colours of as many neighbouring
    // columns as span a row's height there are averaged, so that a sample sees a patch
    // of the ground as wide as it is high, not the lines of single columns.
    ZImageTools::Texel colourAt(const ZMath::Vec4f& direction) const;
    // Where a direction falls on the image, in pixels from the first pixel's centre
    // (false for a zero direction or an empty image).
    bool positionOf(const ZMath::Vec4f& direction, double* x, double* y) const;
    // A pixel, wrapping around in longitude and clamped at the poles.
    ZImageTools::Texel pixel(int64_t x, int64_t y) const;

private:
    uint32_t mWidth = 0;
    uint32_t mHeight = 0;
    std::vector<ZImageTools::Texel> mPixels;
};

} // namespace World
