/*
 * Each condition answers yes or no for one shot and clickable, and the selector requires all
 * conditions of a list to agree. Most of the work is in the daylight test, which turns longitudes
 * and latitudes into directions in the body's frame and compares them with the direction of the
 * sun. Conditions that look things up in the scene do so anew on each test, so the same pair can
 * get another answer later.
 */
#include "ShotConditions.h"

#include <math.h>

#include <algorithm>

#include "orbit/Orbiter.h"
#include "zmath/Matrix.h"
#include "zmath/Quat.h"
#include "zscene/Node.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zscenehelp/WorldMatrix.h"
#include "zshell/Attribute.h"
#include "zsshowplanbase/Element.h"
#include "zstore/DatabaseManager.h"

namespace HV {

namespace {

constexpr float kDegreesToRadians = 3.1415927f / 180.0f;
constexpr float kHalfPi = 3.1415927f / 2.0f;

// The vector is extended with w = 0, so the matrix can only turn it and never shift it.
ZMath::Vec3<float> rotated(const ZMath::Vec3<float>& v, const ZMath::Vec3<float>& axis, float angle)
{
    ZMath::Matrix4f rotation;
    rotation.setRotation(axis, angle);
    return (ZMath::Vec4f(v, 0.0f) * rotation).xyz();
}

ZMath::Vec3<float> unit(const ZMath::Vec3<float>& v)
{
    ZMath::Vec3<float> out;
    ZMath::normalize(out, v);
    return out;
}

} // namespace

// The first pair is left unused here; a condition that weighs the two pairs together has to
// override this.
bool AttractFilterCondition::testPair(AttractShot*, Clickable*, AttractShot* shot, Clickable* clickable)
{
    return test(shot, clickable);
}

bool ShotDurationCondition::test(AttractShot* shot, Clickable*)
{
    ZUtils::Ptr<ZUtils::Unknown> plan;
    ZUtils::Ptr<ZShowPlan::TimeElement> timed;
    ZShowPlan::Time duration;
    if (ZUtils::failed(shot->getPlan(plan.put())) || !plan || ZUtils::failed(timed.query(plan.get())) ||
        ZUtils::failed(timed->getDuration(&duration)))
        return false;
    // Divided as a double before narrowing to float. The limit is inclusive: with a maximum of
    // 100, a plan of exactly 100 seconds passes.
    const float seconds = static_cast<float>(static_cast<double>(duration.value()) / ZShowPlan::Time::kPerSecond);
    return seconds <= mMaximumSeconds;
}

bool ShotClassCondition::test(AttractShot* shot, Clickable*)
{
    // With mEqual false the answer is turned round: a shot of class mClass fails and one of any
    // other class passes.
    return (shot->getClickableClass() == mClass) == mEqual;
}

bool ClickableInMainZoneCondition::test(AttractShot*, Clickable* clickable)
{
    ZUtils::Ptr<ZScene::Container> zone;
    if (ZUtils::Ptr<ZScene::Zone> named = ZStore::findNamedObject<ZScene::Zone>("UniverseInvertibleZone"))
        zone.query(named.get());
    ZUtils::Ptr<ZScene::Node> node;
    ZUtils::Ptr<ZScene::Container> root;
    if (ZUtils::succeeded(clickable->getNode(node.put())) && node) {
        node->getContainer(root.put());
        // Climbs one container at a time and stops when there is none above, leaving the outermost
        // in `root`. The zone was queried for the same Container interface, so the two pointers
        // can be compared.
        for (ZUtils::Ptr<ZScene::Container> above; root && ZUtils::succeeded(root->getContainer(above.put())) && above;)
            root = std::move(above);
    }
    return root.get() == zone.get();
}

bool LocationsLitCondition::test(AttractShot* shot, Clickable* clickable)
{
    // A stored count may exceed three, and the cap keeps the loop below within `places`. A shot
    // with no active location passes before the scene is touched.
    const uint32_t locations = std::min<uint32_t>(shot->getActiveLocationCount(), 3);
    if (locations == 0)
        return true;
    ZUtils::Ptr<ZScene::Node> node;
    clickable->getNode(node.put());
    ZUtils::Ptr<ZScene::Transform> sun = ZStore::findNamedObject<ZScene::Transform>("SunInvertibleTransform");
    // The updates are requested before the matrices are read, so that the body and the sun are not
    // judged by frames read ahead of them.
    if (ZUtils::Ptr<Orbiter> orbiter{COrbiter::kCLSID})
        orbiter->requestUpdate();
    if (node)
        node->requestUpdate();
    if (sun)
        sun->requestUpdate();
    // Without the body's frame or the sun there is no daylight to judge by.
    ZMath::Matrix4f frame;
    ZMath::Matrix4f sunMatrix;
    if (!ZScene::worldMatrixOf(node.get(), frame) || !ZScene::worldMatrixOf(sun.get(), sunMatrix))
        return false;

    ZMath::Matrix4f rotation;
    rotation.setRotation(ZMath::Quat4f(frame.direction(), frame.up()));
    const ZMath::Vec3<float> direction = rotation.direction();
    const ZMath::Vec3<float> up = rotation.up();
    const ZMath::Vec3<float> across = ZMath::cross(up, direction);
    // Taken from the body's centre and used for each of its locations.
    const ZMath::Vec3<float> toSun = unit(sunMatrix.position() - frame.position());
    ZMath::Vec2<float> places[3];
    shot->getLocation1(places[0]);
    shot->getLocation2(places[1]);
    shot->getLocation3(places[2]);
    for (uint32_t i = 0; i < locations; ++i) {
        // Longitude 0, latitude 0 lies along `direction`. Latitude must be turned first: a
        // longitude of 90 would bring the vector onto the `across` axis, and turning about that
        // axis would then change nothing.
        const ZMath::Vec3<float> place = unit(rotated(rotated(direction, across, -places[i].y * kDegreesToRadians), up,
                                                      -places[i].x * kDegreesToRadians));
        // A dot product of 0.5 is an angle of 60 degrees and lit; -0.5 is 120 degrees and fails
        // the shot. The clamp matters because rounding can push the product just past 1, where
        // acosf gives not-a-number, which would compare as lit.
        if (acosf(std::clamp(ZMath::dot(place, toSun), -1.0f, 1.0f)) > kHalfPi)
            return false;
    }
    return true;
}

// An empty list excludes nothing, as when no benchmark shot is set.
bool ExcludeShotsCondition::test(AttractShot* shot, Clickable*)
{
    return !mShots.contains(shot);
}

} // namespace HV
