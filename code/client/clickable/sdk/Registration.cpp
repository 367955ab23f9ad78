// The clickable library's classes, installed while the library is loaded.
#include "ClickableImpl.h"
#include "ClickableManagerImpl.h"
#include "MarkerImpl.h"
#include "clickable/ClickableClasses.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace HV {

namespace {

constexpr const char* kLibrary = "clickable";

template <class T>
using Aggregatable = ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<T>>;

const Aggregatable<ClickableImpl> sClickable(CClickable::kCLSID, "HV::CClickable", "Clickable", kLibrary);
const Aggregatable<MarkerImpl> sMarker(CMarker::kCLSID, "HV::CMarker", "Marker", kLibrary);
const Aggregatable<ClickableManagerImpl> sManager(CClickableManager::kCLSID, "HV::CClickableManager",
                                                  "Clickable manager", kLibrary);

} // namespace

} // namespace HV
