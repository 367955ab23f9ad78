// The world's dinosaurs: a herd of gastonias (HV::CDinosaur) on the grassland just
// south-west of Nairobi (kHerdLatitude, kHerdLongitude). The gastonia's body and its
// walk (dinosaurbody/DinosaurBody.h) are written into the database; the herd's place
// kHerdPlaceName stands at the planet's sea level there (a child of the planet's parent
// transform), its y axis the local up and its z axis north, scaled by kHerdScale so
// that a gastonia (some 200 of the herd's units) is over two planet units long and
// can be seen from where the camera reaches (the planet's near bumper lies 50 units
// over the sea, a city's 20 units around it); the dinosaurs are nodes of the main zone,
// placed by it a few body lengths apart, and stand on the ground of the zone's planet.
//
// Each dinosaur keeps to a home of kHerdHomeRadius around the herd's place (the home
// radius bound to a stored attribute), so that the herd stays where its shot looks
// down from; the creatures' built-in pen would let it wander some 700 planet units.
//
// The world lists the herd's place among its places (herdPlace): beside the cities it
// has a clickable and a marker with the label kHerdTitle, and an attract shot.
//
//     std::string problem;
//     if (!World::addHerd(database, names, planet, &problem)) ...
#pragma once

#include <stdint.h>

#include <string>

#include "world/Cities.h"

namespace World {

inline constexpr double kHerdLatitude = -1.4;
inline constexpr double kHerdLongitude = 36.6;
inline constexpr const char* kHerdPlaceName = "HerdPlace";
// The name the herd's place goes by among the world's places.
inline constexpr const char* kHerdTitle = "Gastonias";
// The herd's dinosaurs are named "Gastonia1" to "Gastonia<kHerdSize>".
inline constexpr uint32_t kHerdSize = 5;
// Planet units to a unit of the herd's place.
inline constexpr float kHerdScale = 0.012f;
// The radius of the herd's home, in units of the herd's place: some 14 planet units,
// room for the five at the distance they keep from one another.
inline constexpr float kHerdHomeRadius = 1200.0f;

// The herd's place among the world's places: kHerdTitle at its latitude and longitude.
inline City herdPlace()
{
    return {kHerdTitle, kHerdLatitude, kHerdLongitude};
}

// Adds the body, the herd's place and its dinosaurs to the database; false, with what
// failed, when one could not be made.
bool addHerd(ZStore::Database* database, ZStore::Index* names, HV::Planet* planet, std::string* problem);

} // namespace World
