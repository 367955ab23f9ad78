// The particle source's editor objects in zsscene: the handler of ZScene::ParticleSource
// with ZScene::CParticleSource, whose page edits the source's sixteen properties (rate,
// shader, emission box, velocity, acceleration, lifetime, start and end radius, colour
// and orientation, and the texture-cell grid with its first and last frame), and which
// offers the source's create tool in the host's tool bar; the interface and class
// descriptions beside it. Every write of the grid or of a frame brings the first and
// last frames down to the grid's last cell (width x height - 1) when they lie beyond
// it. The orientations are kept in radians and shown in degrees.
#pragma once

#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZStudio {

// The interface that marks the handler (answered by the handler itself).
class ParticleSourceHandler : public ZUtils::Unknown {
public:
    Z_INTERFACE(ParticleSourceHandler, ZUtils::Unknown, "{7E864827-B62B-11D9-8001-000EA6B57523}");
};

inline constexpr const char* kParticleSourceRateKey = "zstudio:scene:ParticleSourceGenerationRate";
inline constexpr const char* kParticleSourceShaderKey = "zstudio:scene:ParticleSourceShader";
inline constexpr const char* kParticleSourceBoxKey = "zstudio:scene:ParticleSourceBox";
inline constexpr const char* kParticleSourceVelocityKey = "zstudio:scene:ParticleSourceVelocity";
inline constexpr const char* kParticleSourceAccelerationKey = "zstudio:scene:ParticleSourceAcceleration";
inline constexpr const char* kParticleSourceLifetimeKey = "zstudio:scene:ParticleSourceLifetime";
inline constexpr const char* kParticleSourceRadiusKey = "zstudio:scene:ParticleSourceRadius";
inline constexpr const char* kParticleSourceEndRadiusKey = "zstudio:scene:ParticleSourceEndRadius";
inline constexpr const char* kParticleSourceColorKey = "zstudio:scene:ParticleSourceColor";
inline constexpr const char* kParticleSourceEndColorKey = "zstudio:scene:ParticleSourceEndColor";
inline constexpr const char* kParticleSourceOrientationKey = "zstudio:scene:ParticleSourceOrientation";
inline constexpr const char* kParticleSourceEndOrientationKey = "zstudio:scene:ParticleSourceEndOrientation";
inline constexpr const char* kParticleSourceCellsWidthKey = "zstudio:scene:ParticleSourceTextureCellsWidth";
inline constexpr const char* kParticleSourceCellsHeightKey = "zstudio:scene:ParticleSourceTextureCellsHeight";
inline constexpr const char* kParticleSourceFirstCellKey = "zstudio:scene:ParticleSourceTextureCell";
inline constexpr const char* kParticleSourceLastCellKey = "zstudio:scene:ParticleSourceEndTextureCell";

inline constexpr ZUtils::UUID kParticleSourceHandlerClass =
    ZUtils::UUID::literal("{7E86482D-B62B-11D9-8001-000EA6B57523}");

} // namespace ZStudio
