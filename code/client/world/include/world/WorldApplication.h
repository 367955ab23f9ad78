// The world as the main program's application database ("data/world.z2" of the
// installation root, opened with --database=world): the demo planet's application
// database (its start-up object, navigator, zone, camera, attract show and the planet
// copied from the world's scene, World::writeWorldScene) over the world's colour and
// height clips, which the chunk server serves, with the sea at World::kSeaLevel, where
// the heights put the image's coasts; the sky: the star catalogue's stars in the star
// field "StarField" of the main zone, and the sun's place kept over the sub-solar point
// of the date service's date by the sub-solar orbit kSunOrbitName; the cities of a
// marker file as clickables with markers (world/Cities.h) and attract shots over a few
// of them (world/WorldShots.h); the planet's clickable named kEarthName and its approach
// shot titled kApproachTitle; its cloud layer kCloudsName over the world's cloud clips;
// its herd of dinosaurs (world/WorldHerd.h); and the infospace's root description in
// the content folder, with the cities' info nodes as its children.
//
//     std::string problem;
//     if (!World::writeApplicationDatabase(path, sceneDatabase, starCatalogue, markers, contentFolder, &problem)) ...
#pragma once

#include <string>

namespace World {

inline constexpr const char* kSunOrbitName = "WorldSunOrbit";
// The name the planet's clickable shows.
inline constexpr const char* kEarthName = "Earth";
inline constexpr const char* kApproachTitle = "Approaching the Earth";
// The planet's cloud layer: its name, its height over the highest ground and its
// thickness in the planet's units (the layer fades out closer to the camera than a few
// thicknesses), and its drift about the pole in radians a second (a turn in about two
// and a half days, a jet stream's pace).
inline constexpr const char* kCloudsName = "WorldClouds";
inline constexpr float kCloudHeight = 1.0f;
inline constexpr float kCloudDepth = 2.0f;
inline constexpr float kCloudSpeed = 3.0e-5f;

// Writes the database at the path (replacing what is there), its planet from the
// demo's scene database `sceneDatabase`, its stars read from the star catalogue `stars`
// (the Bright Star Catalogue's form), its cities from the marker file `markers`, and
// the infospace into the content folder; false, with what failed, when either could
// not be written or the marker file holds no city.
bool writeApplicationDatabase(const std::string& path, const std::string& sceneDatabase, const std::string& stars,
                              const std::string& markers, const std::string& contentFolder, std::string* problem);

} // namespace World
