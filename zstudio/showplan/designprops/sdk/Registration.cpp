// The plug-in's classes, installed while it is loaded (library name
// "zsshowplandesignprops", priority 0) and revoked when it is unloaded.
#include "classes/PlanClassDescs.h"
#include "connection/ConnectionHandlerImpl.h"
#include "connection/ConnectionPage.h"
#include "element/ElementActions.h"
#include "element/ElementCommands.h"
#include "element/ElementHandlerImpl.h"
#include "element/ElementPage.h"
#include "group/ElementGroupPage.h"
#include "stdelements/ChangeAttributePage.h"
#include "stdelements/HideNodePage.h"
#include "stdelements/PlayAnimationEditCmd.h"
#include "stdelements/PlayAnimationPage.h"
#include "stdelements/PuppetPages.h"
#include "taggable/TaggableElementPage.h"
#include "timeconnection/TimeConnectionHandlerImpl.h"
#include "timeconnection/TimeConnectionPage.h"
#include "timeconnector/TimeConnectorHandlerImpl.h"
#include "timeelement/TimeElementHandlerImpl.h"
#include "timeelement/TimeElementPage.h"
#include "zsframework/PluginRegistration.h"
#include "zutils/ClassFactory.h"

namespace ZShowPlan {

namespace {

constexpr const char* kLibrary = "zsshowplandesignprops";

template <class T>
using NewEachTime = ZStudio::PluginClass<ZUtils::NonAggregatableFactoryImpl<T>>;
template <class T>
using OneShared = ZStudio::PluginClass<ZUtils::SingletonFactoryImpl<T>>;
template <class T>
using Aggregatable = ZStudio::PluginClass<ZUtils::AggregatableFactoryImpl<T>>;

using namespace ElementHelpers;

const OneShared<ConnectionHelpers::ChangePointCmd> sChangePoint(kChangePointCmdClass, "ZShowPlan::ChangePointCmd",
                                                                "Change where a connection is connected.", kLibrary);
const NewEachTime<ConnectionHelpers::ConnectActionImpl> sConnectAction(kConnectActionClass, "ZShowPlan::CConnectAction",
                                                                       "ConnectActionImpl", kLibrary);
const OneShared<ConnectionHelpers::RemoveCmd> sRemoveConnection(kRemoveConnectionCmdClass, "ZShowPlan::RemoveCmd",
                                                                "Remove a connection", kLibrary);
const OneShared<ConnectionHandlerImpl> sConnectionHandler(kConnectionHandlerClass, "ZShowPlan::CConnectionHandler",
                                                          "ConnectionHandler", kLibrary);
const OneShared<ElementGroupHelpers::UngroupCmd> sUngroupGroup(kUngroupGroupCmdClass,
                                                               "ZShowPlan::ElementGroupHelpers::UngroupCmd",
                                                               "Ungroup all items in a group", kLibrary);
const OneShared<ElementGroupHelpers::AddElementsCmd> sAddElements(kAddGroupElementsCmdClass,
                                                                  "ZShowPlan::ElementGroupHelpers::AddElementsCmd",
                                                                  "Add Group Elements", kLibrary);
const OneShared<ElementGroupDescImpl> sGroupDesc(ElementGroupDescImpl::kCLSID, "ZShowPlan::ElementGroupDescImpl",
                                                 "ElementGroupDesc", kLibrary);
const OneShared<ElementGroupHandlerImpl> sGroupHandler(kElementGroupHandlerClass, "ZShowPlan::CElementGroupHandler",
                                                       "ZShowPlan::ElementGroupHandler", kLibrary);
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
const OneShared<TaggableElementHelpers::CreateConnectorCmdImpl> sCreateConnector(
    kCreateConnectorCmdClass, "ZShowPlan::TaggableElementHelpers::CreateConnectorCmdImpl", "Create Connector",
    kLibrary);
const NewEachTime<TaggableElementHelpers::CreateTimeCtorActionImpl> sCreateTagAction(
    kCreateTimeCtorActionClass, "ZShowPlan::TaggableElementHelpers::CreateTimeCtorActionImpl",
    "CreateTimeCtorActionImpl", kLibrary);
const OneShared<TaggableElementDescImpl> sTaggableDesc(TaggableElementDescImpl::kCLSID,
                                                       "ZShowPlan::TaggableElementDescImpl", "TaggableElementDesc",
                                                       kLibrary);
const OneShared<TaggableElementHandlerImpl> sTaggableHandler(kTaggableElementHandlerClass,
                                                             "ZShowPlan::CTaggableElementHandler",
                                                             "TaggableElementHandler", kLibrary);
const OneShared<TimeConnectionDescImpl> sTimeConnectionDesc(TimeConnectionDescImpl::kCLSID,
                                                            "ZShowPlan::TimeConnectionDescImpl", "TimeConnectionDesc",
                                                            kLibrary);
const OneShared<CTimeConnectionClassDescBase> sTimeConnectionClass(CTimeConnectionClassDescBase::classId(),
                                                                   "CTimeConnectionClassDescBase",
                                                                   "ClassDescBase implementation for CTimeConnection",
                                                                   kLibrary);
const OneShared<TimeConnectionHelpers::CreateCmdImpl> sCreateConnection(kCreateTimeConnectionCmdClass,
                                                                        "ZShowPlan::CreateCmdImpl",
                                                                        "Create Time Connection", kLibrary);
const NewEachTime<TimeConnectionHelpers::ChangeDurationActionImpl> sDurationAction(
    kChangeDurationActionClass, "ZShowPlan::CTimeConnChangeDurationAction", "ChangeDurationActionImpl", kLibrary);
const OneShared<TimeConnectionHelpers::ChangeDurationCmd> sChangeDuration(kChangeDurationCmdClass,
                                                                          "ZShowPlan::ChangeDurationCmd",
                                                                          "Change Time Connection Duration", kLibrary);
const OneShared<TimeConnectionHandlerImpl> sTimeConnectionHandler(kTimeConnectionHandlerClass,
                                                                  "ZShowPlan::CTimeConnectionHandler",
                                                                  "TimeConnectionHandler", kLibrary);
// The Connection interface's description: the base interface of the time connection's.
const OneShared<ConnectionDescImpl> sConnectionDesc(ConnectionDescImpl::classId(), "ZShowPlan::ConnectionDescImpl",
                                                    "ConnectionDesc", kLibrary);
const Aggregatable<ChangeAttributeElementHelpers::AttrIdValueDescImpl> sAttrIdDesc(
    ChangeAttributeElementHelpers::AttrIdValueDescImpl::kCLSID,
    "ZShowPlan::ChangeAttributeElementHelpers::AttrIdValueDescImpl", "A value for an attribute or slot id", kLibrary);
const Aggregatable<ChangeAttributeElementHelpers::AttrTargetValueDescImpl> sAttrTargetDesc(
    ChangeAttributeElementHelpers::AttrTargetValueDescImpl::kCLSID,
    "ZShowPlan::ChangeAttributeElementHelpers::AttrTargetValueDescImpl", "A value for a ChangeAttributeElement target",
    kLibrary);
const OneShared<ChangeAttributeElementDescImpl> sChangeAttributeDesc(ChangeAttributeElementDescImpl::kCLSID,
                                                                     "ZShowPlan::ChangeAttributeElementDescImpl",
                                                                     "ChangeAttributeElementDesc", kLibrary);
const OneShared<CChangeAttributeElementClassDescBase> sChangeAttributeClass(
    CChangeAttributeElementClassDescBase::classId(), "CChangeAttributeElementClassDescBase",
    "ClassDescBase implementation for CChangeAttributeElement", kLibrary);
const OneShared<HideNodeElementDescImpl> sHideNodeDesc(HideNodeElementDescImpl::kCLSID,
                                                       "ZShowPlan::HideNodeElementDescImpl", "HideNodeElementDesc",
                                                       kLibrary);
const OneShared<CHideNodeElementClassDescBase> sHideNodeClass(CHideNodeElementClassDescBase::classId(),
                                                              "CHideNodeElementClassDescBase",
                                                              "ClassDescBase implementation for CHideNodeElement",
                                                              kLibrary);
const OneShared<CJunctionElementClassDescBase> sJunctionClass(CJunctionElementClassDescBase::classId(),
                                                              "CJunctionElementClassDescBase",
                                                              "ClassDescBase implementation for CJunctionElement",
                                                              kLibrary);
const OneShared<TimeElementDescImpl> sTimeElementDesc(TimeElementDescImpl::kCLSID, "ZShowPlan::TimeElementDescImpl",
                                                      "TimeElementDesc", kLibrary);
const OneShared<TimeElementHelpers::CreateCmdImpl> sCreateTimeElement(kCreateTimeElementCmdClass,
                                                                      "ZShowPlan::CreateCmdImpl",
                                                                      "Create a time element", kLibrary);
const OneShared<TimeElementHandlerImpl> sTimeElementHandler(kTimeElementHandlerClass, "ZShowPlan::CTimeElementHandler",
                                                            "TimeElementHandler", kLibrary);
const OneShared<TimeElementGroupHelpers::CreateCmdImpl> sGroupTimeElements(
    kGroupTimeElementsCmdClass, "ZShowPlan::TimeElementGroupHelpers::CreateCmdImpl", "Group", kLibrary);
const OneShared<TimeElementGroupHandlerImpl> sTimeElementGroupHandler(kTimeElementGroupHandlerClass,
                                                                      "ZShowPlan::CTimeElementGroupHandler",
                                                                      "ZShowPlan::TimeElementGroupHandler", kLibrary);
const OneShared<CTimelineGroupClassDescBase> sGroupClass(CTimelineGroupClassDescBase::classId(),
                                                         "CTimelineGroupClassDescBase",
                                                         "ClassDescBase implementation for CTimelineGroup", kLibrary);
const OneShared<CTimelinePlanClassDescBase> sPlanClass(CTimelinePlanClassDescBase::classId(),
                                                       "CTimelinePlanClassDescBase",
                                                       "ClassDescBase implementation for CTimelinePlan", kLibrary);
// The play-animation element's page, class, editor command and the puppet elements'.
const OneShared<PlayAnimationElementDescImpl> sPlayAnimationDesc(PlayAnimationElementDescImpl::kCLSID,
                                                                 "ZShowPlan::PlayAnimationElementDescImpl",
                                                                 "PlayAnimationElementDesc", kLibrary);
const OneShared<CPlayAnimationElementDescImpl> sPlayAnimationClass(CPlayAnimationElementDescImpl::kCLSID,
                                                                   "ZShowPlan::CPlayAnimationElementDescImpl",
                                                                   "CPlayAnimationElementDesc", kLibrary);
const OneShared<EditPlayAnimationCmd> sEditPlayAnimation(kEditPlayAnimationCmdClass, "ZShowPlan::EditPlayAnimationCmd",
                                                         "Edit Play Animation...", kLibrary);
const OneShared<PuppetModeElementDescImpl> sPuppetModeDesc(PuppetModeElementDescImpl::kCLSID,
                                                           "ZShowPlan::PuppetModeElementDescImpl",
                                                           "PuppetModeElementDesc", kLibrary);
const OneShared<CPuppetModeElementClassDescBase> sPuppetModeClass(CPuppetModeElementClassDescBase::classId(),
                                                                  "CPuppetModeElementClassDescBase",
                                                                  "ClassDescBase implementation for CPuppetModeElement",
                                                                  kLibrary);
const OneShared<PuppetStopElementDescImpl> sPuppetStopDesc(PuppetStopElementDescImpl::kCLSID,
                                                           "ZShowPlan::PuppetStopElementDescImpl",
                                                           "PuppetStopElementDesc", kLibrary);
const OneShared<CPuppetStopElementClassDescBase> sPuppetStopClass(CPuppetStopElementClassDescBase::classId(),
                                                                  "CPuppetStopElementClassDescBase",
                                                                  "ClassDescBase implementation for CPuppetStopElement",
                                                                  kLibrary);

} // namespace

} // namespace ZShowPlan
