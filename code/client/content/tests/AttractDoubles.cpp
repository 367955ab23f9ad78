/*
 * Replaces the services behind content loading with singletons registered under the real class
 * ids. Lookups by name are answered from one table of named objects, and the selector, attract
 * data and documentary doubles write the names they receive into one shared AttractState. A test
 * installs the doubles, fills the table with setStoredNames, runs an action and compares the
 * state. Filling the table also wipes the records, so it has to come before the action under test.
 */
#include "AttractDoubles.h"

#include <algorithm>
#include <map>

#include "content/AttractServices.h"
#include "navigatortest/InertMenu.h"
#include "zstore/DatabaseManager.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/Implement.h"

namespace ContentTest {

namespace {

// Read by UIDouble. setStoredNames does not reset it, so a value set by one test lasts until
// setFading is called again.
bool sFading = false;

// One class plays shot, documentary and clickable, and its name is all that tells two objects
// apart. The scene and ray methods give fixed answers.
class NamedDouble : public ZUtils::Implement<HV::AttractShot, HV::Documentary, HV::Clickable> {
public:
    explicit NamedDouble(std::string name) : name(std::move(name)) {}
    ZUtils::Result getNode(ZScene::Node**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getWorldPosition(ZMath::Vec3<float>&) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getMarker(HV::Marker**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getSpaceBody(HV::Clickable**) override { return ZUtils::kNotImplemented; }
    bool isRayTracking() override { return false; }
    ZUtils::Result trackRay(const ZMath::Rayf&) override { return ZUtils::kNotImplemented; }
    uint32_t getClickableClass() override { return 0; }
    ZUtils::Result intersectRay(const ZMath::Rayf&, float&) override { return ZUtils::kFalse; }
    float getDistance(const ZMath::Vec3<float>&) override { return 0; }
    const char* getName() override { return name.c_str(); }
    // Clears the output before failing, so the caller is not left with an unset pointer.
    ZUtils::Result getPlan(ZUtils::Unknown** out) override
    {
        *out = nullptr;
        return ZUtils::kNotImplemented;
    }
    // Public because the name helpers below read it directly after their cast.
    std::string name;
};

// Separate maps let the same name stand for a shot and a clickable at once, each with its own
// object.
struct NamedTable {
    std::map<std::string, ZUtils::Ptr<NamedDouble>> shots, documentaries, clickables;
};

// Built on the first call, so it does not depend on the order in which static objects are
// initialised.
NamedTable& table()
{
    static NamedTable sTable;
    return sTable;
}

// The downcast holds only for objects that came from the table; another implementation of the
// interface would be undefined behaviour here. Null gives an empty name, which is how a cleared
// slot appears in the state.
std::string nameOf(HV::AttractShot* object)
{
    return object ? static_cast<NamedDouble*>(object)->name : std::string();
}

// Each interface has its own helper because the cast must start from the right base of NamedDouble
// to arrive at the right address.
std::string documentaryName(HV::Documentary* documentary)
{
    return documentary ? static_cast<NamedDouble*>(documentary)->name : std::string();
}

std::string clickableName(HV::Clickable* clickable)
{
    return clickable ? static_cast<NamedDouble*>(clickable)->name : std::string();
}

// Erases one match at most, which is enough because append keeps names unique. False tells the
// caller that the name was not held.
bool take(std::vector<std::string>& list, const std::string& name)
{
    auto found = std::find(list.begin(), list.end(), name);
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}

// Refuses a name already in the list and otherwise keeps the order of adding: with a and b held,
// adding a answers false and changes nothing, while adding c gives a, b, c.
bool append(std::vector<std::string>& list, const std::string& name)
{
    if (std::find(list.begin(), list.end(), name) != list.end())
        return false;
    list.push_back(name);
    return true;
}

// Only getObjectByName does real work; the other methods return fixed answers.
class DatabaseManagerDouble : public ZUtils::Implement<ZStore::DatabaseManager> {
public:
    ZUtils::Result connect(ZStore::Database*) override { return ZUtils::kSuccess; }
    ZUtils::Result disconnect(ZStore::Database*) override { return ZUtils::kSuccess; }
    ZUtils::Result getDatabases(ZUtils::UnknownCollector**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result findDatabase(const ZUtils::UUID&, ZStore::Database**) override { return ZUtils::kFailure; }
    ZUtils::Result createObject(ZUtils::Unknown*, const char*, const ZUtils::UUID&, const ZUtils::UUID&,
                                void**) override
    {
        return ZUtils::kNotImplemented;
    }
    ZUtils::Result findName(const char*, uint32_t*, ZUtils::UUID*) override { return ZUtils::kFailure; }
    ZUtils::Result getObjectByName(const char* name, const ZUtils::UUID& interfaceId, void** out) override
    {
        NamedTable& names = table();
        // The requested interface selects the map, and any id other than shot or documentary falls
        // through to the clickables. The reference avoids copying the map.
        auto& map = interfaceId == HV::AttractShot::kIID   ? names.shots
                    : interfaceId == HV::Documentary::kIID ? names.documentaries
                                                           : names.clickables;
        // The search builds a std::string from the name, so it must not be null.
        auto found = map.find(name);
        if (found == map.end())
            return ZUtils::kFailure;
        // With three interfaces on one object, queryInterface is what yields the pointer that fits
        // the requested id.
        return found->second->queryInterface(interfaceId, out);
    }
    ZUtils::Result getObjectOfClass(const ZUtils::UUID&, const ZUtils::UUID&, void**) override
    {
        return ZUtils::kFailure;
    }
    ZUtils::Result getObjectByNameLater(const char*, const ZUtils::UUID&, void**, ZUtils::WorkItem**) override
    {
        return ZUtils::kNotImplemented;
    }
    ZUtils::Result setObjectListener(ZStore::ObjectListener*) override { return ZUtils::kSuccess; }
    ZUtils::Result getObjectListener(ZStore::ObjectListener**) override { return ZUtils::kFailure; }
    ZUtils::Result setDefaultMode(int32_t) override { return ZUtils::kSuccess; }
    int32_t getDefaultMode() override { return 0; }
    void holdOpenActions() override {}
    void releaseOpenActions() override {}
};

class SelectorDouble : public ZUtils::Implement<HV::AttractShotSelector> {
public:
    // The show's side of the selector plays no part here.
    ZUtils::Result setRandomOrder(bool) override { return ZUtils::kSuccess; }
    ZUtils::Result setDirection(int32_t) override { return ZUtils::kSuccess; }
    ZUtils::Result setShotClass(uint32_t) override { return ZUtils::kSuccess; }
    ZUtils::Result nextShot(HV::AttractShot**, HV::Clickable**, HV::AttractShot**, HV::Clickable**) override
    {
        return ZUtils::kFailure;
    }
    ZUtils::Result getStartingShot(HV::AttractShot**, HV::Clickable**) override { return ZUtils::kFailure; }
    ZUtils::Result getBenchmarkShot(HV::AttractShot**, HV::Clickable**) override { return ZUtils::kFailure; }
    // Overwrites the pair without any check. Setting shot a with clickable b records "a" and "b";
    // a following call with two nulls, as the benchmark unload makes, leaves both strings empty.
    ZUtils::Result setBenchmarkShot(HV::AttractShot* shot, HV::Clickable* clickable) override
    {
        attractState().benchmarkShot = nameOf(shot);
        attractState().benchmarkClickable = clickableName(clickable);
        return ZUtils::kSuccess;
    }
    ZUtils::Result setStartingShot(HV::AttractShot* shot, HV::Clickable* clickable) override
    {
        attractState().startingShot = nameOf(shot);
        attractState().startingClickable = clickableName(clickable);
        return ZUtils::kSuccess;
    }
    // Fails for null and for a shot already held, so running the showcase action twice for the
    // same shot makes the second run answer 0x80041621.
    ZUtils::Result addShowcaseShot(HV::AttractShot* shot) override
    {
        return shot && append(attractState().showcaseShots, nameOf(shot)) ? ZUtils::kSuccess : ZUtils::kFailure;
    }
    // Fails when the name is not held; the showcase unload action only logs that.
    ZUtils::Result removeShowcaseShot(HV::AttractShot* shot) override
    {
        return take(attractState().showcaseShots, nameOf(shot)) ? ZUtils::kSuccess : ZUtils::kFailure;
    }
};

// Records shots by name under the same rules as the showcase list: a second add of one name fails,
// and so does removing a name that is not there.
class AttractDataDouble : public ZUtils::Implement<HV::AttractData> {
public:
    ZUtils::Result addShot(HV::AttractShot* shot) override
    {
        return append(attractState().attractShots, nameOf(shot)) ? ZUtils::kSuccess : ZUtils::kFailure;
    }
    ZUtils::Result removeShot(HV::AttractShot* shot) override
    {
        return take(attractState().attractShots, nameOf(shot)) ? ZUtils::kSuccess : ZUtils::kFailure;
    }
};

// Keeps its own list, so a documentary and a shot with the same name do not affect each other.
class DocumentaryManagerDouble : public ZUtils::Implement<HV::DocumentaryManager> {
public:
    ZUtils::Result addDocumentary(HV::Documentary* documentary) override
    {
        return append(attractState().documentaries, documentaryName(documentary)) ? ZUtils::kSuccess : ZUtils::kFailure;
    }
    ZUtils::Result removeDocumentary(HV::Documentary* documentary) override
    {
        return take(attractState().documentaries, documentaryName(documentary)) ? ZUtils::kSuccess : ZUtils::kFailure;
    }
};

// Changes nothing of the inert menu but its visibility, which follows setFading.
class UIDouble : public NavigatorTest::InertMenu {
public:
    bool isMenuVisible() override { return sFading; }
};

// A singleton factory serves one shared object to everyone who asks for the class id.
template <class T>
using Singleton = ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<T>>;

} // namespace

// The registrations are function statics: the first call makes them, they last until the program
// ends, and later calls do nothing.
void installAttractDoubles()
{
    static const Singleton<DatabaseManagerDouble> sDatabases(ZStore::CDatabaseManager::kCLSID,
                                                             "ZStore::CDatabaseManager", "Database manager double");
    static const Singleton<SelectorDouble> sSelector(HV::kAttractShotSelectorClass, "HV::CAttractShotSelector",
                                                     "Selector double");
    static const Singleton<AttractDataDouble> sAttractData(HV::kAttractDataClass, "HV::CAttractData",
                                                           "Attract data double");
    static const Singleton<DocumentaryManagerDouble> sDocumentaries(
        HV::kDocumentaryManagerClass, "HV::CDocumentaryManager", "Documentary manager double");
    static const Singleton<UIDouble> sUI(HV::kHalvoranUIClass, "HV::CHalvoranUI", "User interface double");
}

void setStoredNames(const std::vector<std::string>& shots, const std::vector<std::string>& documentaries,
                    const std::vector<std::string>& clickables)
{
    NamedTable& names = table();
    // Drops the earlier names, so a test finds only what it listed itself. A name repeated within
    // one list ends up as a single entry holding the last object made.
    names = NamedTable();
    for (const std::string& name : shots)
        names.shots[name] = ZUtils::make<NamedDouble>(name);
    for (const std::string& name : documentaries)
        names.documentaries[name] = ZUtils::make<NamedDouble>(name);
    for (const std::string& name : clickables)
        names.clickables[name] = ZUtils::make<NamedDouble>(name);
    // Assigns into the existing objects, so references that a test took earlier from attractState
    // or reportedErrors stay valid and see the emptied records.
    attractState() = AttractState();
    reportedErrors().clear();
}

// The doubles write to this one object and tests read it, so the reference shows later changes
// without another call.
AttractState& attractState()
{
    static AttractState sState;
    return sState;
}

void setFading(bool fading)
{
    sFading = fading;
}

std::vector<int32_t>& reportedErrors()
{
    static std::vector<int32_t> sErrors;
    return sErrors;
}

} // namespace ContentTest
