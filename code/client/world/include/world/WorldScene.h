// The world's planet as a scene database: the demo's scene (an XML database) with the
// colour clips under the world's names (World::kColourClipFormat) and the planet's
// heights taken from the world's height clips instead of its fractal heights, its
// height maker given a clip store of the height clips' names (World::kHeightClipFormat,
// the store "HV::HeightMap"). The XML is read without network access or entity
// expansion.
//
//     std::string problem;
//     if (!World::writeWorldScene(demoScene, worldScene, &problem)) ...
#pragma once

#include <string>

namespace World {

// Writes the world's scene at `worldScene` from the demo's at `demoScene`; false, with
// what failed, when the demo's cannot be read, lacks the planet's height maker or the
// colour clips' store, or the world's cannot be written.
bool writeWorldScene(const std::string& demoScene, const std::string& worldScene, std::string* problem);

} // namespace World
