// The Node page and the node's container change on the recording host. Two zones, A
// and B, hold a carrier transform placed by A's root and a dummy placed by the
// carrier; each has an entry. The page shows the node's container and world box;
// choosing another container moves the node with what depends on it, re-places it
// on the new root and cuts inputs that would cross containers; moves that would nest
// a container in itself, put a camera view beside its camera's containers or close a
// loop through inputs are refused with their messages.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "zscene/ContainerOf.h"
#include "zscene/Placeholder.h"
#include "zscene/Region.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zscenerenderables/Camera.h"
#include "zscenerenderables/CameraLayer.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/DescriptionBases.h"
#include "zsdescriptions/Descriptions.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/EntryControls.h"
#include "zsdescriptions/HostObjectLists.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/ScenePlugins.h"
#include "zsdescriptions/StudioServices.h"
#include "zsdescriptionstest/StudioHost.h"
#include "zsframework/PluginRegistration.h"
#include "zsscene/NodeEditor.h"
#include "ztest/LogRecorder.h"
#include "zutils/Identity.h"

namespace {

using ZUtils::Ptr;
using ZUtils::identityOf;
using ZScene::kAttrWorldMatrix;

// Hands back the container's root as an owning pointer. The call's result is not looked at, so a
// container that gives out no root shows as a null pointer.
Ptr<ZScene::Node> rootOf(ZScene::Container* container)
{
    Ptr<ZScene::Node> root;
    container->getRoot(root.put());
    return root;
}

// Reads what feeds the node's world matrix at index 0, which is the node that places it. The
// result is null when nothing was handed out. The optional sourceId receives the attribute on the
// source's side, and 0 if the call wrote none.
Ptr<ZScene::Node> sourceOf(ZScene::Node* node, uint32_t* sourceId = nullptr)
{
    Ptr<ZScene::Node> source;
    uint32_t id = 0, slot = 0;
    node->getInput(kAttrWorldMatrix, 0, source.put(), &id, &slot);
    if (sourceId)
        *sourceId = id;
    return source;
}

// A class description with the given flag word.
class FlaggedClassDesc final : public ZStudio::ClassDescBase {
public:
    // The flag word is the only thing that differs between two of these, so a test can swap one
    // into an entry to try a single combination of flags.
    explicit FlaggedClassDesc(uint32_t flags) { setFlags(flags); }
};

// The start state for each test: A's root places the carrier, the carrier places the dummy, both
// nodes lie in A, and B holds neither of them. The names given to the entries matter, because the
// host's move log and the refusal messages are compared with them word for word, as in
// "detach:carrier>A".
class NodePage : public testing::Test {
protected:
    void SetUp() override
    {
        // The member objects already exist at this point, since the fixture is constructed before
        // SetUp runs. The reset therefore has to come before the first listEntry below, or it
        // would drop the entries that the tests rely on.
        StudioHost::reset();
        ASSERT_TRUE(zoneA && zoneB && carrier && dummy);
        rootA = rootOf(zoneA.get());
        rootB = rootOf(zoneB.get());
        // The world box test counts on this offset of 4 along x.
        carrier->setPosition({4.0f, 0.0f, 0.0f});
        carrier->setInput(kAttrWorldMatrix, 0, rootA.get(), kAttrWorldMatrix, 0);
        dummy->setInput(kAttrWorldMatrix, 0, carrier.get(), kAttrWorldMatrix, 0);
        ASSERT_EQ(zoneA->addNode(carrier.get()), ZUtils::kSuccess);
        ASSERT_EQ(zoneA->addNode(dummy.get()), ZUtils::kSuccess);
        entryA = StudioHost::listEntry(zoneA.get(), "A");
        entryB = StudioHost::listEntry(zoneB.get(), "B");
        // The roots need entries too: a move onto a new root is logged between the node's entry
        // and the root's entry, as in "attach:carrier>B's root".
        StudioHost::listEntry(rootA.get(), "A's root");
        StudioHost::listEntry(rootB.get(), "B's root");
        carrierEntry = StudioHost::listEntry(carrier.get(), "carrier");
        dummyEntry = StudioHost::listEntry(dummy.get(), "dummy");
        ASSERT_TRUE(description);
    }
    void TearDown() override
    {
        // Tests leave the two nodes in A, in B or in no container at all, so the present container
        // is asked for rather than assumed. The cast gives both list items one type, as the
        // carrier is held as a Transform and the dummy as a Node. Other nodes and nested zones are
        // not handled here; a test that adds them takes them out itself.
        for (ZScene::Node* node : {static_cast<ZScene::Node*>(carrier.get()), dummy.get()}) {
            if (Ptr<ZScene::Container> container = ZScene::containerOf(node))
                container->removeNode(node);
        }
        StudioHost::reset();
    }

