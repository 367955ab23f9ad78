// The cities in the application database: places, clickables, markers and their
// info-node descriptions.
#include <filesystem>
#include <fstream>

#include "clickable/ClickableClasses.h"
#include "demoplanet/DemoApplication.h"
#include "demoplanet/PlanetSurface.h"
#include "markup/Markups.h"
#include "misc/Shapes.h"
#include "planet/Planet.h"
#include "world/Cities.h"
#include "world/EarthImage.h"
#include "zscene/Node.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zstore/CreateStoredObject.h"
#include "zstore/Database.h"
#include "zstore/Index.h"
#include "zstore/Storable.h"

namespace World {

namespace {

// The shapes of a city, in planet radii: the region a click hits, the near bumper the
// camera keeps out of, and how far out the camera may go while it looks at the city.
constexpr float kRegionRadii = 0.005f;
constexpr float kNearBumperRadii = 0.02f;
constexpr float kFarBumperRadii = 0.5f;
// The name the navigator finds the scene's markup manager by, which fades the markers
// of the bubble around the camera in and the others out.
constexpr const char* kMarkupManagerName = "MarkupManager";
// The marker's ball: its radius per unit of camera distance, and its colours.
constexpr float kMarkerRadius = 0.006f;
constexpr ZMath::Vec3<float> kMarkerDiffuse{1.0f, 0.55f, 0.1f};
constexpr ZMath::Vec3<float> kMarkerAmbient{0.5f, 0.3f, 0.05f};

template <class T>
ZUtils::Ptr<T> named(ZStore::Index* names, const char* name)
{
    ZUtils::Ptr<T> object;
    if (ZUtils::failed(names->getObject(name, T::kIID, object.putVoid())))
        return nullptr;
    return object;
}

// What every city shares: the planet's parent transform, clickable and bubble, the
// main zone, the clickable manager, the markup manager, the sun's place that lights
// the markers, and the cities' shapes.
struct Shared {
    ZUtils::Ptr<ZScene::Node> planetPlace;
    ZUtils::Ptr<HV::Clickable> planet;
    ZUtils::Ptr<HV::Bubble> bubble;
    ZUtils::Ptr<ZScene::Zone> zone;
    ZUtils::Ptr<HV::ClickableManager> clickables;
    ZUtils::Ptr<HV::MarkupManager> markups;
    ZUtils::Ptr<ZScene::Node> sunPlace;
    ZUtils::Ptr<HV::Sphere> region, nearBumper;
    float radius = 0.0f, farBumper = 0.0f;
};

bool findShared(ZStore::Database* database, ZStore::Index* names, HV::Planet* planet, Shared& shared)
{
    ZUtils::Ptr<ZScene::Node> planetNode;
    uint32_t attribute = 0, slot = 0;
    float lowest = 0.0f, highest = 0.0f;
    if (ZUtils::failed(planetNode.query(planet)) ||
        ZUtils::failed(
            planetNode->getInput(ZScene::kAttrWorldMatrix, 0, shared.planetPlace.put(), &attribute, &slot)) ||
        !shared.planetPlace || ZUtils::failed(planet->getDisplacementRange(&lowest, &highest)))
        return false;
    shared.planet = named<HV::Clickable>(names, DemoPlanet::kDemoClickable);
    shared.bubble = named<HV::Bubble>(names, DemoPlanet::kBubbleName);
    shared.zone = named<ZScene::Zone>(names, DemoPlanet::kMainZone);
    shared.clickables = named<HV::ClickableManager>(names, DemoPlanet::kClickableManagerName);
    shared.sunPlace = named<ZScene::Node>(names, DemoPlanet::kSunPlaceName);
    shared.markups =
        ZStore::createStoredObject<HV::MarkupManager>(database, kMarkupManagerName, HV::CMarkupManager::kCLSID);
    shared.region = ZStore::createStoredObject<HV::Sphere>(database, "CityRegion", HV::kSphereClass);
    shared.nearBumper = ZStore::createStoredObject<HV::Sphere>(database, "CityNearBumper", HV::kSphereClass);
    if (!shared.planet || !shared.bubble || !shared.zone || !shared.clickables || !shared.markups || !shared.sunPlace ||
        !shared.region || !shared.nearBumper)
        return false;
    // Over the highest ground, so that no hill hides a marker.
    shared.radius = highest;
    shared.region->setSphereRadius(kRegionRadii * highest);
    shared.nearBumper->setSphereRadius(kNearBumperRadii * highest);
    shared.farBumper = kFarBumperRadii * highest;
    return true;
}

bool addCity(ZStore::Database* database, const Shared& shared, const City& city, const std::string& name)
{
    ZUtils::Ptr<ZScene::Transform> place =
        ZStore::createStoredObject<ZScene::Transform>(database, (name + "Place").c_str(), ZScene::CTransform::kCLSID);
    ZUtils::Ptr<HV::Clickable> clickable =
        ZStore::createStoredObject<HV::Clickable>(database, name.c_str(), HV::CClickable::kCLSID);
    ZUtils::Ptr<HV::Marker> marker =
        ZStore::createStoredObject<HV::Marker>(database, (name + "Marker").c_str(), HV::CMarker::kCLSID);
    ZUtils::Ptr<ZScene::Node> placeNode, markerNode;
    ZUtils::Ptr<HV::Markup> markup;
    if (!place || !clickable || !marker || ZUtils::failed(placeNode.query(place.get())) ||
        ZUtils::failed(markerNode.query(marker.get())) || ZUtils::failed(markup.query(marker.get())))
        return false;
    const ZMath::Vec4f direction = directionOf(city.latitude, city.longitude);
    place->setPosition(direction.xyz() * shared.radius);
    if (ZUtils::failed(
            placeNode->setInput(ZScene::kAttrWorldMatrix, 0, shared.planetPlace.get(), ZScene::kAttrWorldMatrix, 0)) ||
        ZUtils::failed(markerNode->setInput(ZScene::kAttrWorldMatrix, 0, placeNode.get(), ZScene::kAttrWorldMatrix, 0)))
        return false;
    marker->setRadius(kMarkerRadius);
    marker->setDiffuse(kMarkerDiffuse);
    marker->setAmbient(kMarkerAmbient);
    marker->setLightSource(shared.sunPlace.get());
    clickable->setName(city.name.c_str());
    clickable->setSecondName(describePlace(city).c_str());
    clickable->setNode(placeNode.get());
    clickable->setClickableClass(kCityClass);
    clickable->setSpaceBody(shared.planet.get());
    clickable->setRegion(shared.region.get());
    clickable->setNearBumper(shared.nearBumper.get());
    clickable->setFarBumperDistance(shared.farBumper);
    clickable->setMarker(marker.get());
    shared.zone->addNode(placeNode.get());
    shared.zone->addNode(markerNode.get());
    return ZUtils::succeeded(shared.clickables->addClickable(clickable.get())) &&
           ZUtils::succeeded(shared.bubble->addMarkup(markup.get())) &&
           ZUtils::succeeded(shared.markups->addMarkup(markup.get()));
}

// The city's info-node description: the clickable's name; its place in a comment.
bool writeDescription(const std::string& folder, const City& city, const std::string& name)
{
    std::ofstream out(std::filesystem::path(folder) / (name + ".yaml"), std::ios::trunc);
    out << "# " << city.name << ": latitude " << city.latitude << ", longitude " << city.longitude << "\n"
        << "name: " << name << "\n";
    out.close();
    return bool(out);
}

} // namespace

bool addCities(ZStore::Database* database, ZStore::Index* names, HV::Planet* planet, const std::vector<City>& cities,
               const std::string& contentFolder, std::vector<std::string>* clickableNames, std::string* problem)
{
    Shared shared;
    if (!findShared(database, names, planet, shared)) {
        *problem = "the planet's clickable, bubble, zone, clickable manager or markup manager is missing";
        return false;
    }
    std::error_code ignored;
    std::filesystem::create_directories(contentFolder, ignored);
    // The manager's and the bubble's lists are written only when they are marked
    // modified: neither marks itself when a city joins it.
    ZUtils::Ptr<ZStore::Storable> storedClickables, storedBubble;
    if (ZUtils::failed(storedClickables.query(shared.clickables.get())) ||
        ZUtils::failed(storedBubble.query(shared.bubble.get())) ||
        ZUtils::failed(storedClickables->setModified(true)) || ZUtils::failed(storedBubble->setModified(true))) {
        *problem = "the clickable manager or the bubble is not stored";
        return false;
    }
    for (const City& city : cities) {
        const std::string name = clickableNameOf(city, *clickableNames);
        if (!addCity(database, shared, city, name)) {
            *problem = "the city " + city.name + " could not be made";
            return false;
        }
        if (!writeDescription(contentFolder, city, name)) {
            *problem = "the description of " + city.name + " could not be written";
            return false;
        }
    }
    return true;
}

} // namespace World
