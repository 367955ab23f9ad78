// The world's documentary: a plan that starts low over the first of three cities, as
// near as the city shots come, then flies the camera at that height to each of the
// others in turn, turning it to look down at each, with the city's name as a caption
// above it (the camera has it in the middle of the screen) while the camera stays over
// it. It is a
// documentary of the Earth shots' class, so that the Earth's object panel offers it;
// the infospace's root loads it.
//
//     std::string name;
//     if (!World::addDocumentary(database, names, cities, &name, &problem)) ...
#pragma once

#include <string>
#include <vector>

#include "world/Cities.h"

namespace World {

// The documentary's name in the database, and its title.
inline constexpr const char* kDocumentaryName = "WorldThreeCities";
inline constexpr const char* kDocumentaryTitle = "Three cities";
// The cities it visits, in order, by their names in the marker file.
inline constexpr const char* kDocumentaryCities[] = {"London", "Cairo", "Tokyo"};
// Seconds the camera takes from one city to the next, and stays over each.
inline constexpr float kDocumentaryFlight = 12.0f;
inline constexpr float kDocumentaryStay = 6.0f;
// How near the camera comes, in radii from the planet's centre.
inline constexpr float kDocumentaryNearest = 1.25f;
// Where a caption's middle shows on the 1280 x 720 screen, in the layers' space (y up
// from the foot): 300 pixels from the top, above the city in the middle and clear of
// its label under it.
inline constexpr float kCaptionX = 640.0f;
inline constexpr float kCaptionY = 420.0f;

// Adds the documentary; its name goes to `name`. False, with what failed, when the
// camera's place or one of the cities is missing or it could not be made.
bool addDocumentary(ZStore::Database* database, ZStore::Index* names, const std::vector<City>& cities,
                    std::string* name, std::string* problem);

} // namespace World
