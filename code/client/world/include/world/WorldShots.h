// The world's attract shots: one for each of a few cities, each a plan that places the
// camera at orbit straight over the city, looking down at it, flies it in toward the
// city and back out to orbit along the same line. The shots are of the Earth shots'
// class, so that the attract shot selector takes turns between them and the demo's
// approach (the infospace's root lists them among the attract shots).
//
//     std::vector<std::string> shots;
//     if (!World::addCityShots(database, names, cities, &shots, &problem)) ...
#pragma once

#include <string>
#include <vector>

#include "world/Cities.h"
#include "zmath/Quat.h"
#include "zmath/Vector.h"

namespace World {

// The cities shot at, by their names in the marker file.
inline constexpr const char* kShotCities[] = {"London", "Cairo", "Tokyo", "Sydney"};
// How near the shots come, in radii from the planet's centre.
inline constexpr float kCityShotNearest = 1.25f;

// The shot's name for a city's clickable ("CityLondon" gives "ShotCityLondon").
std::string cityShotName(const std::string& clickable);
// The camera's orientation over a place in the direction `down` is looking from: along
// -down, north up on the screen (any up for the poles).
ZMath::Quat4f lookingDownAt(const ZMath::Vec3<float>& down);

// Adds a shot over each of kShotCities found in `cities` (whose clickables were named
// `clickables`, in the same order); their names go to `shots`. False, with what failed,
// when the camera's place is missing or a shot could not be made.
bool addCityShots(ZStore::Database* database, ZStore::Index* names, const std::vector<City>& cities,
                  const std::vector<std::string>& clickables, std::vector<std::string>* shots, std::string* problem);

} // namespace World
