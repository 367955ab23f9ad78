// The plan runtime's classes, installed while the library is loaded.
#include "ShowPlanLog.h"
#include "TimelineExecutiveImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace ZShowPlan {

namespace {

constexpr const char* kLibrary = "zsshowplandesign";

template <class T>
using NewEachTime = ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<T>>;

const NewEachTime<TimelineExecutiveImpl> sExecutive(CTimelineExecutive::kCLSID, "ZShowPlan::CTimelineExecutive",
                                                    "Runs a timeline", kLibrary);

} // namespace

} // namespace ZShowPlan
