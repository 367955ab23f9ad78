#include "world/WorldApplication.h"

#include <stdio.h>

#include <filesystem>
#include <vector>

#include "clickable/ClickableClasses.h"
#include "clouds/CloudRenderer.h"
#include "demoplanet/DemoApplication.h"
#include "demoplanet/PlanetSurface.h"
#include "navigator/AttractShots.h"
#include "orbit/Orbiter.h"
#include "planet/Planet.h"
#include "planet/Star.h"
#include "stars/StarField.h"
#include "world/BrightStars.h"
#include "world/Cities.h"
#include "world/WorldClouds.h"
#include "world/WorldDocumentary.h"
#include "world/WorldHeights.h"
#include "world/WorldHerd.h"
#include "world/WorldScene.h"
#include "world/WorldShots.h"
#include "zrender/ProfileShaderClass.h"
#include "zrender/Texture.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zutils/Result.h"
#include "zutils/Symbol.h"

namespace World {

namespace {

// The sky: the star catalogue read into "StarFieldCatalogue" and drawn by the star
// field "StarField" (the name the settings menu finds it by) in the main zone.
bool addStars(ZStore::Database* database, ZStore::Index* names, const std::string& stars, std::string* problem)
{
    ZUtils::Ptr<HV::StarFieldData> catalogue;
    ZUtils::Ptr<HV::StarField> field;
    ZUtils::Ptr<ZScene::Zone> zone;
    ZUtils::Ptr<ZScene::Node> node;
    if (ZUtils::failed(database->createObject(0, "StarFieldCatalogue", HV::CStarFieldData::kCLSID,
                                              HV::StarFieldData::kIID, catalogue.putVoid())) ||
        ZUtils::failed(
            database->createObject(0, "StarField", HV::CStarField::kCLSID, HV::StarField::kIID, field.putVoid())) ||
        ZUtils::failed(names->getObject(DemoPlanet::kMainZone, ZScene::Zone::kIID, zone.putVoid())) || !zone ||
        ZUtils::failed(node.query(field.get()))) {
        *problem = "the star field could not be made";
        return false;
    }
    if (!readBrightStars(stars, catalogue.get(), problem))
        return false;
    // The catalogue's stars all lie at infinity: the field raises a failure for each
    // of its near cones, which stay empty, as it should.
    ZUtils::ErrorSuppression emptyCones(ZUtils::kFailure);
    if (ZUtils::failed(field->setStarFieldData(catalogue.get()))) {
        *problem = "the star field does not take the catalogue";
        return false;
    }
    zone->addNode(node.get());
    return true;
}

// The Sun's place follows the date: the sub-solar orbit kSunOrbitName, which the
// navigator hands the orbiter, keeps the sun's place over the point where the Sun
// stands overhead, as far from the planet as the scene put it; the planet's sun is
// linked to that place, from where it lights the planet.
bool addSunOrbit(ZStore::Database* database, ZStore::Index* names, HV::Planet* planet, std::string* problem)
{
    ZUtils::Ptr<ZScene::Transform> place;
    ZUtils::Ptr<ZScene::Node> placeNode;
    ZUtils::Ptr<HV::Star> sun;
    ZUtils::Ptr<HV::SubSolarOrbit> orbit;
    ZMath::Vec3<float> position;
    if (ZUtils::failed(names->getObject(DemoPlanet::kSunPlaceName, ZScene::Transform::kIID, place.putVoid())) ||
        !place || ZUtils::failed(placeNode.query(place.get())) || ZUtils::failed(planet->getSun(sun.put())) || !sun ||
        ZUtils::failed(sun->setInput(ZScene::kAttrWorldMatrix, 0, placeNode.get(), ZScene::kAttrWorldMatrix, 0)) ||
        ZUtils::failed(place->getPosition(position)) ||
        ZUtils::failed(database->createObject(0, kSunOrbitName, HV::CSubSolarOrbit::kCLSID, HV::SubSolarOrbit::kIID,
                                              orbit.putVoid())) ||
        !orbit) {
        *problem = "the sun's orbit could not be made";
        return false;
    }
    orbit->setDistance(position.length());
    orbit->setTransform(place.get());
    return true;
}

// The marker file's cities and the herd's place, added to the database with shots over
// a few of them and the documentary between three cities; false when the file holds
// no city.
bool addCityMarkers(ZStore::Database* database, ZStore::Index* names, HV::Planet* planet, const std::string& markers,
                    const std::string& contentFolder, std::vector<std::string>* cities, std::vector<std::string>* shots,
                    std::vector<std::string>* documentaries, std::string* problem)
{
    CityList list = readCities(markers);
    if (list.cities.empty()) {
        *problem = "no city in " + markers;
        return false;
    }
    if (list.skipped)
        fprintf(stderr, "%s: %u lines that are no city skipped\n", markers.c_str(), unsigned(list.skipped));
    list.cities.push_back(herdPlace());
    std::string documentary;
    if (!addCities(database, names, planet, list.cities, contentFolder, cities, problem) ||
        !addCityShots(database, names, list.cities, *cities, shots, problem) ||
        !addDocumentary(database, names, list.cities, &documentary, problem))
        return false;
    documentaries->push_back(documentary);
    return true;
}

// The clouds: the planet's cloud layer (kCloudsName), drawn with the profile's
// "cloud-layer" class from the chunks' cloud maps, which the planet's makers make
// from the cloud clips, kCloudHeight over the highest ground and kCloudDepth thick,
// drifting kCloudSpeed radians a second about the pole; its noise tables the scene's
// (kNoisePermutationTexture, kNoiseGradientTexture), which the ground's detail noise
// draws from too.
bool addClouds(ZStore::Database* database, ZStore::Index* names, HV::Planet* planet, std::string* problem)
{
    ZUtils::Ptr<ZRender::Texture> permutation, gradients;
    names->getObject(kNoisePermutationTexture, ZRender::Texture::kIID, permutation.putVoid());
    names->getObject(kNoiseGradientTexture, ZRender::Texture::kIID, gradients.putVoid());
    ZUtils::Ptr<ZRender::ProfileShaderClass> shader;
    ZUtils::Ptr<HV::CloudRenderer> clouds;
    ZUtils::CSymbolManager symbols;
    if (!permutation || !gradients || !symbols ||
        ZUtils::failed(database->createObject(0, "CloudsShader", ZRender::CProfileShaderClass::kCLSID,
                                              ZRender::ProfileShaderClass::kIID, shader.putVoid())) ||
        !shader || ZUtils::failed(shader->setClassName(symbols->intern("cloud-layer"))) ||
        ZUtils::failed(database->createObject(0, kCloudsName, HV::kCloudRendererClass, HV::CloudRenderer::kIID,
                                              clouds.putVoid())) ||
        !clouds || ZUtils::failed(clouds->setSource(shader.get())) ||
        ZUtils::failed(clouds->setNoiseTextures(permutation.get(), gradients.get())) ||
        ZUtils::failed(clouds->setHeight(kCloudHeight)) || ZUtils::failed(clouds->setDepth(kCloudDepth)) ||
        ZUtils::failed(clouds->setNoiseSpeed(kCloudSpeed)) ||
        ZUtils::failed(clouds->setColour(1.0f, 1.0f, 1.0f, 0.9f)) ||
        ZUtils::failed(planet->addGlobalRenderer(clouds.get()))) {
        *problem = "the clouds could not be made";
        return false;
    }
    return true;
}

// The planet's clickable, which the object panel names, is the Earth, and the attract
// show's approach flies toward it.
bool nameTheEarth(ZStore::Index* names, std::string* problem)
{
    ZUtils::Ptr<HV::Clickable> earth;
    ZUtils::Ptr<HV::AttractShot> approach;
    if (ZUtils::failed(names->getObject(DemoPlanet::kDemoClickable, HV::Clickable::kIID, earth.putVoid())) || !earth ||
        ZUtils::failed(names->getObject(DemoPlanet::kDemoShot, HV::AttractShot::kIID, approach.putVoid())) ||
        !approach) {
        *problem = "the planet's clickable or its approach shot is missing";
        return false;
    }
    earth->setName(kEarthName);
    approach->setTitle(kApproachTitle);
    return true;
}

// Opens the written database, sets its planet's sea level and adds the sky, the cities
// (their clickables' names to `cities`) and the shots over them (to `shots`).
bool finish(const std::string& path, const std::string& stars, const std::string& markers,
            const std::string& contentFolder, std::vector<std::string>* cities, std::vector<std::string>* shots,
            std::vector<std::string>* documentaries, std::string* problem)
{
    ZStore::CDatabaseManager databases;
    ZUtils::Ptr<ZStore::Database> database = ZStore::CDatabase(("file://" + path).c_str(), ZStore::ReadWrite);
    ZUtils::Ptr<ZStore::Index> names;
    ZUtils::Ptr<HV::Planet> planet;
    bool finished = false;
    if (!databases || !database || ZUtils::failed(database->getNameIndex(names.put())) || !names ||
        ZUtils::failed(names->getObject(DemoPlanet::kPlanetName, HV::Planet::kIID, planet.putVoid())) || !planet ||
        ZUtils::failed(planet->setBaseRadius(kSeaLevel)))
        *problem = "the sea of the planet in " + path + " could not be lowered";
    else if (addStars(database.get(), names.get(), stars, problem) &&
             addSunOrbit(database.get(), names.get(), planet.get(), problem) &&
             addClouds(database.get(), names.get(), planet.get(), problem) &&
             addCityMarkers(database.get(), names.get(), planet.get(), markers, contentFolder, cities, shots,
                            documentaries, problem) &&
             nameTheEarth(names.get(), problem) && addHerd(database.get(), names.get(), planet.get(), problem) &&
             !(finished = ZUtils::succeeded(database->flush())))
        *problem = "the database " + path + " could not be written";
    if (databases && database)
        databases->disconnect(database.get());
    return finished;
}

} // namespace

bool writeApplicationDatabase(const std::string& path, const std::string& sceneDatabase, const std::string& stars,
                              const std::string& markers, const std::string& contentFolder, std::string* problem)
{
    // The world's scene is a step on the way, beside the database.
    const std::string worldScene = path + ".scene.zml2";
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    std::vector<std::string> cities, shots, documentaries;
    const bool written = writeWorldScene(sceneDatabase, worldScene, problem) &&
                         DemoPlanet::writeApplicationDatabase(path, worldScene, problem) &&
                         finish(path, stars, markers, contentFolder, &cities, &shots, &documentaries, problem) &&
                         DemoPlanet::writeInfospace(contentFolder, problem, cities, shots, documentaries);
    std::filesystem::remove(worldScene, error);
    return written;
}

} // namespace World
