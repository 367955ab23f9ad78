// The herd in the application database: the body, the herd's place and its dinosaurs.
#include "world/WorldHerd.h"

#include "demoplanet/DemoApplication.h"
#include "dinosaurbody/DinosaurBody.h"
#include "dinosaurs/Dinosaurs.h"
#include "planet/Planet.h"
#include "world/EarthImage.h"
#include "zscene/Node.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zshell/Attribute.h"
#include "zstore/Database.h"
#include "zstore/Index.h"

namespace World {

namespace {

using Vec3f = ZMath::Vec3<float>;

// The body every dinosaur of the herd wears.
constexpr const char* kBodyName = "gastonia_1";
// Where each dinosaur stands on the herd's place, in the gastonia's model units (a
// body is some four long): a loose group around the place.
constexpr float kSpots[kHerdSize][2] = {{0.0f, 0.0f}, {6.0f, 3.0f}, {-5.0f, 4.0f}, {3.0f, -6.0f}, {-4.0f, -5.0f}};

// The herd's place: at the planet's sea level under the herd's spot, turned so that its
// y axis is the local up and its z axis north, scaled by kHerdScale.
ZUtils::Ptr<ZScene::Node> addPlace(ZStore::Database* database, HV::Planet* planet)
{
    ZUtils::Ptr<ZScene::Node> planetNode, planetPlace, placeNode;
    ZUtils::Ptr<ZScene::Transform> place;
    uint32_t attribute = 0, slot = 0;
    if (ZUtils::failed(planetNode.query(planet)) ||
        ZUtils::failed(planetNode->getInput(ZScene::kAttrWorldMatrix, 0, planetPlace.put(), &attribute, &slot)) ||
        !planetPlace ||
        ZUtils::failed(database->createObject(0, kHerdPlaceName, ZScene::CTransform::kCLSID, ZScene::Transform::kIID,
                                              place.putVoid())) ||
        !place || ZUtils::failed(placeNode.query(place.get())))
        return nullptr;
    const Vec3f up = directionOf(kHerdLatitude, kHerdLongitude).xyz();
    Vec3f north = Vec3f(0.0f, 1.0f, 0.0f) - up * up.y;
    north = north / north.length();
    place->setPosition(up * planet->getRadius());
    place->setOrientation(ZMath::Quat4f(north, up));
    place->setScale(Vec3f(kHerdScale, kHerdScale, kHerdScale));
    if (ZUtils::failed(
            placeNode->setInput(ZScene::kAttrWorldMatrix, 0, planetPlace.get(), ZScene::kAttrWorldMatrix, 0)))
        return nullptr;
    return placeNode;
}

// The dinosaur's home radius bound to a stored attribute of kHerdHomeRadius, which the
// dinosaur stores with itself.
bool keepHome(ZShell::AttributeProvider* dinosaur)
{
    ZUtils::Ptr<ZShell::Attribute> home;
    ZShell::CAttribute radius;
    return radius && ZUtils::succeeded(radius->setFloat(kHerdHomeRadius)) &&
           ZUtils::succeeded(dinosaur->getAttribute(HV::kAttrHomeRadius, 0, home.put())) && home &&
           ZUtils::succeeded(home->setGenerator(radius.get())) && ZUtils::succeeded(home->update());
}

// The herd's gastonia `index`, at its spot on the herd's place.
bool addDinosaur(ZStore::Database* database, ZScene::Zone* zone, ZScene::Node* place, uint32_t index)
{
    ZUtils::Ptr<HV::Dinosaur> dinosaur;
    ZUtils::Ptr<ZScene::Node> node;
    ZUtils::Ptr<ZShell::AttributeProvider> attributes;
    ZUtils::Ptr<ZShell::Attribute> position;
    const std::string name = "Gastonia" + std::to_string(index + 1);
    if (ZUtils::failed(
            database->createObject(0, name.c_str(), HV::CDinosaur::kCLSID, HV::Dinosaur::kIID, dinosaur.putVoid())) ||
        !dinosaur || ZUtils::failed(dinosaur->setBody(kBodyName)) || ZUtils::failed(node.query(dinosaur.get())) ||
        ZUtils::failed(attributes.query(dinosaur.get())) ||
        ZUtils::failed(attributes->getAttribute(ZScene::kAttrPosition, 0, position.put())) || !position ||
        ZUtils::failed(position->setVec3f(Vec3f(kSpots[index][0], 0.0f, kSpots[index][1]))) ||
        !keepHome(attributes.get()) ||
        ZUtils::failed(node->setInput(ZScene::kAttrWorldMatrix, 0, place, ZScene::kAttrWorldMatrix, 0)))
        return false;
    return ZUtils::succeeded(zone->addNode(node.get()));
}

} // namespace

bool addHerd(ZStore::Database* database, ZStore::Index* names, HV::Planet* planet, std::string* problem)
{
    ZUtils::Ptr<ZScene::Zone> zone;
    if (ZUtils::failed(names->getObject(DemoPlanet::kMainZone, ZScene::Zone::kIID, zone.putVoid())) || !zone) {
        *problem = "the main zone is missing";
        return false;
    }
    if (!HV::writeGastoniaBody(database, kBodyName)) {
        *problem = "the dinosaurs' body could not be made";
        return false;
    }
    ZUtils::Ptr<ZScene::Node> place = addPlace(database, planet);
    if (!place) {
        *problem = "the herd's place could not be made";
        return false;
    }
    zone->addNode(place.get());
    for (uint32_t index = 0; index < kHerdSize; ++index)
        if (!addDinosaur(database, zone.get(), place.get(), index)) {
            *problem = "a dinosaur of the herd could not be made";
            return false;
        }
    return true;
}

} // namespace World
