/*
 * Gives zones a property page with one row, the simulation radius, and answers the host's
 * questions about viewing and creating them. ZoneHandlerImpl fills two tables in its constructor,
 * the page and the attribute items; the later calls for controls, constraints and items read them.
 * A rule on the radius is made separately for the page's controls and for its constraint list.
 * When a message says that the host made a zone, the handler runs a follow-up command on it. The
 * static object at the end registers the handler together with the descriptions of the zone
 * interface and class.
 */
#include "zsscene/ZoneEditor.h"

#include <string>
#include <vector>

#include "AttrItem.h"
#include "PictureIcons.h"
#include "TypeDescs.h"
#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zscene/Zone.h"
#include "zsdescriptions/CameraViewPlugin.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostViews.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/CommandContexts.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

using ZScene::Zone;

// bit 0 clear: the host offers the create command for zones.
constexpr uint32_t kZoneClassFlags = 0x20082;
constexpr int32_t kZoneClassCode = 2;

// A zone: a dashed square around two nodes.
constexpr const char* kZonePicture[] = {
    "                ", " ## ## ## ## ## ", " #            # ", "                ",
    " #   oo       # ", " #  oooo      # ", "    oooo        ", " #   oo    xx # ",
    " #         xxxx ", "           xxxx ", " #          xx# ", " #            # ",
    "                ", " #            # ", " ## ## ## ## ## ", "                ",
};
constexpr const char* kZoneColours = "  c None\n# c #405060\no c #40A040\nx c #C06030\n";

// The host's source-value rule with the radius in both places: the radius is its own
// bound, so the rule follows every change of it and never lowers it. Null when the
// host makes no such rule.
ZUtils::Ptr<SourceValueConstraint> radiusRule(Value* radius)
{
    // The result of create and the pointer are both tested, so a caller has a single thing to
    // check: an empty pointer means there is no rule to add.
    ZUtils::Ptr<SourceValueConstraint> rule;
    if (!radius || ZUtils::failed(rule.create(kSourceValueConstraintClass)) || !rule)
        return {};
    rule->setValues(radius, radius);
    return rule;
}

class ZoneHandlerImpl final : public SceneHandlerBase<ScenePlugin, CameraViewPlugin, LifetimePlugin> {
public:
    // The order of rows matters here. createControls takes the radius as values[0] and
    // createConstraints looks it up through rowDesc(0), so a row added ahead of it would silently
    // move the rule to another value.
    ZoneHandlerImpl()
    {
        describe("Zone", "Logically groups a portion of the scene graph",
                 registerPictureIcon("zstudio:scene:zone", kZonePicture, kZoneColours).get(),
                 {Zone::kIID, ZScene::CZone::kCLSID});
        mPage.setGroup(
            createPageDesc("Zone", "Zone properties", "<H3>Zone Properties</H3><P></P>", "zstudio/scene/zone"));
        // The descriptor is kept in a local because it is used twice: for the page row and for the
        // attribute item, so both show the same control. 3.4028235e38f is the largest finite
        // float, which leaves the radius practically unlimited.
        ZUtils::Ptr<ControlDesc> radius = makeFloatValueDesc(
            {kZoneSimRadiusKey, "Simulation Radius", "Maximum distance for simulation.",
             "<H3>Simulation Radius</H3><P>A Zone will be simulated (updated) when it is inside simulation radius of "
             "a simulation center.</P>"},
            1, 0.0f, 3.4028235e38f, 1.0f);
        mPage.addRow(radius,
                     bindValue<FnValueImpl<Zone, float>>(&Zone::getSimulationRadius, &Zone::setSimulationRadius));
        mItems.addItem(
            makeAttrItem(ZScene::kAttrSimulationRadius, "Simulation Radius", radius.get(), kFloatAttribute).get());
    }

    ZUtils::Result createControls(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        // Interfaces other than Zone get success and no controls, so a request for another
        // interface of the object does not count as an error.
        if (id != Zone::kIID)
            return ZUtils::kSuccess;
        return mPage.build(id, object, page,
                           [](InterfaceControlGroup* group, const std::vector<ZUtils::Ptr<Value>>& values) {
                               // The values arrive in row order, so values[0] is the radius. An
                               // empty list yields an empty rule instead of an access past the
                               // end.
                               ZUtils::Ptr<SourceValueConstraint> rule =
                                   values.empty() ? ZUtils::Ptr<SourceValueConstraint>() : radiusRule(values[0].get());
                               // A missing rule costs the page only the constraint; the row itself
                               // has already been built from the table.
                               if (rule)
                                   group->addValue(rule.get());
                           });
    }

