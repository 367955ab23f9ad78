// The particle source: a node that emits short-lived particles from a box at a steady
// rate, moves each along the parabola of its start velocity and a constant
// acceleration, and draws each as a camera-facing textured square whose radius,
// rotation, colour and texture cell go from their start to their end values over the
// particle's life (through interpolators, zscenerenderables/ParticleInterpolators.h).
//
//     ZUtils::Ptr<ZScene::ParticleSource> smoke(ZScene::CParticleSource::kCLSID);
//     smoke->setShader(shader);
//     smoke->setBox(ZMath::Box3f{-1, 0, -1, 1, 0, 1});
//     smoke->setVelocity(ZMath::Vec3<float>(0, 2, 0));
//     smoke->setRate(20.0f);                  // particles per second
//     smoke->setLifetime(3.0f);
//
// Time passes through update and is simulated when the source is scheduled for drawing
// and visible, so a source out of view does not simulate (and catches up at most one
// lifetime). Emission positions and the birth times within a step come from the
// process-wide pseudo-random sequence (ZUtils::CPseudoRandomGenerator): seeding it makes
// the particles reproducible.
#pragma once

#include <stdint.h>

#include "zmath/Box.h"
#include "zmath/Vec4f.h"
#include "zmath/Vector.h"
#include "zscene/Node.h"
#include "zscenerenderables/ParticleInterpolators.h"
#include "zutils/UUID.h"

namespace ZRender {
class Shader;
}

namespace ZScene {

// Attributes of the particle source (all writable); slots in brackets.
inline constexpr uint32_t kAttrVelocity = 0x3002d;     // [0]
inline constexpr uint32_t kAttrGenRate = 0x3002e;      // [0]
inline constexpr uint32_t kAttrLifetime = 0x3002f;     // [0]
inline constexpr uint32_t kAttrAcceleration = 0x30030; // [0]
inline constexpr uint32_t kAttrRotation = 0x30031;     // [0] orientation, [1] endOrientation
// The box is kAttrBox [0], the radii kAttrRadius [0] and [1], the colours kAttrColor
// [0] and [1], the texture cells kAttrIndex [0] cells x, [1] cells y, [2] start and [3]
// end cell.

// At most this many particles live in one source at a time; emission beyond it is
// dropped, so that no rate or lifetime (stored data included) can size the vertex
// storage without bound.
inline constexpr uint32_t kMostParticles = 65536;

// Every setter returns 0 (the texture cell counts excepted) and marks the source modified
// in its database; getters of references add one (null when none is set).
class ParticleSource : public Node {
public:
    Z_INTERFACE(ParticleSource, Node, "{45B8F25C-B491-11D8-808F-000102AC7283}");

    // Particles per second.
    virtual ZUtils::Result setRate(float rate) = 0;
    virtual float getRate() = 0;
    virtual ZUtils::Result setShader(ZRender::Shader* shader) = 0;
    virtual ZUtils::Result getShader(ZRender::Shader** out) = 0;
    // The emission volume in the node's own space.
    virtual ZUtils::Result setBox(const ZMath::Box3f& box) = 0;
    virtual ZUtils::Result getBox(ZMath::Box3f& out) = 0;
    // Start velocity and constant acceleration, node space, per second.
    virtual ZUtils::Result setVelocity(const ZMath::Vec3<float>& velocity) = 0;
    virtual ZUtils::Result getVelocity(ZMath::Vec3<float>& out) = 0;
    virtual ZUtils::Result setAcceleration(const ZMath::Vec3<float>& acceleration) = 0;
    virtual ZUtils::Result getAcceleration(ZMath::Vec3<float>& out) = 0;
    // Seconds a particle lives.
    virtual ZUtils::Result setLifetime(float seconds) = 0;
    virtual float getLifetime() = 0;
    // Half the square's size at birth and at the end of life.
    virtual ZUtils::Result setRadius(float radius) = 0;
    virtual float getRadius() = 0;
    virtual ZUtils::Result setEndRadius(float radius) = 0;
    virtual float getEndRadius() = 0;
    virtual ZUtils::Result setRadiusInterpolator(FloatInterpolator* interpolator) = 0;
    virtual ZUtils::Result getRadiusInterpolator(FloatInterpolator** out) = 0;
    virtual ZUtils::Result setColor(const ZMath::Vec4f& color) = 0;
    virtual ZUtils::Result getColor(ZMath::Vec4f& out) = 0;
    virtual ZUtils::Result setEndColor(const ZMath::Vec4f& color) = 0;
    virtual ZUtils::Result getEndColor(ZMath::Vec4f& out) = 0;
    virtual ZUtils::Result setColorInterpolator(Vec4fInterpolator* interpolator) = 0;
    virtual ZUtils::Result getColorInterpolator(Vec4fInterpolator** out) = 0;
    // Rotation of the square in the view plane, radians.
    virtual ZUtils::Result setOrientation(float radians) = 0;
    virtual float getOrientation() = 0;
    virtual ZUtils::Result setEndOrientation(float radians) = 0;
    virtual float getEndOrientation() = 0;
    virtual ZUtils::Result setRotationInterpolator(FloatInterpolator* interpolator) = 0;
    virtual ZUtils::Result getRotationInterpolator(FloatInterpolator** out) = 0;
    // The texture as a grid of cells; 0 raises kInvalidData ("Zero width" / "Zero
    // height") and keeps the count.
    virtual ZUtils::Result setTextureCellsX(uint32_t cells) = 0;
    virtual uint32_t getTextureCellsX() = 0;
    virtual ZUtils::Result setTextureCellsY(uint32_t cells) = 0;
    virtual uint32_t getTextureCellsY() = 0;
    // Cell indices, row-major (column = index mod cells x, row = index div cells x).
    virtual ZUtils::Result setTextureStartCell(uint32_t cell) = 0;
    virtual uint32_t getTextureStartCell() = 0;
    virtual ZUtils::Result setTextureEndCell(uint32_t cell) = 0;
    virtual uint32_t getTextureEndCell() = 0;
    virtual ZUtils::Result setCellInterpolator(UIntInterpolator* interpolator) = 0;
    virtual ZUtils::Result getCellInterpolator(UIntInterpolator** out) = 0;
};

struct CParticleSource {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{A12E4D2A-B567-11D8-808F-000102AC7283}");
};

} // namespace ZScene
