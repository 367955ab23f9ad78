// The content library's classes, installed while the library is loaded.
#include "ClickableInfonodeImpl.h"
#include "ContentLog.h"
#include "FileUpdaterImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/LogSite.h"

namespace HV {

namespace {

constexpr const char* kLibrary = "content";

// The log category is asked for before any class is installed.
const uint32_t sCategory = ZUtils::LogCategory(kContentCategory).id();

template <class T>
using Registration = ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<T>>;

const Registration<ClickableInfonodeImpl> sClickableInfonode(CClickableInfonode::kCLSID, "HV::CClickableInfonode",
                                                             "ClickableInfonode", kLibrary);
const Registration<FileUpdaterImpl> sFileUpdater(CFileUpdater::kCLSID, "HV::CFileUpdater", "FileUpdater", kLibrary);

} // namespace

} // namespace HV
