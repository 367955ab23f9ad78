// The plug-in's classes, installed while it is loaded (library name
// "zsshowplandesignprops", priority 0) and revoked when it is unloaded.
#include "classes/PlanClassDescs.h"
#include "element/ElementActions.h"
#include "element/ElementCommands.h"
#include "element/ElementHandlerImpl.h"
#include "element/ElementPage.h"
#include "timeconnector/TimeConnectorHandlerImpl.h"
#include "zsframework/PluginRegistration.h"
#include "zutils/ClassFactory.h"

namespace ZShowPlan {

namespace {

constexpr const char* kLibrary = "zsshowplandesignprops";

template <class T>
using NewEachTime = ZStudio::PluginClass<ZUtils::NonAggregatableFactoryImpl<T>>;
template <class T>
using OneShared = ZStudio::PluginClass<ZUtils::SingletonFactoryImpl<T>>;

using namespace ElementHelpers;

const OneShared<UngroupCmdImpl> sUngroup(kUngroupCmdClass, "ZShowPlan::UngroupCmdImpl", "Remove from Group", kLibrary);
const OneShared<ReparentCmd> sReparent(kReparentCmdClass, "ZShowPlan::ReparentCmd", "Reparent an Element", kLibrary);
const OneShared<RemoveCmd> sRemove(kRemoveElementCmdClass, "ZShowPlan::RemoveCmd", "Remove Element", kLibrary);
const NewEachTime<ReparentActionImpl> sReparentAction(kReparentActionClass, "ZShowPlan::CReparentElementAction",
                                                      "ReparentActionImpl", kLibrary);
const OneShared<RemoveConnectorCmd> sRemoveConnector(kRemoveConnectorCmdClass, "ZShowPlan::RemoveConnectorCmd",
                                                     "Remove Connector", kLibrary);
const OneShared<RenameConnectorCmdImpl> sRenameConnector(kRenameConnectorCmdClass, "ZShowPlan::RenameConnectorCmdImpl",
                                                         "Rename Connector", kLibrary);
const NewEachTime<RenameCtorActionImpl> sRenameAction(kRenameCtorActionClass, "ZShowPlan::RenameCtorActionImpl",
                                                      "RenameCtorActionImpl", kLibrary);
const NewEachTime<RemoveCtorActionImpl> sRemoveAction(kRemoveCtorActionClass, "ZShowPlan::RemoveCtorActionImpl",
                                                      "RemoveCtorActionImpl", kLibrary);
const OneShared<ElementHandlerImpl> sElementHandler(kElementHandlerClass, "ZShowPlan::CElementHandler",
                                                    "ElementHandler", kLibrary);

const OneShared<ChangeTimeCmdImpl> sChangeTime(kChangeTimeCmdClass, "ZShowPlan::ChangeTimeCmdImpl",
                                               "Change Connector time", kLibrary);
const NewEachTime<ChangeTimeActionImpl> sChangeTimeAction(kChangeTimeActionClass,
                                                          "ZShowPlan::CTimeCtorChangeTimeAction",
                                                          "ChangeTimeActionImpl", kLibrary);
const OneShared<TimeConnectorHandlerImpl> sTimeConnectorHandler(kTimeConnectorHandlerClass,
                                                                "ZShowPlan::CTimeConnectorHandler",
                                                                "TimeConnectorHandler", kLibrary);

const OneShared<ElementDescImpl> sElementDesc(ElementDescImpl::kCLSID, "ZShowPlan::ElementDescImpl", "ElementDesc",
                                              kLibrary);
const OneShared<JunctionElementDescImpl> sJunctionDesc(JunctionElementDescImpl::kCLSID,
                                                       "ZShowPlan::JunctionElementDescImpl", "JunctionElementDesc",
                                                       kLibrary);
const OneShared<CJunctionElementClassDescBase> sJunctionClass(CJunctionElementClassDescBase::classId(),
                                                              "CJunctionElementClassDescBase",
                                                              "ClassDescBase implementation for CJunctionElement",
                                                              kLibrary);
const OneShared<CTimelineGroupClassDescBase> sGroupClass(CTimelineGroupClassDescBase::classId(),
                                                         "CTimelineGroupClassDescBase",
                                                         "ClassDescBase implementation for CTimelineGroup", kLibrary);
const OneShared<CTimelinePlanClassDescBase> sPlanClass(CTimelinePlanClassDescBase::classId(),
                                                       "CTimelinePlanClassDescBase",
                                                       "ClassDescBase implementation for CTimelinePlan", kLibrary);

} // namespace

} // namespace ZShowPlan
