/*
 * Builds camera flights over chosen cities and stores each in the database as a show plan held by
 * an attract shot. addCityShots finds the camera's transform, takes its distance from the origin
 * as the orbit and calls addShot for each place of kShotPlaces that has a city of the same name.
 * The first failure ends the run with false and a message in problem; names pushed before it stay
 * in shots.
 */
#include "world/WorldShots.h"

#include <math.h>

#include "attract/AttractClasses.h"
#include "demoplanet/DemoApplication.h"
#include "demoplanet/DescentNavigator.h"
#include "navigator/AttractShots.h"
#include "world/EarthImage.h"
#include "zscene/Transform.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zsshowplandesign/StandardElements.h"
#include "zstore/Database.h"
#include "zstore/Index.h"

namespace World {

namespace {

// Each shot: the camera placed at once, toward the place from the second second on,
// then, after its hold there, back out to orbit, each of the two legs this long.
constexpr float kLegStart = 1.0f;
constexpr float kLegSeconds = 15.0f;

bool addShot(ZStore::Database* database, ZScene::Transform* camera, const City& city, const ShotPlace& at,
             const std::string& name, float orbit)
{
    ZUtils::Ptr<ZShowPlan::ShowPlan> plan;
    ZUtils::Ptr<HV::AttractShot> shot;
    if (ZUtils::failed(database->createObject(0, (name + "Plan").c_str(), ZShowPlan::CTimelinePlan::kCLSID,
                                              ZShowPlan::ShowPlan::kIID, plan.putVoid())) ||
        ZUtils::failed(
            database->createObject(0, name.c_str(), HV::CAttractShot::kCLSID, HV::AttractShot::kIID, shot.putVoid())) ||
        !plan || !shot)
        return false;
    const ZMath::Vec3<float> down = directionOf(city.latitude, city.longitude).xyz();
    const ZMath::Vec3<float> far = down * orbit;
    // nearest is on the scale where the orbit is kOrbit, so the quotient is a share of the real
    // orbit: half of kOrbit ends at half the camera's distance from the centre.
    const ZMath::Vec3<float> near = down * (orbit * at.nearest / DemoPlanet::DescentNavigator::kOrbit);
    // One turn at time zero serves the whole flight, since far and near lie on the same ray from
    // the centre. With a hold of 4 seconds the way in lasts from 1 to 16 and the way out from 20
    // to 35.
    if (!DemoPlanet::addCameraTurn(database, plan.get(), camera, (name + "Turn").c_str(), 0.0f, 0.0f,
                                   lookingDownAt(down)) ||
        !DemoPlanet::addCameraLeg(database, plan.get(), camera, (name + "Place").c_str(), 0.0f, 0.0f, far) ||
        !DemoPlanet::addCameraLeg(database, plan.get(), camera, (name + "In").c_str(), kLegStart, kLegSeconds, near) ||
        !DemoPlanet::addCameraLeg(database, plan.get(), camera, (name + "Out").c_str(),
                                  kLegStart + kLegSeconds + at.hold, kLegSeconds, far))
        return false;
    shot->setTitle(("Flying to " + city.name).c_str());
    shot->setClickableClass(HV::kEarthShotClass);
    return ZUtils::succeeded(shot->setShowPlan(plan.get()));
}

} // namespace

std::string cityShotName(const std::string& clickable)
{
    return "Shot" + clickable;
}

ZMath::Quat4f lookingDownAt(const ZMath::Vec3<float>& down)
{
    const ZMath::Vec3<float> north(0.0f, 1.0f, 0.0f);
    // Near a pole, north runs almost along the line of sight and cannot serve as up, so z takes
    // over; a unit vector passes 0.999 at about 87.4 degrees of latitude.
    const ZMath::Vec3<float> up = fabsf(down.y) > 0.999f ? ZMath::Vec3<float>(0.0f, 0.0f, 1.0f) : north;
    return ZMath::Quat4f(-down, up);
}

bool addCityShots(ZStore::Database* database, ZStore::Index* names, const std::vector<City>& cities,
                  const std::vector<std::string>& clickables, std::vector<std::string>* shots, std::string* problem)
{
    ZUtils::Ptr<ZScene::Transform> camera;
    ZMath::Vec3<float> orbit;
    if (ZUtils::failed(names->getObject(DemoPlanet::kCameraPlaceName, ZScene::Transform::kIID, camera.putVoid())) ||
        !camera || ZUtils::failed(camera->getPosition(orbit))) {
        *problem = "the camera's place is missing";
        return false;
    }
    // The outer loop sets the order of shots. cities and clickables are parallel by index; a place
    // without a city is passed over without an error, and of cities sharing a name the first is
    // taken.
    for (const ShotPlace& wanted : kShotPlaces)
        for (size_t i = 0; i < cities.size() && i < clickables.size(); ++i) {
            if (cities[i].name != wanted.name)
                continue;
            const std::string name = cityShotName(clickables[i]);
            if (!addShot(database, camera.get(), cities[i], wanted, name, orbit.length())) {
                *problem = "the shot " + name + " could not be made";
                return false;
            }
            shots->push_back(name);
            break;
        }
    return true;
}

} // namespace World
