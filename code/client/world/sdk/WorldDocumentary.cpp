/*
 * Builds a documentary that takes the camera from city to city on one timeline plan.
 * addDocumentary() looks up the camera's place, creates the plan and the documentary, then adds a
 * turn, a flight and a caption for each entry of kDocumentaryCities, found by name with
 * findCity(). The plan is handed to the documentary only after all legs are in it, and the
 * documentary's name is returned only on success.
 */
#include "world/WorldDocumentary.h"

#include <iterator>

#include "demoplanet/DemoApplication.h"
#include "demoplanet/DescentNavigator.h"
#include "documentary/DocumentaryClasses.h"
#include "navigator/AttractShots.h"
#include "showplan/PlanElements.h"
#include "world/EarthImage.h"
#include "world/WorldShots.h"
#include "zscene/Transform.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zsshowplandesign/StandardElements.h"
#include "zstore/CreateStoredObject.h"
#include "zstore/Database.h"
#include "zstore/Index.h"

namespace World {

namespace {

// The caption `text` from `start` seconds into the plan for `seconds`, at the caption's
// place.
bool addCaption(ZStore::Database* database, ZShowPlan::ShowPlan* plan, const std::string& name, const std::string& text,
                float start, float seconds)
{
    // The caption is stored in the database under `name`, which is why the caller builds a
    // different one for each city.
    ZUtils::Ptr<HV::TextElement> caption =
        ZStore::createStoredObject<HV::TextElement>(database, name.c_str(), HV::CTextElement::kCLSID);
    if (!caption)
        return false;
    caption->setText(text.c_str());
    caption->setPosition(ZMath::Vec2<float>(kCaptionX, kCaptionY));
    return DemoPlanet::addTimedElement(plan, caption.get(), start, seconds);
}

// The match is exact and the first one wins. The result points into `cities`, so it holds only
// while that vector is unchanged; null means no such city.
const City* findCity(const std::vector<City>& cities, const char* wanted)
{
    for (const City& city : cities)
        if (city.name == wanted)
            return &city;
    return nullptr;
}

} // namespace

bool addDocumentary(ZStore::Database* database, ZStore::Index* names, const std::vector<City>& cities,
                    std::string* name, std::string* problem)
{
    ZUtils::Ptr<ZScene::Transform> camera;
    // Only the length of this position is used: it is the scene's distance that corresponds to
    // kOrbit, and scales kDocumentaryNearest to the scene. A length of 30 with a nearest distance
    // of a tenth of kOrbit puts the camera 3 from the centre.
    ZMath::Vec3<float> orbit;
    ZUtils::Ptr<ZShowPlan::ShowPlan> plan;
    ZUtils::Ptr<HV::Documentary> documentary;
    const std::string base = kDocumentaryName;
    if (ZUtils::failed(names->getObject(DemoPlanet::kCameraPlaceName, ZScene::Transform::kIID, camera.putVoid())) ||
        !camera || ZUtils::failed(camera->getPosition(orbit)) ||
        ZUtils::failed(database->createObject(0, (base + "Plan").c_str(), ZShowPlan::CTimelinePlan::kCLSID,
                                              ZShowPlan::ShowPlan::kIID, plan.putVoid())) ||
        ZUtils::failed(database->createObject(0, base.c_str(), HV::CDocumentary::kCLSID, HV::Documentary::kIID,
                                              documentary.putVoid())) ||
        !plan || !documentary) {
        *problem = "the documentary could not be made";
        return false;
    }
    // Over each city, low enough that the city fills the view: the first at once, each
    // next one reached after the stay over the one before; captioned while the camera
    // stays.
    const float height = orbit.length() * kDocumentaryNearest / DemoPlanet::DescentNavigator::kOrbit;
    for (size_t i = 0; i < std::size(kDocumentaryCities); ++i) {
        const City* city = findCity(cities, kDocumentaryCities[i]);
        // Objects made for earlier legs are already in the database at this point; finish() in
        // WorldApplication.cpp does not flush it after a failure.
        if (!city) {
            *problem = std::string("the documentary's city ") + kDocumentaryCities[i] + " is missing";
            return false;
        }
        // One direction serves both the turn and the flight, so that the camera arrives over the
        // city already facing down at it.
        const ZMath::Vec3<float> down = directionOf(city->latitude, city->longitude).xyz();
        const std::string leg = base + city->name;
        // With a stay of 10 and a flight of 5, the second city has arrival 15: its turn and flight
        // run from 10, when the first stay ends, to 15, and its caption from 15 to 25.
        const float arrival = float(i) * (kDocumentaryStay + kDocumentaryFlight);
        // The first city has no flight before it; a duration of zero puts its turn and flight at
        // time 0 rather than at a negative start.
        const float seconds = i == 0 ? 0.0f : kDocumentaryFlight;
        if (!DemoPlanet::addCameraTurn(database, plan.get(), camera.get(), (leg + "Turn").c_str(), arrival - seconds,
                                       seconds, lookingDownAt(down)) ||
            !DemoPlanet::addCameraLeg(database, plan.get(), camera.get(), (leg + "Flight").c_str(), arrival - seconds,
                                      seconds, down * height) ||
            !addCaption(database, plan.get(), leg + "Caption", city->name, arrival, kDocumentaryStay)) {
            *problem = "the documentary's leg to " + city->name + " could not be made";
            return false;
        }
    }
    documentary->setTitle(kDocumentaryTitle);
    documentary->setClickableClass(HV::kEarthShotClass);
    if (ZUtils::failed(documentary->setShowPlan(plan.get()))) {
        *problem = "the documentary takes no plan";
        return false;
    }
    *name = base;
    return true;
}

} // namespace World
