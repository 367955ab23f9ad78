// The application services, installed while the library is loaded.
#include "DataNoticeBoardImpl.h"
#include "DatabaseResolverImpl.h"
#include "DateImpl.h"
#include "FaderImpl.h"
#include "HVRegistryConfigImpl.h"
#include "MouseCursorImpl.h"
#include "PPParameterSetterImpl.h"
#include "ProgressMonitorImpl.h"
#include "ResolutionManagerImpl.h"
#include "ServerManagerImpl.h"
#include "ShapesImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace HV {

namespace {

// A constant expression, so it has its value before the constructors of the registration objects
// below run.
constexpr const char* kLibrary = "misc";

// For classes whose users must share one object and its state.
template <class T>
using Singleton = ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<T>>;
// For classes that can be made as part of an outer object; PPParameterSetterImpl, for one, takes
// that outer object in its constructor and passes it to its node base.
template <class T>
using Aggregatable = ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<T>>;
// Makes a separate object for each request.
template <class T>
using NewEachTime = ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<T>>;

// Nothing refers to these objects by name; they exist for what their constructors do as the
// library loads. Removing one takes its class out of the registered set, and lookups by that class
// id lose their factory.
const Singleton<DateImpl> sDate(kDateClass, "HV::CDate", "Date", kLibrary);
const Singleton<DatabaseResolverImpl> sResolver(kDatabaseResolverClass, "HV::CHalvoranDatabaseResolver",
                                                "Halvoran database resolver", kLibrary);
const Singleton<FaderImpl> sFader(kFaderClass, "HV::CFader", "Fader", kLibrary);
const Singleton<MouseCursorImpl> sMouseCursor(kMouseCursorClass, "HV::CMouseCursor", "Mouse cursor", kLibrary);
const Aggregatable<PPParameterSetterImpl> sPPParameterSetter(kPPParameterSetterClass, "HV::CPPParameterSetter",
                                                             "Post-processing parameter setter", kLibrary);
// Separate monitors cost little: the class has no fields, and all of them ask the same
// process-wide handles.
const NewEachTime<ProgressMonitorImpl> sProgress(kProgressMonitorClass, "HV::CProgressMonitor", "ProgressMonitor",
                                                 kLibrary);
// ResolutionManagerImpl finds this class by its id to read and store the selected size and the
// aspect ratios.
const Singleton<HVRegistryConfigImpl> sRegistry(kHVRegistryConfigClass, "HV::CHVRegistryConfig", "Registry Config",
                                                kLibrary);
// Has to be a single object, since it holds the listener list and the current selection.
const Singleton<ResolutionManagerImpl> sResolution(kResolutionManagerClass, "HV::CResolutionManager",
                                                   "Resolution manager", kLibrary);
const Singleton<ServerManagerImpl> sServers(kServerManagerClass, "HV::CServerManager", "Server manager", kLibrary);
const Singleton<DataNoticeBoardImpl> sDataNotices(kDataNoticeBoardClass, "HV::CDataNoticeBoard", "Data notice board",
                                                  kLibrary);
const Aggregatable<SphereImpl> sSphere(kSphereClass, "HV::CSphere", "Sphere", kLibrary);
const Aggregatable<EllipsoidImpl> sEllipsoid(kEllipsoidClass, "HV::CEllipsoid", "Ellipsoid", kLibrary);
const Aggregatable<DiscImpl> sDisc(kDiscClass, "HV::CDisc", "Disc shape", kLibrary);

} // namespace

} // namespace HV
