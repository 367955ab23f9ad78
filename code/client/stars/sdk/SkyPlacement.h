// Where a catalogue star goes: its place in the ecliptic frame, its colour from the
// B-V index, its brightness, and which of the star field's twelve batches holds it.
#pragma once

#include <stdint.h>

#include "zmath/Color.h"
#include "zmath/Vec4f.h"
#include "zmath/Vector.h"

namespace HV {

// The batches of each kind: one per cone around an axis, in the order +x, -x, +y, -y,
// +z, -z.
inline constexpr uint32_t kConeCount = 6;
// acos(dot(normalised (1, 1, 1), (1, 0, 0))): every direction lies in some cone.
inline constexpr float kConeHalfAngle = 0.9553166f;
// A catalogue record with a larger parallax (milliarcseconds) is drawn at its place.
inline constexpr float kNearParallax = 0.005f;

const ZMath::Vec4f& coneAxis(uint32_t cone);

// The row of the 49-colour B-V table a colour index picks (the index clamped to -0.4
// to 2.0; 2.0 gives 47, so the last row is never picked).
uint32_t bvColourRow(float bv);
// That row's colour, alpha 255.
ZMath::Color4b bvColour(float bv);
// Metres from a parallax in milliarcseconds (infinite for 0).
float parallaxDistance(float parallax);
// 10^(-0.4 m), the flux relative to magnitude 0.
float magnitudeFlux(float magnitude);

struct PlacedStar {
    ZMath::Vec3<float> position;
    ZMath::Color4b colour;
    // Flux for the infinite batches, luminance (flux x distance² x factor) otherwise.
    float brightness = 0.0f;
    bool inverse = false;
    uint32_t cone = 0;
};

// Places a catalogue record (RA and dec in degrees, plx in milliarcseconds). A record
// whose distance is not finite (a parallax of 0) is placed along its direction at the
// distance of the near limit, so that it keeps its direction and cone.
PlacedStar placeStar(float ra, float dec, float mag, float bv, float plx, float luminanceFactor);
// The first cone with the smallest angle to the direction (never more than the
// half-angle but for rounding); kConeCount for a direction that is not finite or zero.
uint32_t coneOf(const ZMath::Vec3<float>& position);

} // namespace HV
