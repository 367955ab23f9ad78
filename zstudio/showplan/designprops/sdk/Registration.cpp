// The plug-in's classes, installed while it is loaded (library name
// "zsshowplandesignprops", priority 0) and revoked when it is unloaded.
#include <string>
#include <utility>

#include "classes/PlanClassDescs.h"
#include "connection/ConnectionHandlerImpl.h"
#include "connection/ConnectionPage.h"
#include "element/ElementActions.h"
#include "element/ElementCommands.h"
#include "element/ElementHandlerImpl.h"
#include "element/ElementPage.h"
#include "group/ElementGroupPage.h"
#include "play2daudio/Play2DAudioHandlerImpl.h"
#include "stdelements/ChangeAttributePage.h"
#include "stdelements/HideNodePage.h"
#include "stdelements/Play2DAudioEditCmd.h"
#include "stdelements/Play2DAudioPage.h"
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

// Passed as the library argument of every registration below, either directly or through
// ComposedSingleton. As a constexpr pointer to a string literal it is set before any constructor
// in this file runs and stays valid until the last destructor has finished.
constexpr const char* kLibrary = "zsshowplandesignprops";

// Takes the same four arguments as the singleton registrations (class id, class name, description,
// library) but supplies its own factory type. Only the two ChangeAttributeElement value
// descriptions use it.
template <class T>
using Aggregatable = ZStudio::PluginClass<ZUtils::AggregatableFactoryImpl<T>>;

// A singleton registration whose class name and description are made from parts: it
// keeps the two strings for as long as it registers the class.
template <class T>
class ComposedSingleton {
public:
    // Both strings are taken by value and moved into the members, so callers can pass temporaries
    // built by concatenation. The registration gets its pointers from the members: the parameters
    // have already been moved from at that point and die when the constructor returns.
    ComposedSingleton(const ZUtils::UUID& classId, std::string className, std::string description)
        : mClassName(std::move(className)), mDescription(std::move(description)),
          mClass(classId, mClassName.c_str(), mDescription.c_str(), kLibrary)
    {}

private:
    // Must stay declared before mClass. Members are constructed in declaration order, whatever
    // order the initializer list has, so declaring them later would make mClass read c_str() of
    // strings that do not exist yet. Being const, they are never reassigned, which would
    // invalidate those pointers. Short strings may also keep their characters inside the object
    // itself, so the pointers hold only while this object stays where it was built.
    const std::string mClassName, mDescription;
    // Declared last and therefore destroyed first: the registration ends while both names can
    // still be read.
    const ZStudio::PluginSingleton<T> mClass;
};

// A page's description, registered as "ZShowPlan::<name>Impl" and described by its
// name ("ElementDesc").
template <class Desc>
class DescClass : public ComposedSingleton<Desc> {
public:
    // Adds the namespace and the suffix itself, so callers pass the bare name: "TimeElementDesc"
    // gives the class name "ZShowPlan::TimeElementDescImpl" and the description "TimeElementDesc".
    // The text is not derived from Desc, so renaming the C++ type leaves the registered name as it
    // was.
    DescClass(const ZUtils::UUID& classId, const std::string& name)
        : ComposedSingleton<Desc>(classId, "ZShowPlan::" + name + "Impl", name)
    {}
};

// A service, registered as "ZShowPlan::C<name>" and described by its name
// ("ElementHandler").
template <class Handler>
class HandlerClass : public ComposedSingleton<Handler> {
public:
    // The "C" is added here and must not be part of the argument: "TimeConnectionHandler" is
    // registered as "ZShowPlan::CTimeConnectionHandler". A service whose description is not its
    // bare name cannot use this template and is registered through PluginSingleton directly.
    HandlerClass(const ZUtils::UUID& classId, const std::string& name)
        : ComposedSingleton<Handler>(classId, "ZShowPlan::C" + name, name)
    {}
};

