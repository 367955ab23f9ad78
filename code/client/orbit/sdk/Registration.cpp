// The orbit library's classes, installed while the library is loaded.
#include "IAUIAGOrbitOrientationImpl.h"
#include "IndexedIAUIAGOrbitOrientationImpl.h"
#include "KeplerianElementalOrbitImpl.h"
#include "OrbitHoopImpl.h"
#include "OrbiterImpl.h"
#include "SimpleOrbitImpl.h"
#include "SubSolarOrbitImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace HV {

namespace {

// Shared by all the registrations below.
constexpr const char* kLibrary = "orbit";

// For classes whose constructor takes an outer object, so that they can be made as part of
// another.
template <class T>
using Aggregatable = ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<T>>;

// These are static objects: constructing them as the library loads registers the classes, and they
// last until it unloads. Nothing refers to them by name.
const Aggregatable<KeplerianElementalOrbitImpl> sKeplerian(CKeplerianElementalOrbit::kCLSID,
                                                           "HV::CKeplerianElementalOrbit", "Keplerian elemental orbit",
                                                           kLibrary);
const Aggregatable<IAUIAGOrbitOrientationImpl> sOrientation(CIAUIAGOrbitOrientation::kCLSID,
                                                            "HV::CIAUIAGOrbitOrientation", "IAU/AUG Orbit Orientation",
                                                            kLibrary);
// Has the same display text as the entry above, so only the class ID and the class name tell the
// two apart.
const Aggregatable<IndexedIAUIAGOrbitOrientationImpl> sIndexed(CIndexedIAUIAGOrbitOrientation::kCLSID,
                                                               "HV::CIndexedIAUIAGOrbitOrientation",
                                                               "IAU/AUG Orbit Orientation", kLibrary);
const Aggregatable<SimpleOrbitImpl> sSimple(CSimpleOrbit::kCLSID, "HV::CSimpleOrbit", "Simple orbit", kLibrary);
const Aggregatable<SubSolarOrbitImpl> sSubSolar(CSubSolarOrbit::kCLSID, "HV::CSubSolarOrbit", "Sub-solar orbit",
                                                kLibrary);
const Aggregatable<OrbitHoopImpl> sOrbitHoop(COrbitHoop::kCLSID, "HV::COrbitHoop", "Orbit hoop", kLibrary);
// A singleton, because the orbiter holds the lists of orbits, orientations and hoops:
// OrbitHoopImpl asks for it by class ID and must reach the same object that is updated. It takes
// no outer object, so the alias above does not fit.
const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<OrbiterImpl>> sOrbiter(COrbiter::kCLSID, "HV::COrbiter",
                                                                                      "Orbiter", kLibrary);

} // namespace

} // namespace HV
