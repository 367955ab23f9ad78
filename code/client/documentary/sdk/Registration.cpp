// The documentary library's classes, installed while the library is loaded.
#include "DocumentaryImpl.h"
#include "DocumentaryManagerImpl.h"
#include "documentary/DocumentaryClasses.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace HV {

namespace {

constexpr const char* kLibrary = "documentary";

const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<DocumentaryImpl>> sDocumentary(CDocumentary::kCLSID,
                                                                                                 "HV::CDocumentary",
                                                                                                 "Documentary",
                                                                                                 kLibrary);
const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<DocumentaryManagerImpl>> sManager(
    kDocumentaryManagerClass, "HV::CDocumentaryManager", "DocumentaryManager", kLibrary);

} // namespace

} // namespace HV
