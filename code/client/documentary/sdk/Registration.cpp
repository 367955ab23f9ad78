// The documentary library's classes, installed while the library is loaded.
#include "DocumentaryDescs.h"
#include "DocumentaryImpl.h"
#include "DocumentaryManagerImpl.h"
#include "documentary/DocumentaryClasses.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/LogSite.h"

namespace HV {

namespace {

constexpr const char* kLibrary = "documentary";

// For classes of which every request by class id should get the same instance.
template <class T>
using Singleton = ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<T>>;

// The one class here that is not a singleton: each request makes a new documentary, and the
// factory is the aggregatable kind because DocumentaryImpl's constructor takes an outer object.
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<DocumentaryImpl>> sDocumentary(CDocumentary::kCLSID,
                                                                                                 "HV::CDocumentary",
                                                                                                 "Documentary",
                                                                                                 kLibrary);
// A singleton because the indices only mean something within one list: content that adds
// documentaries and code that looks them up must reach the same entries.
const Singleton<DocumentaryManagerImpl> sManager(kDocumentaryManagerClass, "HV::CDocumentaryManager",
                                                 "DocumentaryManager", kLibrary);
// The descriptions hold only what their constructors set, so one shared instance serves every
// property page.
const Singleton<DocumentaryDescImpl> sDesc(DocumentaryDescImpl::kCLSID, "HV::DocumentaryDescImpl", "DocumentaryDesc",
                                           kLibrary);
const Singleton<CDocumentaryDescImpl> sClassDesc(CDocumentaryDescImpl::kCLSID, "HV::CDocumentaryDescImpl",
                                                 "CDocumentaryDesc", kLibrary);
// The tool descriptions' values log in "zstudio".
const uint32_t sToolsCategory = ZUtils::LogCategory("zstudio").id();

} // namespace

} // namespace HV