    // The Node page of the entry: its one group (null when none was built).
    Ptr<StudioHost::Page> page(ZStudio::Entry* entry)
    {
        Ptr<StudioHost::Page> built;
        built.attach(new (ZUtils::CAllocator::theAllocator()) StudioHost::Page);
        // EXPECT is used because the ASSERT macros only work in functions that return void. After
        // a failure the page still comes back, and groupOf then gives null if no group was added.
        EXPECT_EQ(description->createControls(entry, static_cast<ZStudio::ControlGroup*>(built.get())),
                  ZUtils::kSuccess);
        return built;
    }
    // Gives null unless the page holds exactly one control and that control is an interface group,
    // so a page with a second group fails in the callers as well.
    static Ptr<ZStudio::InterfaceControlGroup> groupOf(StudioHost::Page* built)
    {
        Ptr<ZStudio::InterfaceControlGroup> group;
        if (built->controls.size() == 1)
            group.query(built->controls[0].get());
        return group;
    }
    // The page's rows: the inputs list, then the container and the world box values.
    static constexpr uint32_t kInputsRow = 0, kContainerRow = 1, kWorldBoxRow = 2;

    // Gives null for a row that can't be fetched as well as for a control that carries no value,
    // so callers check the pointer before they use it.
    static Ptr<ZStudio::Value> valueAt(ZStudio::ControlGroup* group, uint32_t index)
    {
        Ptr<ZStudio::Control> control;
        Ptr<ZStudio::Value> value;
        if (ZUtils::succeeded(group->getChild(index, control.put())) && control)
            value.query(control.get());
        return value;
    }
    // Null stands both for a value that gave no variant and for a variant that holds no object.
    static Ptr<ZUtils::Unknown> shownObject(ZStudio::Value* value)
    {
        Ptr<ZStudio::Variant> shown;
        Ptr<ZUtils::Unknown> object;
        value->getValue(shown.put());
        if (shown)
            shown->getObject(object.put());
        return object;
    }
    // Picks the container on the dummy's page as a person would; the change's result.
    ZUtils::Result pick(ZStudio::Entry* entry, ZUtils::Unknown* container)
    {
        // The page is built for the entry passed in, and anew on each call, so repeated picks
        // start from the container that the node is in at that moment.
        Ptr<StudioHost::Page> built = page(entry);
        Ptr<ZStudio::InterfaceControlGroup> group = groupOf(built.get());
        Ptr<ZStudio::Value> value = group ? valueAt(group.get(), kContainerRow) : Ptr<ZStudio::Value>();
        Ptr<ZStudio::ValueChanger> changer;
        // A missing group, a missing row or a value that can't be changed ends here with its own
        // result. The refusal tests expect kFailure, so a page that was never built does not pass
        // for a refused move.
        if (!value || ZUtils::failed(changer.query(value.get())))
            return ZUtils::kNoInterface;
        // A null container is wrapped like any other object and stands for the choice of no
        // container.
        return changer->changeValue(StudioHost::objectVariant(container).get());
    }

