// The argument angles are rounded to single precision; each sum is formed in double
// precision (the constants are single-precision values) and rounded at the end.
#include "IndexedRotationModels.h"

#include <math.h>

#include "SkyFrame.h"

namespace HV {

namespace {

// The product is formed before the cast, so the angle reaches sin already rounded to single
// precision. Moving the cast inside would change the results slightly. The angle may be many turns
// long or negative, as the sine repeats.
double sinDeg(float degrees)
{
    return sin(static_cast<double>(degrees * kDegreesToRadians));
}

double cosDeg(float degrees)
{
    return cos(static_cast<double>(degrees * kDegreesToRadians));
}

// The one place where the double sums become single precision. The casts are required, since
// braces do not accept a narrowing from double to float.
PoleAndMeridian rounded(double alpha0, double delta0, double w)
{
    return {static_cast<float>(alpha0), static_cast<float>(delta0), static_cast<float>(w)};
}

// The days come in twice: d as a float for the arguments e1 to e13, D as a double for the steady
// turn of the meridian. Right ascension and meridian use the sines of the arguments, declination
// the cosines. At day 0, e1 is 125.045 degrees and its term, the largest, takes about 3.18 off the
// right ascension of 269.9949.
PoleAndMeridian moon(float d, double D, double T)
{
    const float e1 = 125.045f - 0.0529921f * d;
    const float e2 = 250.089f - 0.1059842f * d;
    const float e3 = 260.008f + 13.012001f * d;
    const float e4 = 176.625f + 13.340715f * d;
    const float e5 = 357.529f + 0.9856003f * d;
    const float e6 = 311.589f + 26.405708f * d;
    const float e7 = 134.963f + 13.064993f * d;
    const float e8 = 276.617f + 0.3287146f * d;
    const float e9 = 34.226f + 1.7484877f * d;
    const float e10 = 15.134f - 0.1589763f * d;
    const float e11 = 119.743f + 0.0036096f * d;
    const float e12 = 239.961f + 0.1643573f * d;
    const float e13 = 25.053f + 12.959009f * d;
    // The pole drifts per century and so uses T, while the meridian turns 13.176358 degrees per
    // day and so uses D; swapping them would be wrong by a factor of 36525.
    return rounded(269.9949f + 0.0031f * T - 3.8787f * sinDeg(e1) - 0.1204f * sinDeg(e2) + 0.07f * sinDeg(e3) -
                       0.0172f * sinDeg(e4) + 0.0072f * sinDeg(e6) - 0.0052f * sinDeg(e10) + 0.0043f * sinDeg(e13),
                   66.5392f + 0.013f * T + 1.5419f * cosDeg(e1) + 0.0239f * cosDeg(e2) - 0.0278f * cosDeg(e3) +
                       0.0068f * cosDeg(e4) - 0.0029f * cosDeg(e6) + 0.0009f * cosDeg(e7) + 0.0008f * cosDeg(e10) -
                       0.0009f * cosDeg(e13),
                   38.3213f + 13.176358f * D - 1.4e-12f * D * D + 3.561f * sinDeg(e1) + 0.1208f * sinDeg(e2) -
                       0.0642f * sinDeg(e3) + 0.0158f * sinDeg(e4) + 0.0252f * sinDeg(e5) - 0.0066f * sinDeg(e6) -
                       0.0047f * sinDeg(e7) - 0.0046f * sinDeg(e8) + 0.0028f * sinDeg(e9) + 0.0052f * sinDeg(e10) +
                       0.004f * sinDeg(e11) + 0.0019f * sinDeg(e12) - 0.0044f * sinDeg(e13));
}

// Needs both time units as floats because m2 is linear in days but quadratic in centuries.
PoleAndMeridian phobos(float d, float t, double D, double T)
{
    const float m1 = 169.51f - 0.435764f * d;
    // Enters the meridian only. The squared term is small: a quarter of a century adds 8.864 *
    // 0.0625, about 0.55 degrees.
    const float m2 = 192.93f + 1128.4097f * d + 8.864f * (t * t);
    return rounded(317.68f - 0.108f * T + 1.79f * sinDeg(m1), 52.9f - 0.061f * T - 1.08f * cosDeg(m1),
                   35.06f + 1128.8446f * D + 8.864f * (T * T) - 1.42f * sinDeg(m1) - 0.78f * sinDeg(m2));
}

// The meridian here has a cosine term beside the sine. At day 0, m3 is 53.47 degrees, so the two
// add about -2.07 and 0.11 to 79.41, giving 77.45.
PoleAndMeridian deimos(float d, double D, double T)
{
    const float m3 = 53.47f - 0.018151f * d;
    return rounded(316.65f - 0.108f * T + 2.98f * sinDeg(m3), 53.52f - 0.061f * T - 1.78f * cosDeg(m3),
                   79.41f + 285.1619f * D - 0.52f * (T * T) - 2.58f * sinDeg(m3) + 0.19f * cosDeg(m3));
}

// The arguments of the Galilean moons.
struct JovianArguments {
    // In degrees. Io reads j3 and j4, Europa j4 to j7, Ganymede j4 to j6, and Callisto j5, j6 and
    // j8.
    float j3, j4, j5, j6, j7, j8;
    // Linear in centuries and not reduced to one turn: at t = 0.25, j3 is 283.9 + 1212.675 =
    // 1496.575, which the sine takes as 56.575.
    explicit JovianArguments(float t)
        : j3(283.9f + 4850.7f * t), j4(355.8f + 1191.3f * t), j5(119.9f + 262.1f * t), j6(229.8f + 64.3f * t),
          j7(352.35f + 2382.6f * t), j8(113.35f + 6070.0f * t)
    {}
};

// The meridian angle is not wrapped: one day after the epoch it is already near 403.9 degrees, and
// it keeps growing with the date.
PoleAndMeridian io(const JovianArguments& j, double D, double T)
{
    // Each meridian term has the opposite sign to the right ascension term of the same argument
    // and is about 0.9 times its size, close to the sine of the pole's declination. The other
    // three Jovian models follow the same pattern, which helps to check a changed coefficient.
    return rounded(268.05f - 0.009f * T + 0.094f * sinDeg(j.j3) + 0.024f * sinDeg(j.j4),
                   64.5f + 0.003f * T + 0.04f * cosDeg(j.j3) + 0.011f * cosDeg(j.j4),
                   200.39f + 203.48895f * D - 0.085f * sinDeg(j.j3) - 0.022f * sinDeg(j.j4));
}

PoleAndMeridian europa(const JovianArguments& j, double D, double T)
{
    return rounded(268.08f - 0.009f * T + 1.086f * sinDeg(j.j4) + 0.06f * sinDeg(j.j5) + 0.015f * sinDeg(j.j6) +
                       0.009f * sinDeg(j.j7),
                   64.51f + 0.003f * T + 0.468f * cosDeg(j.j4) + 0.026f * cosDeg(j.j5) + 0.007f * cosDeg(j.j6) +
                       0.002f * cosDeg(j.j7),
                   36.022f + 101.374725f * D - 0.98f * sinDeg(j.j4) - 0.054f * sinDeg(j.j5) - 0.014f * sinDeg(j.j6) -
                       0.008f * sinDeg(j.j7));
}

// The j4 terms have the reverse signs of those in europa; this is in keeping with the pairing
// described in io.
PoleAndMeridian ganymede(const JovianArguments& j, double D, double T)
{
    return rounded(268.2f - 0.009f * T - 0.037f * sinDeg(j.j4) + 0.431f * sinDeg(j.j5) + 0.091f * sinDeg(j.j6),
                   64.57f + 0.003f * T - 0.016f * cosDeg(j.j4) + 0.186f * cosDeg(j.j5) + 0.039f * cosDeg(j.j6),
                   44.064f + 50.317608f * D + 0.033f * sinDeg(j.j4) - 0.389f * sinDeg(j.j5) - 0.082f * sinDeg(j.j6));
}

PoleAndMeridian callisto(const JovianArguments& j, double D, double T)
{
    return rounded(268.72f - 0.009f * T - 0.068f * sinDeg(j.j5) + 0.59f * sinDeg(j.j6) + 0.01f * sinDeg(j.j8),
                   64.83f + 0.003f * T - 0.029f * cosDeg(j.j5) + 0.254f * cosDeg(j.j6) - 0.004f * cosDeg(j.j8),
                   259.51f + 21.571072f * D + 0.061f * sinDeg(j.j5) - 0.533f * sinDeg(j.j6) - 0.009f * sinDeg(j.j8));
}

// The pole has no steady drift, only the swing with n, so T is not needed.
PoleAndMeridian neptune(float t, double D)
{
    const float n = 357.85f + 52.316f * t;
    return rounded(299.36f + 0.7f * sinDeg(n), 43.46f - 0.51f * cosDeg(n),
                   253.18f + 536.31287f * D - 0.48f * sinDeg(n));
}

// The s5 term moves the meridian alone, and strongly: at t = 0 its sine is about -0.689, which
// adds some 30.9 degrees.
PoleAndMeridian mimas(float t, double D, double T)
{
    const float s3 = 177.4f - 36505.5f * t;
    const float s5 = 316.45f + 506.2f * t;
    return rounded(40.66f - 0.036f * T + 13.56f * sinDeg(s3), 83.52f - 0.004f * T - 1.53f * cosDeg(s3),
                   337.46f + 381.99457f * D - 13.48f * sinDeg(s3) - 44.85f * sinDeg(s5));
}

// A single argument, s6, drives the pole and the meridian.
PoleAndMeridian rhea(float t, double D, double T)
{
    const float s6 = 345.2f - 1016.3f * t;
    return rounded(40.38f - 0.036f * T + 3.1f * sinDeg(s6), 83.55f - 0.004f * T - 0.35f * cosDeg(s6),
                   235.16f + 79.69005f * D - 3.08f * sinDeg(s6));
}

PoleAndMeridian tethys(float t, double D, double T)
{
    const float s4 = 300.0f - 7225.9f * t;
    // The same argument as in mimas, so a change to one belongs in both.
    const float s5 = 316.45f + 506.2f * t;
    return rounded(40.66f - 0.036f * T + 9.66f * sinDeg(s4), 83.52f - 0.004f * T - 1.09f * cosDeg(s4),
                   10.45f + 190.6979f * D - 9.6f * sinDeg(s4) + 2.23f * sinDeg(s5));
}

// At t = 0, s7 is 29.8 degrees and lifts the right ascension from 36.41 to about 37.73.
PoleAndMeridian titan(float t, double D, double T)
{
    const float s7 = 29.8f - 52.1f * t;
    return rounded(36.41f - 0.036f * T + 2.66f * sinDeg(s7), 83.94f - 0.004f * T - 0.3f * cosDeg(s7),
                   189.64f + 22.576977f * D - 2.64f * sinDeg(s7));
}

} // namespace

// `out` is written only when the index names a model, so a caller's value survives a false answer.
bool indexedRotationModel(int32_t index, float days, float centuries, PoleAndMeridian& out)
{
    // Widening makes the later products double; it does not bring back digits the float arguments
    // have already lost.
    const double D = days;
    const double T = centuries;
    // The numbers are the interface to callers, so a new model goes at the end. Note that 9 is
    // Rhea and 10 is Tethys.
    switch (index) {
    case 0:
        out = moon(days, D, T);
        return true;
    case 1:
        out = phobos(days, centuries, D, T);
        return true;
    case 2:
        out = deimos(days, D, T);
        return true;
    case 3:
        // The arguments depend only on the date and are built afresh on each call, so no state is
        // kept between calls.
        out = io(JovianArguments(centuries), D, T);
        return true;
    case 4:
        out = europa(JovianArguments(centuries), D, T);
        return true;
    case 5:
        out = ganymede(JovianArguments(centuries), D, T);
        return true;
    case 6:
        out = callisto(JovianArguments(centuries), D, T);
        return true;
    case 7:
        out = neptune(centuries, D);
        return true;
    case 8:
        out = mimas(centuries, D, T);
        return true;
    case 9:
        out = rhea(centuries, D, T);
        return true;
    case 10:
        out = tethys(centuries, D, T);
        return true;
    case 11:
        out = titan(centuries, D, T);
        return true;
    default:
        return false;
    }
}

} // namespace HV
