// The stars library's classes, installed while the library is loaded.
#include "StarFieldDataImpl.h"
#include "StarFieldImpl.h"
#include "StarImpl.h"
#include "StarSurfaceRendererImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace HV {

namespace {

// The one library name that all four registrations below pass on.
constexpr const char* kLibrary = "stars";

// Aggregatable, so that an instance can be made as part of an outer object, which
// SurfaceRendererBase takes in its constructor.
template <class T>
using Aggregatable = ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<T>>;

// The id has to be the one the CStar pointer passes to its Ptr base.
const Aggregatable<StarImpl> sStar(CStar::kCLSID, "HV::CStar", "Star", kLibrary);
const Aggregatable<StarFieldDataImpl> sCatalogue(CStarFieldData::kCLSID, "HV::CStarFieldData", "StarFieldData",
                                                 kLibrary);
const Aggregatable<StarFieldImpl> sField(CStarField::kCLSID, "HV::CStarField", "Star Field", kLibrary);
// Has no pointer class of its own; it is named by the id constant alone.
const Aggregatable<StarSurfaceRendererImpl> sSurfaceRenderer(kStarSurfaceRendererClass, "HV::CStarSurfaceRenderer",
                                                             "Star Surface Renderer", kLibrary);

} // namespace

} // namespace HV
