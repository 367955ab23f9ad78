// The world's planet as a scene database: the demo's scene (an XML database) with the
// colour clips under the world's names (World::kColourClipFormat) and the planet's
// heights taken from the world's height clips instead of its fractal heights, its
// height maker given a clip store of the height clips' names (World::kHeightClipFormat,
// the store "HV::HeightMap"), its height-detail noise on (an octave of gradient noise
// added at every level of the height maps, which shades the ground below the clips'
// deepest level), and the noise tables that noise and the clouds draw from kept in it
// as textures (kNoisePermutationTexture, kNoiseGradientTexture). Its colour maker
// makes the chunks below the clips' deepest level from their nearest ancestor's clip
// (the clip-unpack extrapolator, "HV::CGPUClipUnpackExtrapolatorMakerAsset"), so that
// the planet's tree splits on below the clips near the camera. The XML is read
// without network access or entity expansion.
//
//     std::string problem;
//     if (!World::writeWorldScene(demoScene, worldScene, &problem)) ...
#pragma once

#include <string>

namespace World {

// The scene's noise tables (World::writeCloudNoiseTables), each a PNG clip and a
// texture of one level drawn from it.
inline constexpr const char* kNoisePermutationClip = "NoisePermutation.png";
inline constexpr const char* kNoisePermutationTexture = "NoisePermutationTexture";
inline constexpr const char* kNoiseGradientClip = "NoiseGradients.png";
inline constexpr const char* kNoiseGradientTexture = "NoiseGradientTexture";

// Writes the world's scene at `worldScene` from the demo's at `demoScene`; false, with
// what failed, when the demo's cannot be read, lacks the planet's height maker, its
// colour maker or the colour clips' store, or the world's cannot be written.
bool writeWorldScene(const std::string& demoScene, const std::string& worldScene, std::string* problem);

} // namespace World