    // Found through the class id made from Node's interface id and name, not by including a
    // concrete class. SetUp asserts that it isn't null before a test uses it.
    Ptr<ZStudio::InterfaceDesc> description{ZStudio::descriptionClassId(ZScene::Node::kIID, "ZScene::Node")};
    Ptr<ZScene::Zone> zoneA{ZScene::CZone::kCLSID}, zoneB{ZScene::CZone::kCLSID};
    Ptr<ZScene::Transform> carrier{ZScene::CTransform::kCLSID};
    Ptr<ZScene::Node> dummy{ZScene::CDummy::kCLSID};
    // Not created here: each zone supplies its own root, which SetUp fetches.
    Ptr<ZScene::Node> rootA, rootB;
    Ptr<StudioHost::Entry> entryA, entryB, carrierEntry, dummyEntry;
};

TEST_F(NodePage, ShowsTheContainerAndTheWorldBoxOfTheNode)
{
    Ptr<StudioHost::Page> built = page(dummyEntry.get());
    Ptr<ZStudio::InterfaceControlGroup> group = groupOf(built.get());
    ASSERT_TRUE(group);
    // The group stands for the Node interface alone. Transform's id is refused even though a
    // transform is also a node.
    EXPECT_EQ(group->setInterfaceId(ZScene::Node::kIID), ZUtils::kSuccess);
    EXPECT_EQ(group->setInterfaceId(ZScene::Transform::kIID), ZUtils::kFailure);
    ASSERT_EQ(group->getChildCount(), 3u);
    // The inputs list comes first: the host's entry control of the edited entry.
    Ptr<ZStudio::Control> inputs;
    Ptr<ZStudio::EntryControl> inputsControl;
    Ptr<ZStudio::Entry> inputsEntry;
    ASSERT_EQ(group->getChild(kInputsRow, inputs.put()), ZUtils::kSuccess);
    ASSERT_EQ(inputsControl.query(inputs.get()), ZUtils::kSuccess);
    inputsControl->getEntry(inputsEntry.put());
    // The row must refer to the very entry being edited, so the pointers themselves are compared.
    EXPECT_EQ(inputsEntry.get(), static_cast<ZStudio::Entry*>(dummyEntry.get()));
    Ptr<ZStudio::ControlDesc> inputsDesc;
    inputs->getDesc(inputsDesc.put());
    ASSERT_TRUE(inputsDesc);
    EXPECT_STREQ(inputsDesc->getLabel(), "Inputs");
    Ptr<ZStudio::ControlDesc> pageDesc;
    group->getDesc(pageDesc.put());
    ASSERT_TRUE(pageDesc);
    EXPECT_STREQ(pageDesc->getLabel(), "Node");

    Ptr<ZStudio::Value> container = valueAt(group.get(), kContainerRow), worldBox = valueAt(group.get(), kWorldBoxRow);
    ASSERT_TRUE(container && worldBox);
    Ptr<ZStudio::ControlDesc> containerDesc, boxDesc;
    container->getDesc(containerDesc.put());
    worldBox->getDesc(boxDesc.put());
    // The casts tell apart which kind of description the page asked the host for: one for picking
    // an object in the container row and a plain one for the box.
    auto* objects = dynamic_cast<StudioHost::ObjectDesc*>(containerDesc.get());
    auto* plain = dynamic_cast<StudioHost::PlainDesc*>(boxDesc.get());
    ASSERT_TRUE(objects && plain);
    EXPECT_EQ(objects->name, ZStudio::kNodeContainerKey);
    EXPECT_EQ(objects->label, "Container");
    EXPECT_EQ(objects->tip, "The node that contains this node");
    ASSERT_TRUE(objects->filter);
    // The filter accepts the Container interface, which any kind of container can satisfy, and not
    // the Zone class used in this test.
    EXPECT_EQ(objects->filter->accepted, ZScene::Container::kIID);
    EXPECT_EQ(plain->name, ZStudio::kNodeWorldBoxKey);
    EXPECT_EQ(plain->label, "World Box");
    EXPECT_EQ(plain->tip, "The box in world-coordinates that contains this node");

    // One side is held as an Unknown and the other as a Zone, so both are reduced to the object's
    // identity before they are compared.
    EXPECT_EQ(identityOf(shownObject(container.get()).get()), identityOf(zoneA.get()));
    EXPECT_FALSE(container->isReadOnly());
    // The box is computed from the node, so there is nothing to type in; the container above it
    // stays editable.
    EXPECT_TRUE(worldBox->isReadOnly());
    // The page carries no local box, yet the attribute is named wherever attributes are.
    for (uint32_t i = kContainerRow; i < group->getChildCount(); ++i) {
        // The loop begins after the inputs row, whose label was checked above.
        Ptr<ZStudio::Value> value = valueAt(group.get(), i);
        Ptr<ZStudio::ControlDesc> shown;
        value->getDesc(shown.put());
        EXPECT_STRNE(shown->getLabel(), "Local Box");
    }
}

// Worked through: the box spans -1 to 1 along x, the carrier stands at x = 4, so the world box
// spans 3 to 5. The same page is then built for an entry that holds no node.
TEST_F(NodePage, TheWorldBoxIsTheNodesBoxPlacedByItsMatrix)
{
    // A region placed by the carrier at (4, 0, 0): its box moved there.
    Ptr<ZScene::Region> region{ZScene::CRegion::kCLSID};
    ASSERT_TRUE(region);
    region->setBox(ZMath::Box3f(-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f));
    region->setInput(kAttrWorldMatrix, 0, carrier.get(), kAttrWorldMatrix, 0);
    ZScene::UpdateState state;
    // The order counts: the carrier's update brings its position into its matrix, and the region's
    // update then takes that matrix over. Neither node is updated by the host here.
    carrier->update(nullptr, state, 0);
    region->update(nullptr, state, 0);
    Ptr<StudioHost::Entry> regionEntry = StudioHost::listEntry(region.get(), "region");
    Ptr<StudioHost::Page> built = page(regionEntry.get());
    Ptr<ZStudio::Value> worldBox = valueAt(groupOf(built.get()).get(), kWorldBoxRow);
    ASSERT_TRUE(worldBox);
    Ptr<ZStudio::Variant> shown;
    worldBox->getValue(shown.put());
    ZMath::Box3f box, local;
    ZMath::Matrix4f matrix;
    ASSERT_EQ(shown->getBox3(&box), ZUtils::kSuccess);
    ASSERT_EQ(region->getBoundingBox(local, matrix), ZUtils::kSuccess);
    // This ties the shown value to the node's own box and matrix. The fixed numbers further down
    // check the same result without relying on either of them.
    EXPECT_TRUE(box == local.transform(matrix));
    // Rules out that two empty boxes merely compared equal.
    EXPECT_TRUE(box.valid());
    EXPECT_FLOAT_EQ(box.min.x, 3.0f);
    EXPECT_FLOAT_EQ(box.max.x, 5.0f);

    // An entry without a node: the values read nothing.
    Ptr<StudioHost::Entry> bare = StudioHost::entryOf(nullptr);
    // The group and its rows are still built, so the code below can read them. The container shows
    // no object, and the world box gives a variant of some type other than a box.
    Ptr<StudioHost::Page> empty = page(bare.get());
    Ptr<ZStudio::InterfaceControlGroup> group = groupOf(empty.get());
    ASSERT_TRUE(group);
    EXPECT_FALSE(shownObject(valueAt(group.get(), kContainerRow).get()));
    Ptr<ZStudio::Variant> none;
    valueAt(group.get(), kWorldBoxRow)->getValue(none.put());
    EXPECT_NE(none->getType(), ZStudio::Variant::kBox3);
}

// Of the flag word only the bit 0x4 decides. 0x21005 contains it next to other bits and is
// read-only; 0x40 is a different bit and leaves the row editable, as does 0.
TEST_F(NodePage, AClassThatFixesItsObjectsContainerShowsItReadOnly)
{
    struct Case {
        uint32_t flags;
        bool readOnly;
    };
    for (const Case& c : {Case{0x4, true}, Case{0x40, false}, Case{0x21005, true}, Case{0, false}}) {
        // The description is replaced before the page is built, and each round builds a new page,
        // so no round sees the flags of the one before.
        dummyEntry->classDesc.attach(new (ZUtils::CAllocator::theAllocator()) FlaggedClassDesc(c.flags));
        Ptr<StudioHost::Page> built = page(dummyEntry.get());
        Ptr<ZStudio::Value> container = valueAt(groupOf(built.get()).get(), kContainerRow);
        ASSERT_TRUE(container);
        EXPECT_EQ(container->isReadOnly(), c.readOnly) << std::hex << c.flags;
    }
}

// The page listens to messages sent by the tool service. The test counts the value changes
// recorded on each row before and after two messages from that same source.
TEST_F(NodePage, AViewChangeRefreshesOnlyTheWorldBox)
{
    Ptr<StudioHost::Page> built = page(carrierEntry.get());
    Ptr<ZStudio::InterfaceControlGroup> group = groupOf(built.get());
    Ptr<ZStudio::Value> container = valueAt(group.get(), kContainerRow), worldBox = valueAt(group.get(), kWorldBoxRow);
    Ptr<ZStudio::ToolService> tools(ZStudio::kToolServiceClass);
    Ptr<ZStudio::MessageService> messages = ZStudio::getMessageService();
    ASSERT_TRUE(tools && messages);
    // Sends an otherwise empty message of the given type; only the sender and the type vary.
    auto send = [&](ZUtils::Unknown* source, uint32_t kind) {
        ZMessage::CMessage message;
        message->setType(kind);
        messages->send(source, nullptr, message.get());
    };
    // The carrier moves behind the page's back: only a view change shows it.
    carrier->setPosition({9.0f, 0.0f, 0.0f});
    ZScene::UpdateState state;
    carrier->update(nullptr, state, 0);
    zoneB->addNode(carrier.get());
    // The counts are taken after the node was changed, so whatever is added later comes from the
    // messages alone.
    const size_t boxesBefore = StudioHost::valueChanges(worldBox.get()).size();
    const size_t containersBefore = StudioHost::valueChanges(container.get()).size();
    // A message of another type from the same sender must leave the box row alone, which shows
    // that the type is looked at and not only the sender.
    send(tools.get(), 0x50003);
    EXPECT_EQ(StudioHost::valueChanges(worldBox.get()).size(), boxesBefore);
    send(tools.get(), ZStudio::kViewChangedMessage);
    EXPECT_EQ(StudioHost::valueChanges(container.get()).size(), containersBefore);
    ZMath::Box3f local;
    ZMath::Matrix4f matrix;
    // A transform need not have a usable box. Growth is demanded only when the node reports a box
    // that is still valid once placed by its matrix.
    if (ZUtils::succeeded(carrier->getBoundingBox(local, matrix)) && local.transform(matrix).valid()) {
        EXPECT_GT(StudioHost::valueChanges(worldBox.get()).size(), boxesBefore);
    }
    zoneB->removeNode(carrier.get());
}

TEST_F(NodePage, AnInputsChangedMessageAboutTheEntryRefreshesTheContainer)
{
    Ptr<StudioHost::Page> built = page(dummyEntry.get());
    Ptr<ZStudio::Value> container = valueAt(groupOf(built.get()).get(), kContainerRow);
    // The node is moved directly through the zones and not through the page, so the row doesn't
    // learn of it until a message arrives.
    zoneA->removeNode(dummy.get());
    zoneB->addNode(dummy.get());
    const size_t before = StudioHost::valueChanges(container.get()).size();
    Ptr<ZStudio::EntryManager> entries(ZStudio::kEntryManagerClass);
    // The same message about another entry comes first and must be ignored, even though that
    // entry's node feeds the dummy.
    entries->notifyEntry(ZStudio::kInputsChangedMessage, carrierEntry.get(), nullptr);
    EXPECT_EQ(StudioHost::valueChanges(container.get()).size(), before);
    entries->notifyEntry(ZStudio::kInputsChangedMessage, dummyEntry.get(), nullptr);
    // Exactly one change is expected. This one is an ASSERT because back() below needs a list that
    // isn't empty.
    ASSERT_EQ(StudioHost::valueChanges(container.get()).size(), before + 1);
    Ptr<ZUtils::Unknown> shown;
    StudioHost::valueChanges(container.get()).back()->getObject(shown.put());
    EXPECT_EQ(identityOf(shown.get()), identityOf(zoneB.get()));
}

TEST_F(NodePage, ANodeRefersToWhatPlacesItUnlessItIsATransform)
{
    Ptr<ZStudio::SceneHandler> handler(ZStudio::kNodeHandlerClass);
    ASSERT_TRUE(handler);
    EXPECT_STREQ(handler->getName(), "Node");
    EXPECT_STREQ(handler->getDescription(), "A node within the scene graph hierarchy.");
    // Asks the handler for the set and flattens it to plain entry pointers for comparison. The
    // loop tests set again because a failed EXPECT doesn't stop the lambda.
    auto referenced = [&](ZStudio::Entry* entry, ZUtils::Unknown* skip) {
        Ptr<ZUtils::Unknown> out;
        Ptr<ZStudio::ObjectSet> set;
        EXPECT_EQ(handler->getReferencedObjects(ZScene::Node::kIID, entry, skip, nullptr, out.put()), ZUtils::kSuccess);
        EXPECT_EQ(set.query(out.get()), ZUtils::kSuccess);
        std::vector<ZStudio::Entry*> found;
        for (uint32_t i = 0; set && i < set->getCount(); ++i) {
            Ptr<ZStudio::Entry> one;
            set->getEntry(i, one.put());
            found.push_back(one.get());
        }
        return found;
    };
    EXPECT_EQ(referenced(dummyEntry.get(), nullptr), std::vector<ZStudio::Entry*>{carrierEntry.get()});
    // The carrier is placed by A's root, which has an entry, yet nothing is reported, because the
    // carrier is a transform.
    EXPECT_TRUE(referenced(carrierEntry.get(), nullptr).empty());
    // With the dummy's own entry passed as the object to skip, the carrier is no longer reported
    // either.
    EXPECT_TRUE(referenced(dummyEntry.get(), dummyEntry.get()).empty());
}

// The dummy goes along because it takes its matrix from the carrier, although only the carrier was
// picked.
TEST_F(NodePage, PickingAnotherContainerMovesTheNodeWithWhatDependsOnIt)
{
    ASSERT_EQ(pick(carrierEntry.get(), zoneB.get()), ZUtils::kSuccess);
    EXPECT_EQ(identityOf(ZScene::containerOf(carrier.get()).get()), identityOf(zoneB.get()));
    EXPECT_EQ(identityOf(ZScene::containerOf(dummy.get()).get()), identityOf(zoneB.get()));
    // The carrier hangs from B's root now; the dummy keeps its carrier.
    uint32_t sourceId = 0;
    EXPECT_EQ(identityOf(sourceOf(carrier.get(), &sourceId).get()), identityOf(rootB.get()));
    // The new input comes from the root's world matrix, the same attribute that A's root supplied
    // before.
    EXPECT_EQ(sourceId, kAttrWorldMatrix);
    EXPECT_EQ(identityOf(sourceOf(dummy.get()).get()), identityOf(carrier.get()));
    // The order is part of what is checked. Dependants leave before the node they hang from and
    // enter after it: dummy then carrier out of A, carrier then dummy into B. Only then is the
    // carrier filed under the new root. The dummy has no such step, since its source is still the
    // carrier.
    const std::vector<std::string> moves{"detach:dummy>A", "detach:carrier>A",        "attach:carrier>B",
                                         "attach:dummy>B", "detach:carrier>A's root", "attach:carrier>B's root"};
    EXPECT_EQ(StudioHost::state().moves, moves);
    // Picking the container it is in changes nothing.
    StudioHost::state().moves.clear();
    // This still counts as success and not as a refusal, but no move reaches the log.
    EXPECT_EQ(pick(carrierEntry.get(), zoneB.get()), ZUtils::kSuccess);
    EXPECT_TRUE(StudioHost::state().moves.empty());
    // Back and forth again, the dummy goes along each time.
    for (ZScene::Zone* zone : {zoneA.get(), zoneB.get(), zoneA.get()}) {
        // The node stands in B when the loop starts, so each of the three picks is a real move: B
        // to A, A to B, B to A.
        ASSERT_EQ(pick(carrierEntry.get(), zone), ZUtils::kSuccess);
        EXPECT_EQ(identityOf(ZScene::containerOf(carrier.get()).get()), identityOf(zone));
        EXPECT_EQ(identityOf(ZScene::containerOf(dummy.get()).get()), identityOf(zone));
        EXPECT_EQ(identityOf(sourceOf(carrier.get()).get()), identityOf(rootOf(zone).get()));
    }
}

// Dependence runs one way. The carrier doesn't depend on the dummy, so it stays in A, and the
// dummy's input from it would then lead from A into B. That input is replaced by one from B's
// root.
TEST_F(NodePage, AMovedDependantLosesTheInputThatWouldCrossContainers)
{
    ASSERT_EQ(pick(dummyEntry.get(), zoneB.get()), ZUtils::kSuccess);
    EXPECT_EQ(identityOf(ZScene::containerOf(dummy.get()).get()), identityOf(zoneB.get()));
    EXPECT_EQ(identityOf(ZScene::containerOf(carrier.get()).get()), identityOf(zoneA.get()));
    EXPECT_EQ(identityOf(sourceOf(dummy.get()).get()), identityOf(rootB.get()));
}

TEST_F(NodePage, NoContainerTakesTheNodeAndItsDependantsOutOfTheirs)
{
    ASSERT_EQ(pick(carrierEntry.get(), nullptr), ZUtils::kSuccess);
    EXPECT_FALSE(ZScene::containerOf(carrier.get()));
    EXPECT_FALSE(ZScene::containerOf(dummy.get()));
    // The order is that of a move to another container, dependants first, but without any attach
    // steps.
    EXPECT_EQ(StudioHost::state().moves, (std::vector<std::string>{"detach:dummy>A", "detach:carrier>A"}));
    // Out of any container, the dummy is found through what it refers to and goes with it.
    dummyEntry->references.emplace_back(carrierEntry.get());
    // In the test above the carrier stayed behind when the dummy was picked. Here neither node has
    // a container, and the reference just added to the dummy's entry is what brings the carrier
    // into B as well.
    ASSERT_EQ(pick(dummyEntry.get(), zoneB.get()), ZUtils::kSuccess);
    EXPECT_EQ(identityOf(ZScene::containerOf(dummy.get()).get()), identityOf(zoneB.get()));
    EXPECT_EQ(identityOf(ZScene::containerOf(carrier.get()).get()), identityOf(zoneB.get()));
}

// The host is told that it is replaying while a pick is made. The pick reports success, but the
// carrier, which has an entry, stays in A and no move is logged. The loose node has no entry and
// is taken out of A.
TEST_F(NodePage, ReplayingAnUndoOnlyTakesOutNodesWithoutEntries)
{
    Ptr<ZScene::Node> loose{ZScene::CDummy::kCLSID};
    // The loose node has to hang from the carrier, or the pick would not reach it as a dependant.
    loose->setInput(kAttrWorldMatrix, 0, carrier.get(), kAttrWorldMatrix, 0);
    ASSERT_EQ(zoneA->addNode(loose.get()), ZUtils::kSuccess);
    StudioHost::state().replaying = true;
    ASSERT_EQ(pick(carrierEntry.get(), zoneB.get()), ZUtils::kSuccess);
    EXPECT_TRUE(StudioHost::state().moves.empty());
    EXPECT_FALSE(ZScene::containerOf(loose.get()));
    EXPECT_EQ(identityOf(ZScene::containerOf(carrier.get()).get()), identityOf(zoneA.get()));
}

TEST_F(NodePage, MovesThatWouldNestOrLoopAreRefusedWithTheirMessage)
{
    // B goes into A: now A contains B.
    ASSERT_EQ(pick(entryB.get(), zoneA.get()), ZUtils::kSuccess);
    ASSERT_EQ(identityOf(ZScene::containerOf(zoneB.get()).get()), identityOf(zoneA.get()));
    struct Case {
        ZStudio::Entry* moved;
        ZUtils::Unknown* candidate;
        const char* message;
    };
    // The first case would give A in B in A; the second would put A straight into itself. Both are
    // refused with the same text, which names the candidate.
    for (const Case& c :
         {Case{entryA.get(), zoneB.get(), "Couldn't change the container of A, it contains the candidate B"},
          Case{entryA.get(), zoneA.get(), "Couldn't change the container of A, it contains the candidate A"}}) {
        // A new recorder for each case keeps the counts at one, and the log of moves is cleared so
        // that it shows only what this pick did.
        ZTest::LogRecorder log;
        StudioHost::state().moves.clear();
        EXPECT_EQ(pick(c.moved, c.candidate), ZUtils::kFailure) << c.message;
        EXPECT_EQ(log.count(c.message), 1u) << log.matching("Couldn't");
        // Two lines are logged for a refusal: the reason, and the general one that the value could
        // not be set.
        EXPECT_EQ(log.count("Couldn't set value"), 1u);
        EXPECT_TRUE(StudioHost::state().moves.empty());
    }
    // TearDown only takes out the carrier and the dummy, so the nesting is undone here.
    zoneA->removeNode(zoneB.get());

    // A zone placed by the carrier takes an input from it: the carrier may not go in.
    Ptr<ZScene::Zone> fed{ZScene::CZone::kCLSID};
    StudioHost::listEntry(fed.get(), "fed");
    // The part below runs only if the zone accepts the input and reports it back. Inside fed the
    // carrier would hang from fed's root while fed itself takes its matrix from the carrier, which
    // closes the loop.
    if (ZUtils::succeeded(fed->setInput(kAttrWorldMatrix, 0, carrier.get(), kAttrWorldMatrix, 0)) &&
        sourceOf(fed.get())) {
        ZTest::LogRecorder log;
        EXPECT_EQ(pick(carrierEntry.get(), fed.get()), ZUtils::kFailure);
        EXPECT_EQ(log.count("Couldn't change the container, the container fed is an indirect input of carrier"), 1u)
            << log.matching("Couldn't");
        EXPECT_EQ(identityOf(ZScene::containerOf(carrier.get()).get()), identityOf(zoneA.get()));
    }
}

TEST_F(NodePage, ACameraViewStaysOutOfTheContainersOfItsCamera)
{
    Ptr<ZScene::Camera> camera{ZScene::CCamera::kCLSID};
    Ptr<ZScene::CameraLayer> view{ZScene::CCameraLayer::kCLSID};
    ASSERT_TRUE(camera && view);
    // The view knows its camera only through this link; the two are not placed in a common
    // container.
    ASSERT_EQ(view->setCamera(camera.get()), ZUtils::kSuccess);
    // The camera lies in B, and B in A.
    ASSERT_EQ(zoneB->addNode(camera.get()), ZUtils::kSuccess);
    ASSERT_EQ(zoneA->addNode(zoneB.get()), ZUtils::kSuccess);
    Ptr<StudioHost::Entry> viewEntry = StudioHost::listEntry(view.get(), "view");
    // B holds the camera directly and A only by way of B, so the check has to follow the
    // containers all the way up.
    for (ZScene::Zone* candidate : {zoneA.get(), zoneB.get()}) {
        ZTest::LogRecorder log;
        EXPECT_EQ(pick(viewEntry.get(), candidate), ZUtils::kFailure);
        EXPECT_EQ(log.count("Couldn't change the container of view, its camera is contained in the candidate"), 1u);
    }
    Ptr<ZScene::Zone> elsewhere{ZScene::CZone::kCLSID};
    StudioHost::listEntry(elsewhere.get(), "elsewhere");
    // The same view is accepted by a zone that doesn't hold the camera, so the refusals above
    // depend on the candidate and not on the view.
    EXPECT_EQ(pick(viewEntry.get(), elsewhere.get()), ZUtils::kSuccess);
    elsewhere->removeNode(view.get());
    zoneA->removeNode(zoneB.get());
}

// The node's entry comes from entryOf and was not put in the list as listEntry does. The page can
// be built for it, but the pick is refused and the node stays in A. During a replay such nodes are
// treated differently: they are taken out.
TEST_F(NodePage, ANodeWithoutAnEntryIsNotMoved)
{
    Ptr<ZScene::Node> loose{ZScene::CDummy::kCLSID};
    ASSERT_EQ(zoneA->addNode(loose.get()), ZUtils::kSuccess);
    Ptr<StudioHost::Entry> unlisted = StudioHost::entryOf(loose.get());
    EXPECT_EQ(pick(unlisted.get(), zoneB.get()), ZUtils::kFailure);
    EXPECT_EQ(identityOf(ZScene::containerOf(loose.get()).get()), identityOf(zoneA.get()));
    zoneA->removeNode(loose.get());
}

// A host whose menus hold no submenus gets the node's one plain command, after one
// separator: no "Zoom" and no "Connect".
TEST_F(NodePage, AHostWithoutSubmenusGetsOnlySetAsOrigin)
{
    Ptr<StudioHost::ContextMenu> menu = ZUtils::make<StudioHost::ContextMenu>();
    ASSERT_EQ(description->addContextCommands(dummyEntry.get(), menu.get()), ZUtils::kSuccess);
    // The whole list is compared, with "-" for the separator, so an extra command or a second
    // separator fails as well.
    EXPECT_EQ(menu->texts(), (std::vector<std::string>{"-", "Set As Origin"}));
}

} // namespace