    // The page's radius, found by its key, gets a rule of its own among the page's
    // constraints.
    ZUtils::Result createConstraints(const ZUtils::UUID& id, ZUtils::Unknown* page,
                                     ZUtils::Unknown* constraints) override
    {
        ZUtils::Ptr<ControlGroup> group;
        ZUtils::Ptr<ConstraintList> list;
        ZUtils::Ptr<Value> radius;
        // The tests run from left to right and depend on each other: group must be filled by the
        // first query before findValue can be called on it. A failure at any step returns success,
        // because a page without this rule still works.
        if (id != Zone::kIID || !page || !constraints || ZUtils::failed(group.query(page)) ||
            ZUtils::failed(list.query(constraints)) ||
            ZUtils::failed(group->findValue(mPage.rowDesc(0), radius.put())) || !radius)
            return ZUtils::kSuccess;
        if (ZUtils::Ptr<SourceValueConstraint> rule = radiusRule(radius.get()))
            list->addConstraint(rule.get());
        // Success is returned whether or not a rule could be made.
        return ZUtils::kSuccess;
    }

    ZUtils::Result getItems(ZUtils::UnknownCollector** out) override { return mItems.getItems(out); }

    // Every object may be viewed; a view of a zone shows the zone's own nodes.
    ZUtils::Result checkViewObject(ZUtils::Unknown*) override { return ZUtils::kSuccess; }
    // checkViewObject accepts every object, so an entry with no container behind it is first
    // turned away here, with kInvalidData.
    ZUtils::Result collectViewNodes(ZUtils::Unknown* entry, ZUtils::UnknownCollector** out) override
    {
        ZUtils::Ptr<ZScene::Container> container = objectBehindEntry<ZScene::Container>(entry);
        if (!container)
            return ZUtils::kInvalidData;
        container->getNodes(out);
        return ZUtils::kSuccess;
    }

    // A zone the host has just made gets the host's zone command, with the view the
    // create command ran in when it is the create command that made it.
    ZUtils::Result onLifetime(ZUtils::Unknown* entry, ZMessage::Message* message) override
    {
        // Three conditions must hold before anything is done: the message is of the object-made
        // type, it carries a flags field, and kMadeByHostFlag is set in it. Anything else is
        // ignored with success, as it is no concern of this handler.
        ZUtils::Ptr<ZMessage::Field> flags;
        if (!message || message->getType() != kObjectMadeMessage ||
            ZUtils::failed(message->getField(kFlagsField, flags.put())) || !flags ||
            !(flags->getUInt() & kMadeByHostFlag))
            return ZUtils::kSuccess;
        // The context names the new zone as the target of the command that is run below.
        ZUtils::Ptr<ZMessage::Message> context = makeCommandContext(kTargetObjectField, entry);
        ZUtils::Ptr<CommandExecutor> executor(kCommandExecutorClass);
        if (!context || !executor)
            return ZUtils::kSuccess;
        ZUtils::Ptr<Command> running;
        ZUtils::Ptr<ZMessage::Message> runningContext;
        // Asking for the create command by its class id gives an object to compare with. The
        // comparison is by pointer, so it relies on the executor reporting that same object as the
        // running command.
        ZUtils::Ptr<Command> create(kCreateObjectCommand);
        if (ZUtils::succeeded(executor->getCurrentCommand(running.put(), runningContext.put())) && running && create &&
            running.get() == create.get() && runningContext) {
            // The view is optional. If the field is absent or does not hold a ViewportHolder, the
            // context simply goes without one and the command still runs.
            ZUtils::Ptr<ZMessage::Field> view;
            ZUtils::Ptr<ZUtils::Unknown> shown;
            if (ZUtils::succeeded(runningContext->getField(kViewField, view.put())) && view &&
                ZUtils::succeeded(view->getObject(ViewportHolder::kIID, shown.putVoid())) && shown)
                context->addObjectField(kViewField, shown.get());
        }
        // This line is reached with or without a view in the context, so the command must cope
        // with both.
        executeCommandByClassId(executor.get(), kZoneCreatedCommand, context.get());
        return ZUtils::kSuccess;
    }

private:
    // Row 0 is the simulation radius; see the constructor for who depends on that.
    ValueGroupTable mPage;
    ScenePluginBase mItems;
};

const SceneEditorClasses<ZoneHandlerImpl, BasedInterfaceDesc<Zone, ZScene::Container>,
                         CodedClassDesc<ZScene::CZone, kZoneClassFlags, kZoneClassCode>>
    sZoneClasses(kZoneHandlerClass, Zone::kIID, "ZScene::Zone", ZScene::CZone::kCLSID, "ZScene::CZone", "zsscene");

} // namespace

} // namespace ZStudio
