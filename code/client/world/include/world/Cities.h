// The world's cities: read from a marker file of xplanet's form (a latitude and a
// longitude in degrees, then the name in double quotes, then options; "#" starts a
// comment outside the quotes) and written into the application database as clickables
// of kCityClass, each at its place over the planet with a marker that the bubble around
// the planet shows, its name the clickable's name and its latitude and longitude the
// clickable's description, and an info-node description "<clickable>.yaml" in the
// content folder, listed as a child of the infospace's root.
//
//     World::CityList list = World::readCities(markerFile);
//     if (list.cities.empty()) ...            // list.skipped lines were not cities
//     World::addCities(database, names, planet, list.cities, &problem);
#pragma once

#include <stdint.h>

#include <istream>
#include <string>
#include <vector>

namespace HV {
class Planet;
}
namespace ZStore {
class Database;
class Index;
} // namespace ZStore

namespace World {

// The clickable class of the cities.
inline constexpr uint32_t kCityClass = 0x1000900;

struct City {
    std::string name;
    double latitude = 0.0, longitude = 0.0;
};

struct CityList {
    std::vector<City> cities;
    // Lines that were neither blank, nor a comment, nor a city.
    uint32_t skipped = 0;
    // Whether the file could be read at all.
    bool read = false;
};

// The cities of a marker file, in file order. A city's name ends before its first time
// format ("Auckland %H:%M" is "Auckland"); a line without a quoted, non-empty name, with
// a latitude outside ±90° or a longitude outside ±180°, is skipped and counted.
CityList readCities(std::istream& in);
CityList readCities(const std::string& path);

// The city's description: its latitude and longitude, e.g. "51.50° N, 0.17° W".
std::string describePlace(const City& city);
// The database name of the city's clickable: "City" and the name's ASCII letters and
// digits, made unique among `taken` (which it joins).
std::string clickableNameOf(const City& city, std::vector<std::string>& taken);

// Adds the cities to the database: for each, a place over the planet's highest ground
// (a child of the planet's parent transform), its clickable with the planet's clickable
// (DemoPlanet::kDemoClickable) as space body, listed by the clickable manager, and its
// marker in the main zone, the planet's bubble and the scene's markup manager
// "MarkupManager" (made here), which fades it in while the camera is inside the bubble.
// Writes each city's info-node description into `contentFolder`; the clickables'
// names, in order, go to `clickableNames`. False, with what failed, when one could not
// be made.
bool addCities(ZStore::Database* database, ZStore::Index* names, HV::Planet* planet, const std::vector<City>& cities,
               const std::string& contentFolder, std::vector<std::string>* clickableNames, std::string* problem);

} // namespace World
