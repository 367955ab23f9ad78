// The Earth's colour from an equirectangular image (longitude -180° at the left edge,
// the north pole along the top row), read through the image tools and sampled at
// directions from the planet's centre: +y is north, longitude 0 faces -z (the side the
// navigator's camera sees from orbit) and longitudes grow toward +x. Water is told from
// land by its colour: blue above red and green, and darker than the polar ice, whose
// bluish white would otherwise sink lakes into the middle of Antarctica. The colour
// sampled carries the land's colour a few pixels out over the sea: the sea is drawn
// over it there, and a coast or an island where the relief rises out of the sea keeps
// its own colour up to its shore instead of the mean of land and sea (a dark rim).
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
    // The image's colour (with the land's carried out over the sea along the coasts) at
    // a direction, interpolated between its four nearest pixels
    // (wrapping around in longitude); opaque. Toward the poles, where a pixel's row
    // spans ever less of a circle of latitude, the colours of as many neighbouring
    // columns as span a row's height there are averaged, so that a sample sees a patch
    // of the ground as wide as it is high, not the lines of single columns.
    ZImageTools::Texel colourAt(const ZMath::Vec4f& direction) const;
    // Where a direction falls on the image, in pixels from the first pixel's centre
    // (false for a zero direction or an empty image).
    bool positionOf(const ZMath::Vec4f& direction, double* x, double* y) const;
    // A pixel of the image as it is, wrapping around in longitude and clamped at the
    // poles.
    ZImageTools::Texel pixel(int64_t x, int64_t y) const { return mPixels[index(x, y)]; }

    // The pixels out over the sea that take the land's colour.
    static constexpr int kCoastFill = 3;

private:
    size_t index(int64_t x, int64_t y) const;
    // mColours: the image with each water pixel within kCoastFill of land given the mean
    // colour of its neighbours already land-coloured, one ring of pixels at a time.
    void fillCoasts();

    uint32_t mWidth = 0;
    uint32_t mHeight = 0;
    std::vector<ZImageTools::Texel> mPixels;
    std::vector<ZImageTools::Texel> mColours;
};

} // namespace World