// The class description of a plan class ("CTimeConnection"), registered at its own id as
// "<class>ClassDescBase", described as "ClassDescBase implementation for <class>".
template <class Desc>
class ClassDescBaseClass : public ComposedSingleton<Desc> {
public:
    // Takes no id because Desc::classId() supplies it. That call runs during static
    // initialization, so classId() must not depend on a dynamically initialized object of another
    // source file, whose order relative to this one is unspecified. Unlike the two templates
    // above, no namespace is put in front: "CTimelinePlan" becomes "CTimelinePlanClassDescBase".
    explicit ClassDescBaseClass(const std::string& describedClass)
        : ComposedSingleton<Desc>(Desc::classId(), describedClass + "ClassDescBase",
                                  "ClassDescBase implementation for " + describedClass)
    {}
};

using namespace ElementHelpers;

// From here on each object does its work by existing: nothing in this file refers to it by name,
// its constructor registers and its destructor revokes. Within this file they are constructed from
// top to bottom and destroyed in reverse. The k...Class ids are constexpr and so are ready before
// the first constructor runs.
const ZStudio::PluginSingleton<ConnectionHelpers::ChangePointCmd> sChangePoint(
    kChangePointCmdClass, "ZShowPlan::ChangePointCmd", "Change where a connection is connected.", kLibrary);
// Action classes use PluginNewEachTime, while commands and services are singletons. An action
// holds the data of one recorded edit, such as an old and a new duration, so two steps in the undo
// history must not share an object.
const ZStudio::PluginNewEachTime<ConnectionHelpers::ConnectActionImpl> sConnectAction(kConnectActionClass,
                                                                                      "ZShowPlan::CConnectAction",
                                                                                      "ConnectActionImpl", kLibrary);
// Qualified on purpose: the plain RemoveCmd registered further down under kRemoveElementCmdClass
// is a different type, which deletes an element and not a connection.
const ZStudio::PluginSingleton<ConnectionHelpers::RemoveCmd> sRemoveConnection(kRemoveConnectionCmdClass,
                                                                               "ZShowPlan::RemoveCmd",
                                                                               "Remove a connection", kLibrary);
const HandlerClass<ConnectionHandlerImpl> sConnectionHandler(kConnectionHandlerClass, "ConnectionHandler");
// Dissolves a whole group. The similarly named kUngroupCmdClass below takes a single element out
// of its group, so the two ids are not interchangeable.
const ZStudio::PluginSingleton<ElementGroupHelpers::UngroupCmd> sUngroupGroup(
    kUngroupGroupCmdClass, "ZShowPlan::ElementGroupHelpers::UngroupCmd", "Ungroup all items in a group", kLibrary);
const ZStudio::PluginSingleton<ElementGroupHelpers::AddElementsCmd> sAddElements(
    kAddGroupElementsCmdClass, "ZShowPlan::ElementGroupHelpers::AddElementsCmd", "Add Group Elements", kLibrary);
const DescClass<ElementGroupDescImpl> sGroupDesc(ElementGroupDescImpl::kCLSID, "ElementGroupDesc");
// Written out because the description carries the namespace. HandlerClass would produce the same
// class name, "ZShowPlan::CElementGroupHandler", but describe it as plain "ElementGroupHandler".
const ZStudio::PluginSingleton<ElementGroupHandlerImpl> sGroupHandler(kElementGroupHandlerClass,
                                                                      "ZShowPlan::CElementGroupHandler",
                                                                      "ZShowPlan::ElementGroupHandler", kLibrary);
// The one-element counterpart of kUngroupGroupCmdClass: the element moves to the group around its
// own group, and the group it leaves is kept.
const ZStudio::PluginSingleton<UngroupCmdImpl> sUngroup(kUngroupCmdClass, "ZShowPlan::UngroupCmdImpl",
                                                        "Remove from Group", kLibrary);
const ZStudio::PluginSingleton<ReparentCmd> sReparent(kReparentCmdClass, "ZShowPlan::ReparentCmd",
                                                      "Reparent an Element", kLibrary);
