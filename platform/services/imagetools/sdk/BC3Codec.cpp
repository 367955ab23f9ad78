/*
 * Packs sixteen 8-bit RGBA texels into one block and expands it again, treating alpha and colour
 * independently. Encoding picks two endpoints for each part, builds the palette they span and
 * stores the index of the nearest entry for each texel; decoding rebuilds the palettes from the
 * stored endpoints and looks the indices up. Both directions share alphaPalette and colourPalette,
 * so a change to their rounding or entry order alters what existing blocks decode to as well as
 * what new ones hold. The functions keep no state and work on the caller's buffers of 64 and 16
 * bytes.
 */
#include "BC3Codec.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ZImageTools {

namespace {

using Colour = std::array<int, 3>;

// The eight alpha values of the endpoints: six between them when the first is larger,
// else four between them, then 0 and 255.
std::array<int, 8> alphaPalette(int a0, int a1)
{
    // Entries 0 and 1 are the endpoints themselves, and the steps between them start at entry 2,
    // nearest a0. For 255 and 0, entry 2 is 6 * 255 / 7 = 218 and entry 7 is 255 / 7 = 36. Equal
    // endpoints fall into the second branch.
    std::array<int, 8> palette{a0, a1};
    if (a0 > a1) {
        for (int i = 1; i < 7; ++i)
            palette[i + 1] = ((7 - i) * a0 + i * a1) / 7;
    } else {
        for (int i = 1; i < 5; ++i)
            palette[i + 1] = ((5 - i) * a0 + i * a1) / 5;
        palette[6] = 0;
        palette[7] = 255;
    }
    return palette;
}

Colour expand565(uint16_t c)
{
    // The top bits are repeated in the freed low bits so that the full range is reached: 31
    // becomes 248 | 7 = 255, where a plain shift would stop at 248.
    const int r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
    return {(r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2)};
}

uint16_t pack565(const Colour& c)
{
    // Rounds to the nearest step: 128 in 5 bits is (128 * 31 + 127) / 255 = 16. The clamp is
    // needed because an endpoint on the fitted axis can lie outside 0 to 255, and an unclamped
    // value would spill into the neighbouring channel's bits.
    auto q = [](int v, int bits) { return (std::clamp(v, 0, 255) * ((1 << bits) - 1) + 127) / 255; };
    return uint16_t(q(c[0], 5) << 11 | q(c[1], 6) << 5 | q(c[2], 5));
}

// The four colours of a block's endpoints (the block always has four).
std::array<Colour, 4> colourPalette(uint16_t c0, uint16_t c1)
{
    const Colour a = expand565(c0), b = expand565(c1);
    std::array<Colour, 4> palette{a, b};
    for (int k = 0; k < 3; ++k) {
        // Entry 2 lies nearer the first endpoint and entry 3 nearer the second: 255 and 0 give 170
        // and 85.
        palette[2][k] = (2 * a[k] + b[k]) / 3;
        palette[3][k] = (a[k] + 2 * b[k]) / 3;
    }
    return palette;
}

// The squared distance is enough for comparing, so no root is taken; its maximum, 3 * 255 * 255 =
// 195075, fits an int.
int distance(const Colour& a, const Colour& b)
{
    int sum = 0;
    for (int k = 0; k < 3; ++k)
        sum += (a[k] - b[k]) * (a[k] - b[k]);
    return sum;
}

void encodeAlpha(const uint8_t* rgba, uint8_t* block)
{
    int low = 255, high = 0;
    for (uint32_t i = 0; i < kBlockTexels; ++i) {
        low = std::min<int>(low, rgba[4 * i + 3]);
        high = std::max<int>(high, rgba[4 * i + 3]);
    }
    // Storing the larger value first selects the palette with six steps between the endpoints.
    // When all alphas are equal the other palette applies, but entry 0 already matches exactly and
    // the strict comparison below keeps index 0.
    block[0] = uint8_t(high);
    block[1] = uint8_t(low);
    const std::array<int, 8> palette = alphaPalette(high, low);
    uint64_t bits = 0;
    for (uint32_t i = 0; i < kBlockTexels; ++i) {
        const int alpha = rgba[4 * i + 3];
        uint64_t best = 0;
        for (uint64_t j = 1; j < 8; ++j)
            if (std::abs(palette[j] - alpha) < std::abs(palette[best] - alpha))
                best = j;
        // Sixteen 3-bit indices fill 48 bits, with texel 15 in bits 45 to 47, so both the index
        // and the sum must be 64 bits wide before the shift.
        bits |= best << (3 * i);
    }
    for (int byte = 0; byte < 6; ++byte)
        block[2 + byte] = uint8_t(bits >> (8 * byte));
}

// The endpoints: the ends of the texels' spread along their principal axis through
// their mean (the axis of largest spread, found by power iteration on the covariance).
std::array<Colour, 2> colourEndpoints(const uint8_t* rgba)
{
    double mean[3] = {};
    for (uint32_t i = 0; i < kBlockTexels; ++i)
        for (int k = 0; k < 3; ++k)
            mean[k] += rgba[4 * i + k] / double(kBlockTexels);
    double cov[3][3] = {};
    for (uint32_t i = 0; i < kBlockTexels; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                cov[j][k] += (rgba[4 * i + j] - mean[j]) * (rgba[4 * i + k] - mean[k]);
    // Starting from the channel of largest spread keeps a spread along an axis that
    // (1, 1, 1) is at right angles to (red against green) from vanishing.
    const int widest = cov[0][0] >= cov[1][1] && cov[0][0] >= cov[2][2] ? 0 : cov[1][1] >= cov[2][2] ? 1 : 2;
    double axis[3] = {};
    axis[widest] = 1;
    // Each step multiplies the axis by the covariance and normalises it, which turns it towards
    // the direction of largest spread. The covariance is left as a sum, since its scale drops out
    // in the normalising.
    for (int step = 0; step < 8; ++step) {
        double next[3] = {};
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                next[j] += cov[j][k] * axis[k];
        const double length = std::sqrt(next[0] * next[0] + next[1] * next[1] + next[2] * next[2]);
        // A block of a single colour has no covariance at all. Stopping here avoids a division by
        // zero and keeps the unit axis; every projection is then 0 and both endpoints are the
        // mean.
        if (length < 1e-9)
            break;
        for (int k = 0; k < 3; ++k)
            axis[k] = next[k] / length;
    }
    double low = 1e30, high = -1e30;
    for (uint32_t i = 0; i < kBlockTexels; ++i) {
        double t = 0;
        for (int k = 0; k < 3; ++k)
            t += (rgba[4 * i + k] - mean[k]) * axis[k];
        low = std::min(low, t);
        high = std::max(high, t);
    }
    auto along = [&](double t) {
        Colour c;
        for (int k = 0; k < 3; ++k)
            c[k] = int(std::lround(mean[k] + t * axis[k]));
        return c;
    };
    return {along(high), along(low)};
}

void encodeColour(const uint8_t* rgba, uint8_t* block)
{
    const std::array<Colour, 2> ends = colourEndpoints(rgba);
    uint16_t c0 = pack565(ends[0]), c1 = pack565(ends[1]);
    // The first endpoint is the larger word, as a four-colour block expects.
    if (c0 < c1)
        std::swap(c0, c1);
    // The palette comes from the packed words, after the swap, so indices are matched against the
    // very colours the decoder will rebuild, in the same order.
    const std::array<Colour, 4> palette = colourPalette(c0, c1);
    uint32_t bits = 0;
    // Equal words make all four palette entries the same colour, so the indices can stay 0.
    if (c0 != c1) {
        for (uint32_t i = 0; i < kBlockTexels; ++i) {
            const Colour texel{rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2]};
            uint32_t best = 0;
            for (uint32_t j = 1; j < 4; ++j)
                if (distance(palette[j], texel) < distance(palette[best], texel))
                    best = j;
            bits |= best << (2 * i);
        }
    }
    // Only bytes 8 to 15 are written here and only bytes 0 to 7 by encodeAlpha, so neither call
    // disturbs the other's half.
    block[8] = uint8_t(c0), block[9] = uint8_t(c0 >> 8);
    block[10] = uint8_t(c1), block[11] = uint8_t(c1 >> 8);
    for (int byte = 0; byte < 4; ++byte)
        block[12 + byte] = uint8_t(bits >> (8 * byte));
}

} // namespace

