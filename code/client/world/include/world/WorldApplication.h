// The world as the main program's application database ("data/world.z2" of the
// installation root, opened with --database=world): the demo planet's application
// database (its start-up object, navigator, zone, camera, attract show and the planet
// copied from the scene database) over the world's colour clips, which the chunk
// server serves, with the sea lowered to the bottom of the fractal heights so that the
// image's own seas and coasts show instead of a sea halfway up random relief; and the
// the sky: the star catalogue's stars in the star field "StarField" of the main zone;
// and the infospace's root description in the content folder.
//
//     std::string problem;
//     if (!World::writeApplicationDatabase(path, sceneDatabase, starCatalogue, contentFolder, &problem)) ...
#pragma once

#include <string>

namespace World {

// The sea's level over the planet's height range (0 its bottom, 1 its top).
inline constexpr float kSeaLevel = 0.0f;

// Writes the database at the path (replacing what is there), its stars read from the
// star catalogue (the Bright Star Catalogue's form), and the infospace into the content
// folder; false, with what failed, when either could not be written.
bool writeApplicationDatabase(const std::string& path, const std::string& sceneDatabase, const std::string& stars,
                              const std::string& contentFolder, std::string* problem);

} // namespace World
