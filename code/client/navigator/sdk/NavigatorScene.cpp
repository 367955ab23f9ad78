// The scene fix-up run when the start-up ends: the set-up script's "fixScene", the markup manager, the orbiter and the
// markup renderers in the zone, the stored orbits, orientations and bubbles of every
// open database, and the date the scene's era shows.
#include "NavigatorImpl.h"
#include "misc/AppServices.h"
#include "navigator/Startup.h"
#include "orbit/Orbiter.h"
#include "planet/PlanetManager.h"
#include "planet/ShadowCastSets.h"
#include "zscene/SceneContext.h"
#include "zscene/Screen.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/StoredOfClass.h"
#include "zutils/Random.h"

namespace HV {

namespace {

constexpr ZUtils::UUID kBubbleClass = ZUtils::UUID::literal("{491A191E-1F37-11DF-8400-00044B03032B}");

// The era of the dinosaurs' Earth and its date (Julian day).
constexpr int32_t kPrehistoricEra = -120;
constexpr double kPrehistoricDate = 208.60352;
// The latest date of a random era (Julian day).
constexpr double kRandomEraDays = 1000.0;

} // namespace

// A scene without a markup manager named "MarkupManager" keeps the one it was given.
void NavigatorImpl::fixUpScene()
{
    callSceneScript();
    if (ZUtils::Ptr<MarkupManager> markups = ZStore::findNamedObject<MarkupManager>("MarkupManager"))
        mMarkupManager = markups;

    ZUtils::Ptr<Orbiter> orbiter(COrbiter::kCLSID);
    if (mZone) {
        if (orbiter)
            mZone->addTransientNode(orbiter.get());
        for (const ZUtils::UUID& renderer : {CHoopRenderer::kCLSID, CPoleRenderer::kCLSID}) {
            ZUtils::Ptr<ZScene::Node> node;
            if (ZUtils::succeeded(node.create(renderer)) && node)
                mZone->addTransientNode(node.get());
        }
    }
    registerStoredBodies(orbiter.get());
    setEraDate();
    addCameraAsSimulationCentre();
}

// What runs only near a viewpoint (the dinosaurs, zones placed below a parent) runs
// around the navigator's camera: the Screen's scene context is made with no
// simulation centre of its own.
void NavigatorImpl::addCameraAsSimulationCentre()
{
    ZScene::CScreen screen;
    ZUtils::Ptr<ZScene::SceneContext> context;
    ZUtils::Ptr<ZScene::Node> camera;
    if (screen && ZUtils::succeeded(screen->getSceneContext(context.put())) && context && mCameraTransform &&
        ZUtils::succeeded(camera.query(mCameraTransform.get())))
        context->addSimulationCenter(camera.get());
}

// "fixScene" gets the zone, the planet's shadow cast set manager, the camera, its
// transform, the era and whether developer mode is allowed.
void NavigatorImpl::callSceneScript()
{
    if (!mSceneScript->hasScript())
        return;
    ZUtils::Ptr<ShadowCastSetManager> shadowCastSets;
    ZUtils::Ptr<PlanetManager> planets(kPlanetManagerClass);
    if (planets)
        planets->getShadowCastSetManager(shadowCastSets.put());
    ZUtils::Ptr<StartupService> startup = startupService();
    ZUtils::Ptr<ZScene::Transform> cameraTransform;
    if (mCameraTransform)
        cameraTransform.query(mCameraTransform.get());
    SceneScriptScene scene;
    scene.zone = mZone.get();
    scene.shadowCastSets = shadowCastSets.get();
    scene.camera = mCamera.get();
    scene.cameraTransform = cameraTransform.get();
    scene.era = mEra;
    scene.developer = startup && startup->isDeveloperModeAllowed();
    mSceneScript->fixScene(scene);
}

void NavigatorImpl::registerStoredBodies(Orbiter* orbiter)
{
    for (const ZUtils::Ptr<ZStore::Database>& database : ZStore::connectedDatabases()) {
        if (orbiter) {
            auto addOrbit = [orbiter](Orbit* orbit) { orbiter->addOrbit(orbit); };
            auto addOrientation = [orbiter](OrbitOrientation* orientation) { orbiter->addOrientation(orientation); };
            ZStore::forEachStoredOfClass<Orbit>(database.get(), CKeplerianElementalOrbit::kCLSID, addOrbit);
            ZStore::forEachStoredOfClass<SimpleOrbit>(database.get(), CSimpleOrbit::kCLSID, addOrbit);
            ZStore::forEachStoredOfClass<SubSolarOrbit>(database.get(), CSubSolarOrbit::kCLSID, addOrbit);
            ZStore::forEachStoredOfClass<OrbitOrientation>(database.get(), CIAUIAGOrbitOrientation::kCLSID,
                                                           addOrientation);
            ZStore::forEachStoredOfClass<IndexedIAUIAGOrbitOrientation>(
                database.get(), CIndexedIAUIAGOrbitOrientation::kCLSID, addOrientation);
        }
        ZStore::forEachStoredOfClass<Bubble>(database.get(), kBubbleClass,
                                             [this](Bubble* bubble) { mBubbles.emplace_back(bubble); });
    }
}

// The prehistoric era also lays the Earth's orbit into the ecliptic (no inclination).
void NavigatorImpl::setEraDate()
{
    ZUtils::Ptr<Date> date(kDateClass);
    if (!date)
        return;
    if (mEra == 0) {
        date->setToNow();
    } else if (mEra == kPrehistoricEra) {
        date->setJulianDate(kPrehistoricDate);
        if (auto earth = ZStore::findNamedObject<KeplerianElementalOrbit>("EarthPositionInvertibleTransformOrbit"))
            earth->setElements(earth->getSemiMajorAxis0(), earth->getSemiMajorAxisPC(), earth->getEccentricity0(),
                               earth->getEccentricityPC(), 0.0f, 0.0f, earth->getMeanLongitude0(),
                               earth->getMeanLongitudePC(), earth->getLongitudeOfPeriapsis0(),
                               earth->getLongitudeOfPeriapsisPC(), earth->getLongitudeOfAscendingNode0(),
                               earth->getLongitudeOfAscendingNodePC(), earth->getMeanAnomalyB(),
                               earth->getMeanAnomalyC(), earth->getMeanAnomalyS(), earth->getMeanAnomalyF());
    } else {
        ZUtils::CPseudoRandomGenerator random;
        date->setJulianDate(kRandomEraDays * (random ? random->nextFloat() : 0.0f));
    }
}

} // namespace HV