void encodeBC3Block(const uint8_t* rgba, uint8_t* block)
{
    encodeAlpha(rgba, block);
    encodeColour(rgba, block);
}

void decodeBC3Block(const uint8_t* block, uint8_t* rgba)
{
    const std::array<int, 8> alphas = alphaPalette(block[0], block[1]);
    uint64_t alphaBits = 0;
    for (int byte = 0; byte < 6; ++byte)
        alphaBits |= uint64_t(block[2 + byte]) << (8 * byte);
    // The words are used in their stored order without comparing them, so a block whose first word
    // is the smaller one is still read with four colours.
    const std::array<Colour, 4> colours =
        colourPalette(uint16_t(block[8] | block[9] << 8), uint16_t(block[10] | block[11] << 8));
    const uint32_t colourBits =
        uint32_t(block[12]) | uint32_t(block[13]) << 8 | uint32_t(block[14]) << 16 | uint32_t(block[15]) << 24;
    for (uint32_t i = 0; i < kBlockTexels; ++i) {
        const Colour& colour = colours[(colourBits >> (2 * i)) & 3];
        for (int k = 0; k < 3; ++k)
            rgba[4 * i + k] = uint8_t(colour[k]);
        rgba[4 * i + 3] = uint8_t(alphas[(alphaBits >> (3 * i)) & 7]);
    }
}

} // namespace ZImageTools