const ZStudio::PluginSingleton<RemoveCmd> sRemove(kRemoveElementCmdClass, "ZShowPlan::RemoveCmd", "Remove Element",
                                                  kLibrary);
// The registered name differs from the C++ type name here, as it does for the change-time and
// change-duration actions. It is an independent string, so keep it when renaming the type.
const ZStudio::PluginNewEachTime<ReparentActionImpl> sReparentAction(kReparentActionClass,
                                                                     "ZShowPlan::CReparentElementAction",
                                                                     "ReparentActionImpl", kLibrary);
const ZStudio::PluginSingleton<RemoveConnectorCmd> sRemoveConnector(kRemoveConnectorCmdClass,
                                                                    "ZShowPlan::RemoveConnectorCmd", "Remove Connector",
                                                                    kLibrary);
const ZStudio::PluginSingleton<RenameConnectorCmdImpl> sRenameConnector(kRenameConnectorCmdClass,
                                                                        "ZShowPlan::RenameConnectorCmdImpl",
                                                                        "Rename Connector", kLibrary);
const ZStudio::PluginNewEachTime<RenameCtorActionImpl> sRenameAction(kRenameCtorActionClass,
                                                                     "ZShowPlan::RenameCtorActionImpl",
                                                                     "RenameCtorActionImpl", kLibrary);
const ZStudio::PluginNewEachTime<RemoveCtorActionImpl> sRemoveAction(kRemoveCtorActionClass,
                                                                     "ZShowPlan::RemoveCtorActionImpl",
                                                                     "RemoveCtorActionImpl", kLibrary);
const HandlerClass<ElementHandlerImpl> sElementHandler(kElementHandlerClass, "ElementHandler");

const ZStudio::PluginSingleton<ChangeTimeCmdImpl> sChangeTime(kChangeTimeCmdClass, "ZShowPlan::ChangeTimeCmdImpl",
                                                              "Change Connector time", kLibrary);
const ZStudio::PluginNewEachTime<ChangeTimeActionImpl> sChangeTimeAction(kChangeTimeActionClass,
                                                                         "ZShowPlan::CTimeCtorChangeTimeAction",
                                                                         "ChangeTimeActionImpl", kLibrary);
const HandlerClass<TimeConnectorHandlerImpl> sTimeConnectorHandler(kTimeConnectorHandlerClass, "TimeConnectorHandler");

const DescClass<ElementDescImpl> sElementDesc(ElementDescImpl::kCLSID, "ElementDesc");
const DescClass<JunctionElementDescImpl> sJunctionDesc(JunctionElementDescImpl::kCLSID, "JunctionElementDesc");
// The namespace qualifier separates this command, which creates a tag on an element, from the
// CreateCmdImpl types below, which create connections, elements and groups.
const ZStudio::PluginSingleton<TaggableElementHelpers::CreateConnectorCmdImpl> sCreateConnector(
    kCreateConnectorCmdClass, "ZShowPlan::TaggableElementHelpers::CreateConnectorCmdImpl", "Create Connector",
    kLibrary);
const ZStudio::PluginNewEachTime<TaggableElementHelpers::CreateTimeCtorActionImpl> sCreateTagAction(
    kCreateTimeCtorActionClass, "ZShowPlan::TaggableElementHelpers::CreateTimeCtorActionImpl",
    "CreateTimeCtorActionImpl", kLibrary);
const DescClass<TaggableElementDescImpl> sTaggableDesc(TaggableElementDescImpl::kCLSID, "TaggableElementDesc");
const HandlerClass<TaggableElementHandlerImpl> sTaggableHandler(kTaggableElementHandlerClass, "TaggableElementHandler");
const DescClass<TimeConnectionDescImpl> sTimeConnectionDesc(TimeConnectionDescImpl::kCLSID, "TimeConnectionDesc");
// Complements the TimeConnectionDesc registration above: that one is registered at the
// description's kCLSID, this one describes the concrete class and takes its id from classId().
const ClassDescBaseClass<CTimeConnectionClassDescBase> sTimeConnectionClass("CTimeConnection");
const ZStudio::PluginSingleton<TimeConnectionHelpers::CreateCmdImpl> sCreateConnection(kCreateTimeConnectionCmdClass,
                                                                                       "ZShowPlan::CreateCmdImpl",
                                                                                       "Create Time Connection",
                                                                                       kLibrary);
