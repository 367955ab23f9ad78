// The world's attract shots: one for each of a few places (cities, and the herd's
// place), each a plan that places the camera at orbit straight over the place, looking
// down at it, flies it in toward the place, holds it there a while and flies it back
// out to orbit along the same line. The shots are of the Earth shots' class, so that
// the attract shot selector takes turns between them and the demo's approach (the
// infospace's root lists them among the attract shots, where the next-shot key steps
// through them).
//
//     std::vector<std::string> shots;
//     if (!World::addCityShots(database, names, cities, &shots, &problem)) ...
#pragma once

#include <string>
#include <vector>

#include "world/Cities.h"
#include "world/WorldHerd.h"
#include "zmath/Quat.h"
#include "zmath/Vector.h"

namespace World {

// A place shot at: its name among the places (a city's in the marker file), how near
// the shot comes, in radii from the planet's centre, and the seconds it holds there.
struct ShotPlace {
    const char* name;
    float nearest;
    float hold;
};
// The cities from afar; the herd from as low as the planet's near bumper lets a person
// come, long enough to watch it walk.
inline constexpr ShotPlace kShotPlaces[] = {{"London", 1.25f, 0.0f},
                                            {"Cairo", 1.25f, 0.0f},
                                            {"Tokyo", 1.25f, 0.0f},
                                            {"Sydney", 1.25f, 0.0f},
                                            {kHerdTitle, 1.06f, 20.0f}};

// The shot's name for a city's clickable ("CityLondon" gives "ShotCityLondon").
std::string cityShotName(const std::string& clickable);
// The camera's orientation over a place in the direction `down` is looking from: along
// -down, north up on the screen (any up for the poles).
ZMath::Quat4f lookingDownAt(const ZMath::Vec3<float>& down);

// Adds a shot over each of kShotPlaces found in `cities` (whose clickables were named
// `clickables`, in the same order); their names go to `shots`. False, with what failed,
// when the camera's place is missing or a shot could not be made.
bool addCityShots(ZStore::Database* database, ZStore::Index* names, const std::vector<City>& cities,
                  const std::vector<std::string>& clickables, std::vector<std::string>* shots, std::string* problem);

} // namespace World
