// The markup library's classes, installed while the library is loaded.
#include "BubbleImpl.h"
#include "HoopDataImpl.h"
#include "MarkupManagerImpl.h"
#include "PoleDataImpl.h"
#include "markup/Markups.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace HV {

namespace {

constexpr const char* kLibrary = "markup";

template <class T>
using Aggregatable = ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<T>>;

const Aggregatable<BubbleImpl> sBubble(CBubble::kCLSID, "HV::CBubble", "Bubble", kLibrary);
const Aggregatable<HoopDataImpl> sHoopData(CHoopData::kCLSID, "HV::CHoopData", "HoopData", kLibrary);
const Aggregatable<PoleDataImpl> sPoleData(CPoleData::kCLSID, "HV::CPoleData", "PoleData", kLibrary);
const Aggregatable<MarkupManagerImpl> sManager(CMarkupManager::kCLSID, "HV::CMarkupManager", "Markup manager",
                                               kLibrary);

} // namespace

} // namespace HV