const ZStudio::PluginNewEachTime<TimeConnectionHelpers::ChangeDurationActionImpl> sDurationAction(
    kChangeDurationActionClass, "ZShowPlan::CTimeConnChangeDurationAction", "ChangeDurationActionImpl", kLibrary);
const ZStudio::PluginSingleton<TimeConnectionHelpers::ChangeDurationCmd> sChangeDuration(
    kChangeDurationCmdClass, "ZShowPlan::ChangeDurationCmd", "Change Time Connection Duration", kLibrary);
const HandlerClass<TimeConnectionHandlerImpl> sTimeConnectionHandler(kTimeConnectionHandlerClass,
                                                                     "TimeConnectionHandler");
// The Connection interface's description: the base interface of the time connection's.
const DescClass<ConnectionDescImpl> sConnectionDesc(ConnectionDescImpl::classId(), "ConnectionDesc");
// ComposedSingleton is no help here, since it always wraps a PluginSingleton. The full names are
// therefore literals, which need no owner to keep them alive.
const Aggregatable<ChangeAttributeElementHelpers::AttrIdValueDescImpl> sAttrIdDesc(
    ChangeAttributeElementHelpers::AttrIdValueDescImpl::kCLSID,
    "ZShowPlan::ChangeAttributeElementHelpers::AttrIdValueDescImpl", "A value for an attribute or slot id", kLibrary);
const Aggregatable<ChangeAttributeElementHelpers::AttrTargetValueDescImpl> sAttrTargetDesc(
    ChangeAttributeElementHelpers::AttrTargetValueDescImpl::kCLSID,
    "ZShowPlan::ChangeAttributeElementHelpers::AttrTargetValueDescImpl", "A value for a ChangeAttributeElement target",
    kLibrary);
const DescClass<ChangeAttributeElementDescImpl> sChangeAttributeDesc(ChangeAttributeElementDescImpl::kCLSID,
                                                                     "ChangeAttributeElementDesc");
const ClassDescBaseClass<CChangeAttributeElementClassDescBase> sChangeAttributeClass("CChangeAttributeElement");
const DescClass<HideNodeElementDescImpl> sHideNodeDesc(HideNodeElementDescImpl::kCLSID, "HideNodeElementDesc");
const ClassDescBaseClass<CHideNodeElementClassDescBase> sHideNodeClass("CHideNodeElement");
// The matching page description, JunctionElementDesc, is registered further up next to
// ElementDesc.
const ClassDescBaseClass<CJunctionElementClassDescBase> sJunctionClass("CJunctionElement");
const DescClass<TimeElementDescImpl> sTimeElementDesc(TimeElementDescImpl::kCLSID, "TimeElementDesc");
// One of three types called CreateCmdImpl, in TimeConnectionHelpers, TimeElementHelpers and
// TimeElementGroupHelpers. Keep the qualifier, and use the class id to tell them apart, because
// the registered name "ZShowPlan::CreateCmdImpl" is also the time connection command's.
const ZStudio::PluginSingleton<TimeElementHelpers::CreateCmdImpl> sCreateTimeElement(kCreateTimeElementCmdClass,
                                                                                     "ZShowPlan::CreateCmdImpl",
                                                                                     "Create a time element", kLibrary);
const HandlerClass<TimeElementHandlerImpl> sTimeElementHandler(kTimeElementHandlerClass, "TimeElementHandler");
const ZStudio::PluginSingleton<TimeElementGroupHelpers::CreateCmdImpl> sGroupTimeElements(
    kGroupTimeElementsCmdClass, "ZShowPlan::TimeElementGroupHelpers::CreateCmdImpl", "Group", kLibrary);
