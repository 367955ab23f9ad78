#include "demoplanet/DemoApplication.h"

#include <math.h>
#include <string.h>

#include <filesystem>
#include <fstream>

#include "MenuPictures.h"
#include "attract/AttractClasses.h"
#include "camerapatrol/CameraPatrol.h"
#include "clickable/ClickableClasses.h"
#include "demoplanet/DescentNavigator.h"
#include "demoplanet/PlanetSurface.h"
#include "markup/Markups.h"
#include "misc/AppServices.h"
#include "misc/Shapes.h"
#include "navigator/NavigatorClass.h"
#include "planet/Navigator.h"
#include "planet/Planet.h"
#include "startup/BrowserStartup.h"
#include "zimagetools/ImageTools.h"
#include "zio/Streams.h"
#include "zio/URIManager.h"
#include "zmessage/Field.h"
#include "zscene/Node.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zscenerenderables/Camera.h"
#include "zshell/Attribute.h"
#include "zsshowplanbase/Connector.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zsshowplandesign/StandardElements.h"
#include "zstore/Clip.h"
#include "zstore/CopyContext.h"
#include "zstore/CreateStoredObject.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"

namespace DemoPlanet {

namespace {

// The navigator's scene set-up: nothing to fix, so that it finishes preparing.
constexpr const char* kSceneScript = "void fixScene() {}\n";
constexpr float kPi = 3.14159265f;
// The attract shot: the camera placed at orbit at once (a starting shot's first frame
// places the camera, then waits), toward the planet from the second second on, then
// back out to orbit, each of the two legs this long.
constexpr float kShotLegStart = 1.0f;
constexpr float kShotLegSeconds = 20.0f;
// How close the shot comes, in radii from the planet's centre.
constexpr float kShotNearest = 1.8f;
// How close the camera comes in exploration, in radii from the planet's centre.
constexpr float kNearBumperRadii = 1.05f;
// The bubble around the planet, in radii: beyond the far bumper.
constexpr float kBubbleRadii = 20.0f;

// One cell of the logo sheet: the disc, and the mark at the cell's angle.
ZImageTools::Texel logoTexel(uint32_t cell, uint32_t cells, uint32_t x, uint32_t y)
{
    const float half = float(kLogoCell) / 2.0f;
    const float dx = (float(x) + 0.5f - half) / half, dy = (float(y) + 0.5f - half) / half;
    if (dx * dx + dy * dy > 0.9f * 0.9f)
        return {0.0f, 0.0f, 0.0f, 0.0f};
    const float angle = 2.0f * kPi * float(cell) / float(cells);
    const float mx = 0.6f * cosf(angle) - dx, my = 0.6f * sinf(angle) - dy;
    if (mx * mx + my * my < 0.2f * 0.2f)
        return {1.0f, 1.0f, 1.0f, 1.0f};
    return {kLogoColour[0], kLogoColour[1], kLogoColour[2], 1.0f};
}

// The logo sheet as a PNG clip: sixty-four cells, eight rows of eight.
bool writeLogo(ZStore::Database* database)
{
    ZUtils::Ptr<ZImageTools::PixelFormat> rgba(ZImageTools::kFormatRGBA8);
    ZUtils::Ptr<ZImageTools::Image> image;
    const uint32_t side = kLogoColumns * kLogoCell, cells = kLogoColumns * kLogoColumns;
    if (!rgba || ZUtils::failed(rgba->createImage(side, side, image.put())))
        return false;
    for (uint32_t y = 0; y < side; ++y)
        for (uint32_t x = 0; x < side; ++x) {
            const uint32_t cell = (y / kLogoCell) * kLogoColumns + x / kLogoCell;
            rgba->writePixel(image.get(), x, y, logoTexel(cell, cells, x % kLogoCell, y % kLogoCell));
        }
    return writePicture(database, "ui-logo-tiles", image.get());
}

bool writeSceneScript(ZStore::Database* database)
{
    ZUtils::Ptr<ZStore::Clip> clip =
        ZStore::createStoredObject<ZStore::Clip>(database, "navigator", ZStore::CClip::kCLSID);
    ZUtils::Ptr<ZIO::WriteStream> out;
    uint32_t written = 0;
    return clip && ZUtils::succeeded(clip->openWrite(0, out.put())) &&
           ZUtils::succeeded(out->write(kSceneScript, uint32_t(strlen(kSceneScript)), &written, true));
}

// The attract show: the planet as a clickable of the Earth shots' class, listed by the
// clickable manager, which the navigator picks clicked clickables from, and one shot
// at it that places the camera at orbit, flies it in toward the planet and back out to
// orbit.
bool writeAttractShow(ZStore::Database* database, HV::Navigator* navigator, ZScene::Node* planet,
                      ZScene::Transform* place, const ZMath::Vec3<float>& orbit)
{
    ZUtils::Ptr<HV::Clickable> clickable =
        ZStore::createStoredObject<HV::Clickable>(database, kDemoClickable, HV::CClickable::kCLSID);
    ZUtils::Ptr<HV::ClickableManager> clickables = ZStore::createStoredObject<HV::ClickableManager>(
        database, kClickableManagerName, HV::CClickableManager::kCLSID);
    ZUtils::Ptr<ZShowPlan::ShowPlan> plan = ZStore::createStoredObject<ZShowPlan::ShowPlan>(
        database, "DemoPlanetApproachPlan", ZShowPlan::CTimelinePlan::kCLSID);
    ZUtils::Ptr<HV::AttractShot> shot =
        ZStore::createStoredObject<HV::AttractShot>(database, kDemoShot, HV::CAttractShot::kCLSID);
    if (!clickable || !clickables || !plan || !shot)
        return false;
    clickable->setName("Demo planet");
    clickable->setNode(planet);
    clickable->setClickableClass(HV::kEarthShotClass);
    // In exploration the camera circles the planet between its near bumper, a little
    // above the ground, and its far bumper, twice the orbit's distance out.
    const float radius = orbit.length() / DescentNavigator::kOrbit;
    ZUtils::Ptr<HV::Sphere> region =
        ZStore::createStoredObject<HV::Sphere>(database, "DemoPlanetRegion", HV::kSphereClass);
    ZUtils::Ptr<HV::Sphere> nearBumper =
        ZStore::createStoredObject<HV::Sphere>(database, "DemoPlanetNearBumper", HV::kSphereClass);
    if (!region || !nearBumper)
        return false;
    region->setSphereRadius(radius);
    nearBumper->setSphereRadius(radius * kNearBumperRadii);
    clickable->setRegion(region.get());
    clickable->setNearBumper(nearBumper.get());
    clickable->setFarBumperDistance(2.0f * orbit.length());
    clickables->addClickable(clickable.get());
    navigator->setClickableManager(clickables.get());
    const ZMath::Vec3<float> nearest = orbit * (kShotNearest / DescentNavigator::kOrbit);
    // The shot first turns the camera to face the planet as it does at the start: a shot
    // before it (over a city) leaves the camera looking down on another place.
    ZMath::Quat4f facing;
    if (ZUtils::failed(place->getOrientation(facing)) ||
        !addCameraTurn(database, plan.get(), place, "DemoPlanetApproachTurn", 0.0f, 0.0f, facing) ||
        !addCameraLeg(database, plan.get(), place, "DemoPlanetApproachPlace", 0.0f, 0.0f, orbit) ||
        !addCameraLeg(database, plan.get(), place, "DemoPlanetApproachIn", kShotLegStart, kShotLegSeconds, nearest) ||
        !addCameraLeg(database, plan.get(), place, "DemoPlanetApproachOut", kShotLegStart + kShotLegSeconds,
                      kShotLegSeconds, orbit))
        return false;
    shot->setTitle("Approaching the demo planet");
    shot->setClickableClass(HV::kEarthShotClass);
    return ZUtils::succeeded(shot->setShowPlan(plan.get()));
}

// The bubble around the planet that gives the camera its depth range in exploration:
// from half the camera's height over the ground to beyond the planet's far side, where
// the bubble's one marker stands (listed only, never drawn).
bool writeBubble(ZStore::Database* database, ZScene::Zone* zone, ZScene::Node* planetPlace, float radius)
{
    ZUtils::Ptr<ZScene::Transform> farSide =
        ZStore::createStoredObject<ZScene::Transform>(database, "DemoPlanetFarSide", ZScene::CTransform::kCLSID);
    ZUtils::Ptr<HV::Marker> marker =
        ZStore::createStoredObject<HV::Marker>(database, "DemoPlanetFarSideMarker", HV::CMarker::kCLSID);
    ZUtils::Ptr<HV::Bubble> bubble = ZStore::createStoredObject<HV::Bubble>(database, kBubbleName, HV::CBubble::kCLSID);
    ZUtils::Ptr<ZScene::Node> markerNode;
    ZUtils::Ptr<HV::Markup> markup;
    ZUtils::Ptr<ZScene::Transform> centre;
    if (!farSide || !marker || !bubble || ZUtils::failed(markerNode.query(marker.get())) ||
        ZUtils::failed(markup.query(marker.get())) || ZUtils::failed(centre.query(planetPlace)))
        return false;
    farSide->setPosition(ZMath::Vec3<float>(0.0f, 0.0f, -radius));
    zone->addNode(farSide.get());
    markerNode->setInput(ZScene::kAttrWorldMatrix, 0, farSide.get(), ZScene::kAttrWorldMatrix, 0);
    bubble->setPositionTransform(centre.get());
    bubble->setRadius(kBubbleRadii * radius);
    return ZUtils::succeeded(bubble->addMarkup(markup.get()));
}

// The planet with everything it holds (its chunk store, sun, atmosphere, sea and parent
// transform) and its sun's place, copied from the scene database into the application's.
bool copyPlanet(ZStore::Database* database, const std::string& sceneDatabase, ZUtils::Ptr<HV::Planet>& planet,
                ZUtils::Ptr<ZScene::Transform>& sunPlace)
{
    ZStore::CDatabaseManager databases;
    ZStore::CDatabase scene(("file://" + sceneDatabase).c_str(), ZStore::ReadOnly);
    ZStore::CCopyContext copier;
    ZUtils::Ptr<ZStore::Index> names;
    ZUtils::Ptr<ZUtils::Unknown> storedPlanet, storedSunPlace;
    const bool copied =
        databases && scene && copier && ZUtils::succeeded(scene->getNameIndex(names.put())) && names &&
        ZUtils::succeeded(names->getObject(kPlanetName, ZUtils::Unknown::kIID, storedPlanet.putVoid())) &&
        ZUtils::succeeded(names->getObject(kSunPlaceName, ZUtils::Unknown::kIID, storedSunPlace.putVoid())) &&
        ZUtils::succeeded(copier->setDatabase(database)) &&
        ZUtils::succeeded(copier->copyObject(storedPlanet.get(), ~0u, HV::Planet::kIID, planet.putVoid())) &&
        ZUtils::succeeded(copier->copyObject(storedSunPlace.get(), ~0u, ZScene::Transform::kIID, sunPlace.putVoid()));
    if (databases && scene)
        databases->disconnect(scene.get());
    return copied && planet && sunPlace;
}

// The planet's parent transform.
ZUtils::Ptr<ZScene::Node> placeOf(HV::Planet* planet)
{
    ZUtils::Ptr<ZScene::Node> node, place;
    uint32_t id = 0, slot = 0;
    if (ZUtils::succeeded(node.query(planet)))
        node->getInput(ZScene::kAttrWorldMatrix, 0, place.put(), &id, &slot);
    return place;
}

// The main zone with the camera at orbit and the planet (with its sun's place and its
// own, which the zone keeps up to date); the navigator takes both.
bool writeScene(ZStore::Database* database, const std::string& sceneDatabase, HV::Navigator* navigator,
                std::string* problem)
{
    ZUtils::Ptr<ZScene::Zone> zone =
        ZStore::createStoredObject<ZScene::Zone>(database, kMainZone, ZScene::CZone::kCLSID);
    // The camera's place is the navigator's camera transform: the attract show moves
    // it, and in exploration the interactive controller plugged into it does. Markers,
    // stars and jovians find it by its name, kCameraPlaceName, to measure their
    // distance to the camera.
    ZUtils::Ptr<HV::ControllableTransform> place = ZStore::createStoredObject<HV::ControllableTransform>(
        database, kCameraPlaceName, HV::CControllableTransform::kCLSID);
    ZUtils::Ptr<ZScene::Camera> camera =
        ZStore::createStoredObject<ZScene::Camera>(database, "DemoCamera", ZScene::CCamera::kCLSID);
    if (!zone || !place || !camera) {
        *problem = "the scene's classes are missing";
        return false;
    }
    ZUtils::Ptr<HV::Planet> planet;
    ZUtils::Ptr<ZScene::Transform> sunPlace;
    if (!copyPlanet(database, sceneDatabase, planet, sunPlace)) {
        *problem = "the planet could not be copied from " + sceneDatabase;
        return false;
    }
    ZUtils::Ptr<ZScene::Node> planetPlace = placeOf(planet.get());
    float radius = 0.0f, highest = 0.0f;
    if (!planetPlace || ZUtils::failed(planet->getDisplacementRange(&radius, &highest))) {
        *problem = "the copied planet has no parent transform or no radius";
        return false;
    }
    // At orbit as the demo's descent starts, but on the +z side, which the view reset of
    // exploration looks at too (turned half round to look at the centre), the far plane
    // beyond the planet's far side; the sun's place turned with it (its z mirrored), so
    // that the attract show and exploration both see the day side as the descent does.
    const float height = (DescentNavigator::kOrbit - 1.0f) * radius;
    const ZMath::Vec3<float> orbit(0.0f, 0.0f, radius + height);
    place->setPosition(orbit);
    place->setOrientation(ZMath::Quat4f(0.0f, 1.0f, 0.0f, 0.0f));
    ZMath::Vec3<float> sun(0.0f, 0.0f, 0.0f);
    sunPlace->getPosition(sun);
    sunPlace->setPosition(ZMath::Vec3<float>(sun.x, sun.y, -sun.z));
    camera->setInput(ZScene::kAttrWorldMatrix, 0, place.get(), ZScene::kAttrWorldMatrix, 0);
    camera->setFrontClip(height * 0.05f);
    camera->setBackClip(radius + height + radius);
    zone->addNode(place.get());
    zone->addNode(camera.get());
    zone->addNode(sunPlace.get());
    zone->addNode(planetPlace.get());
    zone->addNode(planet.get());
    if (!writeBubble(database, zone.get(), planetPlace.get(), radius)) {
        *problem = "the bubble around the planet could not be written";
        return false;
    }
    navigator->setZone(zone.get());
    navigator->setCamera(camera.get());
    navigator->setCameraTransform(place.get());
    ZUtils::Ptr<ZScene::Node> planetNode;
    if (ZUtils::failed(planetNode.query(planet.get())) ||
        !writeAttractShow(database, navigator, planetNode.get(), place.get(), orbit)) {
        *problem = "the attract show could not be written";
        return false;
    }
    return true;
}

} // namespace

namespace {

// A plan time: worked out here, since the library uses the show plan's interfaces only.
ZShowPlan::Time secondsOf(float seconds)
{
    return ZShowPlan::Time(int64_t(double(seconds) * ZShowPlan::Time::kPerSecond));
}

// One leg of a shot: the attribute of the camera's place changes from what it is to
// `target` over `seconds` (at once for none), from `start` seconds into the plan.
bool addLeg(ZStore::Database* database, ZShowPlan::ShowPlan* plan, ZScene::Transform* place, const char* name,
            float start, float seconds, uint32_t attribute, ZMessage::Field* target)
{
    ZUtils::Ptr<ZShowPlan::ChangeAttributeElement> leg = ZStore::createStoredObject<ZShowPlan::ChangeAttributeElement>(
        database, name, ZShowPlan::CChangeAttributeElement::kCLSID);
    ZUtils::Ptr<ZShell::AttributeProvider> provider;
    if (!leg || !target || ZUtils::failed(provider.query(place)))
        return false;
    leg->setAttributeProvider(provider.get());
    leg->setAttributeId({attribute, 0});
    leg->setTargetValue(target);
    return addTimedElement(plan, leg.get(), start, seconds);
}

} // namespace

bool addTimedElement(ZShowPlan::ShowPlan* plan, ZUtils::Unknown* element, float start, float seconds)
{
    ZUtils::Ptr<ZShowPlan::TimeElement> timed;
    ZUtils::Ptr<ZShowPlan::Element> child;
    ZUtils::Ptr<ZShowPlan::TimeConnector> begin;
    if (!element || ZUtils::failed(timed.query(element)) || ZUtils::failed(child.query(element)) ||
        ZUtils::failed(timed->getTimeConnector(ZShowPlan::kStartPoint, begin.put())) || !begin)
        return false;
    begin->setTime(secondsOf(start), true);
    return ZUtils::succeeded(timed->setDuration(secondsOf(seconds))) && ZUtils::succeeded(plan->addChild(child.get()));
}

bool addCameraLeg(ZStore::Database* database, ZShowPlan::ShowPlan* plan, ZScene::Transform* place, const char* name,
                  float start, float seconds, const ZMath::Vec3<float>& to)
{
    ZMessage::CField target;
    return target && ZUtils::succeeded(target->setVec3f(to)) &&
           addLeg(database, plan, place, name, start, seconds, ZScene::kAttrPosition, target.get());
}

bool addCameraTurn(ZStore::Database* database, ZShowPlan::ShowPlan* plan, ZScene::Transform* place, const char* name,
                   float start, float seconds, const ZMath::Quat4f& to)
{
    ZMessage::CField target;
    return target && ZUtils::succeeded(target->setQuat4f(to)) &&
           addLeg(database, plan, place, name, start, seconds, ZScene::kAttrOrientation, target.get());
}

bool writeInfospace(const std::string& folder, std::string* problem, const std::vector<std::string>& children,
                    const std::vector<std::string>& shots, const std::vector<std::string>& documentaries)
{
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::ofstream root(std::filesystem::path(folder) / "UniverseClickable.yaml", std::ios::trunc);
    // The approach starts the show and is the menu's benchmark: a flight in to the ground
    // and back out that loads and draws the planet at every level.
    root << "name: Universe\n"
            "actions:\n"
            "  required:\n";
    for (const char* action : {"set_starting_shot", "set_benchmark_shot"})
        root << "    - " << action << ":\n        shot_name: " << kDemoShot
             << "\n        clickable_name: " << kDemoClickable << "\n";
    root << "    - get_attract_shots:\n"
            "        shot_names: ["
         << kDemoShot;
    for (const std::string& shot : shots)
        root << ", " << shot;
    root << "]\n";
    for (const std::string& documentary : documentaries)
        root << "    - get_documentary:\n        documentary_name: " << documentary << "\n";
    root << "  luxury:\n";
    if (!children.empty()) {
        root << "    - get_children:\n        children: [";
        for (size_t i = 0; i < children.size(); ++i)
            root << (i ? ", " : "") << children[i];
        root << "]\n";
    }
    root.close();
    if (!root)
        *problem = "the infospace's description could not be written";
    return bool(root);
}

void recordInstallationRoot(const char* database)
{
    ZUtils::Ptr<HV::HVRegistryConfig> settings(HV::kHVRegistryConfigClass);
    const std::string root = std::filesystem::absolute(database).parent_path().parent_path().string();
    if (settings)
        settings->setString("HVROOTDIR", root.c_str(), "Halvoran2");
}

bool writeApplicationDatabase(const std::string& path, const std::string& sceneDatabase, std::string* problem)
{
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    ZStore::CDatabaseManager databases;
    ZUtils::Ptr<ZStore::Database> database = ZStore::CDatabase(("file://" + path).c_str(), ZStore::ReadWrite);
    if (!databases || !database) {
        *problem = "the database could not be made";
        return false;
    }
    ZUtils::Ptr<ZUtils::Unknown> startup =
        ZStore::createStoredObject<ZUtils::Unknown>(database.get(), HV::kBrowserStartupName, HV::kBrowserStartupClass);
    ZUtils::Ptr<HV::Navigator> navigator =
        ZStore::createStoredObject<HV::Navigator>(database.get(), "Navigator", HV::CNavigator::kCLSID);
    bool written = false;
    if (!startup || !navigator)
        *problem = "the start-up object's or the navigator's class is missing";
    else if (!writeSceneScript(database.get()))
        *problem = "the scene set-up script could not be written";
    else if (!writeLogo(database.get()))
        *problem = "the logo could not be written";
    else if (!writeMenuPictures(database.get()))
        *problem = "the menu's pictures could not be written";
    else
        written = writeScene(database.get(), sceneDatabase, navigator.get(), problem);
    if (written && ZUtils::failed(database->flush())) {
        *problem = "the database could not be written";
        written = false;
    }
    databases->disconnect(database.get());
    return written;
}

} // namespace DemoPlanet
