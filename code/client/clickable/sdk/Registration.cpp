// The clickable library's classes, installed while the library is loaded.
#include "ClickableIconImpl.h"
#include "ClickableIconManagerImpl.h"
#include "ClickableImpl.h"
#include "ClickableManagerImpl.h"
#include "MarkerImpl.h"
#include "clickable/ClickableClasses.h"
#include "clickable/ClickableIcons.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace HV {

namespace {

// Constructing these namespace-scope objects registers each implementation under its class id, and
// code elsewhere can then create an object by that id without seeing the implementation's header.
// The registrations last as long as the library's static objects do, so nothing has to call into
// this code.
constexpr const char* kLibrary = "clickable";

template <class T>
using Aggregatable = ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<T>>;

const Aggregatable<ClickableImpl> sClickable(CClickable::kCLSID, "HV::CClickable", "Clickable", kLibrary);
const Aggregatable<MarkerImpl> sMarker(CMarker::kCLSID, "HV::CMarker", "Marker", kLibrary);
const Aggregatable<ClickableIconImpl> sIcon(CClickableIcon::kCLSID, "HV::CClickableIcon", "Clickable icon", kLibrary);
// The singleton factory makes this one a shared object, whereas the aggregatable classes are made
// per request.
const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<ClickableIconManagerImpl>> sIcons(
    CClickableIconManager::kCLSID, "HV::CClickableIconManager", "Clickable icon manager", kLibrary);
const Aggregatable<ClickableManagerImpl> sManager(CClickableManager::kCLSID, "HV::CClickableManager",
                                                  "Clickable manager", kLibrary);

} // namespace

} // namespace HV