// Spelled out for the same reason as the element group service: its description includes the
// namespace.
const ZStudio::PluginSingleton<TimeElementGroupHandlerImpl> sTimeElementGroupHandler(
    kTimeElementGroupHandlerClass, "ZShowPlan::CTimeElementGroupHandler", "ZShowPlan::TimeElementGroupHandler",
    kLibrary);
const ClassDescBaseClass<CTimelineGroupClassDescBase> sGroupClass("CTimelineGroup");
const ClassDescBaseClass<CTimelinePlanClassDescBase> sPlanClass("CTimelinePlan");
// The play-animation element's page, class, editor command and the puppet elements'.
const DescClass<PlayAnimationElementDescImpl> sPlayAnimationDesc(PlayAnimationElementDescImpl::kCLSID,
                                                                 "PlayAnimationElementDesc");
// A concrete class's description that goes through DescClass and not ClassDescBaseClass. Its id is
// therefore kCLSID and its name "ZShowPlan::CPlayAnimationElementDescImpl", without the
// "ClassDescBase" ending of the other element classes. The play-2D-audio class below follows the
// same pattern.
const DescClass<CPlayAnimationElementDescImpl> sPlayAnimationClass(CPlayAnimationElementDescImpl::kCLSID,
                                                                   "CPlayAnimationElementDesc");
const ZStudio::PluginSingleton<EditPlayAnimationCmd> sEditPlayAnimation(kEditPlayAnimationCmdClass,
                                                                        "ZShowPlan::EditPlayAnimationCmd",
                                                                        "Edit Play Animation...", kLibrary);
const DescClass<PuppetModeElementDescImpl> sPuppetModeDesc(PuppetModeElementDescImpl::kCLSID, "PuppetModeElementDesc");
const ClassDescBaseClass<CPuppetModeElementClassDescBase> sPuppetModeClass("CPuppetModeElement");
const DescClass<PuppetStopElementDescImpl> sPuppetStopDesc(PuppetStopElementDescImpl::kCLSID, "PuppetStopElementDesc");
const ClassDescBaseClass<CPuppetStopElementClassDescBase> sPuppetStopClass("CPuppetStopElement");

// The play-2D-audio element's page, class, split and merge, and its editor command.
const DescClass<Play2DAudioElementDescImpl> sPlay2DAudioDesc(Play2DAudioElementDescImpl::kCLSID,
                                                             "Play2DAudioElementDesc");
const DescClass<CPlay2DAudioElementDescImpl> sPlay2DAudioClass(CPlay2DAudioElementDescImpl::kCLSID,
                                                               "CPlay2DAudioElementDesc");
// Splitting and merging run other commands of this plug-in, among them those registered above for
// creating time elements, connectors and time connections, moving a connection's point and
// removing elements. Dropping one of those registrations would also affect this service, because a
// failing command cancels the whole step.
const HandlerClass<Play2DAudioElementHandlerImpl> sPlay2DAudioHandler(kPlay2DAudioElementHandlerClass,
                                                                      "Play2DAudioElementHandler");
// Leaves the new second element in the command context, whereas the merge command below only
// consumes a set of entries.
const ZStudio::PluginSingleton<SplitCmdImpl> sSplit(kSplitCmdClass, "ZShowPlan::SplitCmdImpl", "Split", kLibrary);
const ZStudio::PluginSingleton<MergeCmdImpl> sMerge(kMergeCmdClass, "ZShowPlan::MergeCmdImpl", "Merge", kLibrary);
const ZStudio::PluginSingleton<EditPlay2DAudioCmd> sEditPlay2DAudio(kEditPlay2DAudioCmdClass,
                                                                    "ZShowPlan::EditPlay2DAudioCmd",
                                                                    "Edit Play 2D Audio...", kLibrary);

} // namespace

} // namespace ZShowPlan
