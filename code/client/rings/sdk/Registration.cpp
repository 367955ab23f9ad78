// The rings library's classes, installed while the library is loaded.
#include "PointMeshDataImpl.h"
#include "RingRocksImpl.h"
#include "RingsImpl.h"
#include "rings/PointMeshData.h"
#include "rings/RingRocks.h"
#include "rings/Rings.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace HV {

namespace {

// A compile-time constant, so it is set before the registrations below are constructed.
constexpr const char* kLibrary = "rings";

template <class T>
using Aggregatable = ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<T>>;

// These objects live as long as the library stays loaded and are constructed in the order written.
// Each id is the kCLSID of the public header, so callers and factory share one constant.
const Aggregatable<PointMeshDataImpl> sPointMeshData(CPointMeshData::kCLSID, "HV::CPointMeshData", "pointmeshdata",
                                                     kLibrary);
const Aggregatable<RingsImpl> sRings(CRings::kCLSID, "HV::CRings", "ring", kLibrary);
const Aggregatable<RingRocksImpl> sRingRocks(CRingRocks::kCLSID, "HV::CRingRocks", "ringrocks", kLibrary);

} // namespace

} // namespace HV
