/*
 * Computes repeatable noise from a hash of the integer cell around a point and a seed. The point
 * is first moved by a table direction picked by the seed. Without interpolation the cell's hashed
 * value is the answer; otherwise eight corner values, or eight gradient dot products, are blended
 * along x, then y, then z. The gradient table is the one shared state, built once and then only
 * read.
 */
#include "CoherentNoiseGeneratorImpl.h"

#include <cmath>

namespace HV {

namespace {

// The seed of the gradient table's own generator.
constexpr uint32_t kGradientSeed = 1;

// A 15-bit linear congruential sequence (values 0 to 32767).
class GradientRandom {
public:
    explicit GradientRandom(uint32_t seed) : mState(seed) {}

    // Uniform in [-1, 1].
    float next()
    {
        // Unsigned overflow wraps, which gives the sequence its modulus of 2^32. The draw uses
        // bits 16 to 30 because the low bits of such a sequence repeat quickly: seed 1 gives 16838
        // first, so about 0.028.
        mState = mState * 1103515245u + 12345u;
        float u = float(double((mState >> 16) & 0x7FFFu) / 32767.0);
        return float(-1.0 + double(u) * 2.0);
    }

private:
    uint32_t mState;
};

CoherentNoiseGeneratorImpl::GradientTable makeGradients()
{
    CoherentNoiseGeneratorImpl::GradientTable table;
    GradientRandom random(kGradientSeed);
    for (ZMath::Vec4f& entry : table) {
        // Separate statements fix the order of the draws. No draw can be exactly zero, since 32767
        // is odd, so the length below is never zero.
        float z = random.next();
        float y = random.next();
        float x = random.next();
        // An exact inverse square root keeps the table the same on every processor.
        float inverse = 1.0f / std::sqrt(x * x + y * y + z * z);
        entry = ZMath::Vec4f(x * inverse, y * inverse, z * inverse, 0.0f);
    }
    return table;
}

uint32_t cornerBase(uint32_t x, uint32_t y, uint32_t z, uint32_t seed)
{
    return x * 2083u + y * 6299u + z * 550861u + seed * 75079u;
}

const ZMath::Vec4f& cornerGradient(const CoherentNoiseGeneratorImpl::GradientTable& table, int32_t x, int32_t y,
                                   int32_t z, uint32_t seed)
{
    uint32_t b = cornerBase(uint32_t(x), uint32_t(y), uint32_t(z), seed);
    // Folding in the higher bits lets more than the low byte of each coordinate and of the seed
    // count: cell (1, 0, 0) with seed 0 has base 2083 and picks entry 43.
    return table[(b ^ (b >> 8)) & 0xFFu];
}

float lerp(float w, float a, float b)
{
    return a + (b - a) * w;
}

} // namespace

const CoherentNoiseGeneratorImpl::GradientTable& CoherentNoiseGeneratorImpl::gradients()
{
    static const GradientTable table = makeGradients();
    return table;
}

float CoherentNoiseGeneratorImpl::latticeValue(int32_t x, int32_t y, int32_t z, uint32_t seed)
{
    uint32_t h = cornerBase(uint32_t(x), uint32_t(y), uint32_t(z), seed) & 0x7FFFFFFu;
    h ^= h >> 13;
    uint32_t v = (h * (h * h * 67187u + 15485863u) + 66787541u) & 0x7FFFFFFu;
    // Cell (0, 0, 0) with seed 0 ends with v = 66787541, about 0.498.
    return float(double(v) / 134217728.0);
}

CoherentNoiseGeneratorImpl::CoherentNoiseGeneratorImpl()
{
    gradients();
}

float CoherentNoiseGeneratorImpl::evaluate(const ZMath::Vec4f& point, uint32_t flags, uint32_t seed)
{
    // The table is fetched once: the planet's and the world's generators evaluate the
    // noise for every texel they make, and each fetch checks that it has been made.
    const GradientTable& table = gradients();
    const ZMath::Vec4f& shift = table[seed & 0xFFu];
    const float m[3] = {point.x + shift.x, point.y + shift.y, point.z + shift.z};
    // Floor, unlike truncation, keeps the cells equally wide across zero: -0.25 lies in cell -1
    // with fraction 0.75.
    const int32_t cell[3] = {int32_t(std::floor(m[0])), int32_t(std::floor(m[1])), int32_t(std::floor(m[2]))};
    if (!(flags & kNoiseInterpolate))
        return latticeValue(cell[0], cell[1], cell[2], seed);

    float t[3];
    for (int axis = 0; axis < 3; ++axis) {
        t[axis] = m[axis] - float(cell[axis]);
        // Smoothing bends only the blend weights (0.25 becomes 0.15625); the gradient offsets
        // below still come from the unsmoothed point.
        if (flags & kNoiseSmooth)
            t[axis] = t[axis] * t[axis] * (3.0f - 2.0f * t[axis]);
    }
    bool gradient = (flags & kNoiseGradient) != 0;
    auto corner = [&](int32_t i, int32_t j, int32_t k) {
        int32_t x = int32_t(uint32_t(cell[0]) + uint32_t(i));
        int32_t y = int32_t(uint32_t(cell[1]) + uint32_t(j));
        int32_t z = int32_t(uint32_t(cell[2]) + uint32_t(k));
        if (!gradient)
            return latticeValue(x, y, z, seed);
        const ZMath::Vec4f& g = cornerGradient(table, x, y, z, seed);
        float dx = m[0] - (float(cell[0]) + float(i));
        float dy = m[1] - (float(cell[1]) + float(j));
        float dz = m[2] - (float(cell[2]) + float(k));
        return dx * g.x + dy * g.y + dz * g.z;
    };
    float a0 = lerp(t[0], corner(0, 0, 0), corner(1, 0, 0));
    float a1 = lerp(t[0], corner(0, 1, 0), corner(1, 1, 0));
    float b0 = lerp(t[1], a0, a1);
    float a2 = lerp(t[0], corner(0, 0, 1), corner(1, 0, 1));
    float a3 = lerp(t[0], corner(0, 1, 1), corner(1, 1, 1));
    float b1 = lerp(t[1], a2, a3);
    float n = lerp(t[2], b0, b1);
    // Gradient noise is zero at the lattice points, so it is centred on 0.5; the result is not
    // clamped.
    return gradient ? n * 0.714f + 0.5f : n;
}

} // namespace HV
