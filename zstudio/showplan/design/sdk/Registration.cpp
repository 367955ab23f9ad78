// The plan runtime's classes, installed while the library is loaded.
#include "ChangeAttributeElementImpl.h"
#include "HideNodeElementImpl.h"
#include "JunctionElementImpl.h"
#include "Play2DAudioElementImpl.h"
#include "PlayAnimationElementImpl.h"
#include "PuppetElements.h"
#include "TimeConnectionImpl.h"
#include "TimeConnectorClassDesc.h"
#include "TimelineExecutiveImpl.h"
#include "TimelineGroupImpl.h"
#include "zsshowplanbase/ShowPlanLog.h"
#include "zsshowplanbase/TimeConnectorImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/LogSite.h"

namespace ZShowPlan {

namespace {

// Installs a factory for each class of the plan runtime through static objects whose constructors
// run as the library loads. Each entry ties a class id to a name, a description and the library
// name, and its alias decides how objects are made: as part of an outer object if wanted,
// separately on each request, or as one shared instance. Statics in one source file are
// initialized from top to bottom, so the order of the lines matters.
constexpr const char* kLibrary = "zsshowplandesign";

// For classes that can be built inside an outer object; their constructor takes that outer object,
// as TimeConnectionImpl's does.
template <class T>
using Aggregatable = ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<T>>;
// Gives each caller a separate object, which cannot be made part of another.
template <class T>
using NewEachTime = ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<T>>;
// Hands the same object to everyone who asks, so it suits a class whose users may share its state.
template <class T>
using OneShared = ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<T>>;

// The log category is asked for before any class is installed.
const uint32_t sCategory = ZUtils::LogCategory(kShowPlanCategory).id();

const Aggregatable<ChangeAttributeElementImpl> sChangeAttribute(
    ChangeAttributeElementImpl::kCLSID, "ZShowPlan::CChangeAttributeElement",
    "A timeline element that changes an attribute of an object over time.", kLibrary);
const Aggregatable<JunctionElementImpl> sJunction(JunctionElementImpl::kCLSID, "ZShowPlan::CJunctionElement",
                                                  "A placeholder timeline element", kLibrary);
const Aggregatable<HideNodeElementImpl> sHideNode(HideNodeElementImpl::kCLSID, "ZShowPlan::CHideNodeElement",
                                                  "A timeline element that shows orhides a node", kLibrary);
const Aggregatable<PlayAnimationElementImpl> sPlayAnimation(PlayAnimationElementImpl::kCLSID,
                                                            "ZShowPlan::CPlayAnimationElement",
                                                            "A timeline element that animates a transform", kLibrary);
const Aggregatable<Play2DAudioElementImpl> sPlay2DAudio(Play2DAudioElementImpl::kCLSID,
                                                        "ZShowPlan::CPlay2DAudioElement",
                                                        "A timeline element that plays an audio clip", kLibrary);
const Aggregatable<PuppetModeElementImpl> sPuppetMode(PuppetModeElementImpl::kCLSID, "ZShowPlan::CPuppetModeElement",
                                                      "A timeline element that sets the mode on a puppet", kLibrary);
const Aggregatable<PuppetStopElementImpl> sPuppetStop(PuppetStopElementImpl::kCLSID, "ZShowPlan::CPuppetStopElement",
                                                      "A timeline element that starts or stops a puppet", kLibrary);
// The same class id is reported by TimeConnectionImpl::getPersistentInfo, so changing it would
// also change what stored connections are identified by.
const Aggregatable<TimeConnectionImpl> sConnection(TimeConnectionImpl::kCLSID, "ZShowPlan::CTimeConnection",
                                                   "A connection between two TimeElements", kLibrary);
const NewEachTime<TimeConnectorImpl> sConnector(TimeConnectorImpl::kCLSID, "ZShowPlan::CTimeConnector",
                                                "A connector on a TimeElement", kLibrary);
const OneShared<TimeConnectorClassDesc> sConnectorDesc(TimeConnectorClassDesc::classId(), "CTimeConnectorClassDescBase",
                                                       "ClassDescBase implementation for CTimeConnector", kLibrary);
// Registered under the id that the CTimelineExecutive constructor passes on, so declaring one
// leads here. A plan and its current time belong to one executive, which is why instances are not
// shared.
const NewEachTime<TimelineExecutiveImpl> sExecutive(CTimelineExecutive::kCLSID, "ZShowPlan::CTimelineExecutive",
                                                    "Runs a timeline", kLibrary);
const Aggregatable<TimelineGroupImpl> sGroup(TimelineGroupImpl::kCLSID, "ZShowPlan::CTimelineGroup",
                                             "Top-level of a timeline show plan", kLibrary);
// Shares its description with the group above; the class id and the name tell the two apart.
const Aggregatable<TimelinePlanImpl> sPlan(TimelinePlanImpl::kCLSID, "ZShowPlan::CTimelinePlan",
                                           "Top-level of a timeline show plan", kLibrary);

} // namespace

} // namespace ZShowPlan
