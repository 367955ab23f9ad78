// The demo planet as the main program's application database: the start-up object
// "halvoranStartup", the navigator "Navigator" with its scene set-up script
// ("navigator"), the navigator's zone (the main zone, "UniverseInvertibleZone")
// holding the camera "DemoCamera" at orbit (placed by the navigator's controllable camera
// transform "CameraTransform", looking at the planet's centre) and the planet "DemoPlanet", copied from the demo's
// scene database with everything it holds (its chunk store, whose colour clips come from
// the chunk server the application's settings name; its atmosphere "DemoAtmosphere";
// its sea "DemoOcean"; its sun "DemoSun"; its parent transform "DemoPlanetPlace", around
// which the sea's sky is drawn) and with its sun's place "DemoSunPlace", both places
// kept by the zone; the menu's animated logo sheet "ui-logo-tiles", the help page's
// picture "ui-help-screen" and the start-up's "ui-splash-screen". The attract
// show: the planet's clickable "DemoPlanetClickable" of the Earth shots' class, listed
// by the "clickable_manager", and the attract shot "DemoPlanetApproach", whose plan
// flies the camera's place in toward the planet and back out to orbit. The infospace's
// root description "UniverseClickable.yaml", served as content, makes that shot the
// starting shot and lists it among the attract shots.
//
//     std::string problem;
//     if (!DemoPlanet::writeApplicationDatabase("/path/to/data/halvoran.z2", sceneDatabase, &problem) ||
//         !DemoPlanet::writeInfospace("/path/to/content", &problem)) ...
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "zmath/Quat.h"
#include "zmath/Vector.h"

namespace ZScene {
class Transform;
}
namespace ZShowPlan {
class ShowPlan;
}
namespace ZStore {
class Database;
}
namespace ZUtils {
class Unknown;
}

namespace DemoPlanet {

// The logo sheet's cells: eight to a row, each this many texels square; every cell is
// a disc of the logo's colour (opaque) with a white mark that turns from cell to cell,
// transparent outside the disc.
inline constexpr uint32_t kLogoColumns = 8;
inline constexpr uint32_t kLogoCell = 64;
inline constexpr float kLogoColour[3] = {0.95f, 0.55f, 0.1f};

// The attract show's names in the database.
inline constexpr const char* kMainZone = "UniverseInvertibleZone";
inline constexpr const char* kDemoClickable = "DemoPlanetClickable";
inline constexpr const char* kDemoShot = "DemoPlanetApproach";
inline constexpr const char* kClickableManagerName = "clickable_manager";
// The bubble around the planet, whose markers show while the camera is inside it.
inline constexpr const char* kBubbleName = "DemoPlanetBubble";
// The navigator's camera transform, under the name the scene's markers look it up by.
inline constexpr const char* kCameraPlaceName = "CameraTransform";

// Writes the database at the path (replacing what is there), the planet copied from the
// scene database at `sceneDatabase` (opened read-only); false, with what failed, when it
// could not be written.
bool writeApplicationDatabase(const std::string& path, const std::string& sceneDatabase, std::string* problem);

// Records in the registry the installation root an application database at `database`
// is written for (the folder above its "data" folder), as the installed main program
// records it: the start-up object reads it when it is made.
void recordInstallationRoot(const char* database);
// Writes the infospace's root description into the content folder (made when missing),
// the info nodes `children` (their descriptions "<child>.yaml" beside it) loaded once
// the program has started; false, with what failed, when it could not be written.
// The shots named `shots` join the demo's among the attract shots; the documentaries
// named `documentaries` are loaded with them.
bool writeInfospace(const std::string& folder, std::string* problem, const std::vector<std::string>& children = {},
                    const std::vector<std::string>& shots = {}, const std::vector<std::string>& documentaries = {});

// Adds the plan element to the plan, starting `start` seconds into it and lasting
// `seconds`; false when it is no timed element or the plan refuses it.
bool addTimedElement(ZShowPlan::ShowPlan* plan, ZUtils::Unknown* element, float start, float seconds);
// Adds to an attract shot's plan a leg named `name` that moves the camera's place from
// where it is to `to` over `seconds` (at once for none), `start` seconds into the plan;
// false when it could not be made.
bool addCameraLeg(ZStore::Database* database, ZShowPlan::ShowPlan* plan, ZScene::Transform* place, const char* name,
                  float start, float seconds, const ZMath::Vec3<float>& to);
// Adds a leg that turns the camera's place to the orientation `to` over `seconds` (at
// once for none), `start` seconds into the plan.
bool addCameraTurn(ZStore::Database* database, ZShowPlan::ShowPlan* plan, ZScene::Transform* place, const char* name,
                   float start, float seconds, const ZMath::Quat4f& to);

} // namespace DemoPlanet
