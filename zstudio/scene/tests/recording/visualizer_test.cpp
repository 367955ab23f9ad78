// The visualiser base on the recording host, over engine scene nodes: shown parts go
// into the container of the shown object and follow its world matrix, hidden parts
// leave it, an object-changed message for the shown object alone refreshes, the
// entry reaches every part, and building a part again replaces what it draws; the
// tool-bar entry of a create tool (also the lights' handlers'), the three-field command
// context, and the help plug-in base's texts.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zscene/Node.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zscenerenderables/Mesh.h"
#include "zscenerenderables/MeshData.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostCommands.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/StudioServices.h"
#include "zsdescriptionstest/StudioHost.h"
#include "zsframework/CommandContexts.h"
#include "zsframework/GizmoParts.h"
#include "zsframework/UIBuilders.h"
#include "zsframework/VisualizerBase.h"
#include "zsscene/CreateTools.h"
#include "zsscene/LightEditor.h"
#include "zutils/EnumWalk.h"
#include "zutils/Enumerators.h"
#include "zutils/Ptr.h"

namespace {

using ZUtils::Ptr;

// Two parts: a drawn line part and a picked mesh part, shown as the test says.
class LampVisualizer final : public ZStudio::VisualizerBase {
public:
    LampVisualizer()
    {
        setItemFlags(0, kPartDrawn);
        setItemFlags(1, kPartMesh | kPartPicked);
    }
    // Counts calls per part, not per refresh, so one refresh of this two-part visualiser adds 2.
    // An index beyond the end of shown counts as hidden.
    bool updatePart(uint32_t index, ZStudio::GizmoPart*) override
    {
        ++updates;
        return index < shown.size() && shown[index];
    }
    std::vector<bool> shown{true, true};
    int updates = 0;
};

// Puts one lamp node in a zone and gives an entry that node as its object. A visualiser given the
// entry can so reach the node, and through the node the container its parts have to join.
class Visualizers : public testing::Test {
protected:
    Visualizers()
    {
        // The recording host's state is shared, so it is reset before the fixture uses it and
        // again in the destructor, and no test sees what another left.
        StudioHost::reset();
        mZone->addNode(mLampNode.get());
        mLamp->name = "lamp";
        mLamp->object = Ptr<ZUtils::Unknown>(mLampNode.get());
    }
    ~Visualizers() override { StudioHost::reset(); }

    static Ptr<ZScene::Node> nodeOf(ZStudio::GizmoPart* part)
    {
        Ptr<ZScene::Node> node;
        EXPECT_EQ(node.query(part), ZUtils::kSuccess);
        return node;
    }
    // The local Ptr gives up its reference on return, so the result is meant for comparing with
    // mZone, which the fixture keeps alive, or with null.
    static ZScene::Container* containerOf(ZStudio::GizmoPart* part)
    {
        Ptr<ZScene::Container> container;
        nodeOf(part)->getContainer(container.put());
        return container.get();
    }
    // Gives the node that feeds the part's world matrix input, or null when nothing is connected.
    // As in containerOf, the pointer is for comparing only.
    static ZScene::Node* sourceOf(ZStudio::GizmoPart* part)
    {
        Ptr<ZScene::Node> source;
        uint32_t id = 0;
        uint32_t slot = 0;
        nodeOf(part)->getInput(ZScene::kAttrWorldMatrix, 0, source.put(), &id, &slot);
        return source.get();
    }
    // Sends the message through the message service instead of calling receive() directly, so a
    // test that sees a refresh has also shown that the visualiser listens to the service.
    void sendChanged(ZStudio::Entry* entry)
    {
        ZMessage::CMessage message;
        ZMessage::CField field;
        ASSERT_TRUE(message && field);
        message->setType(ZStudio::kEntryChangedMessage);
        field->setId(ZStudio::kEntryField);
        field->setObject(entry);
        message->addField(field.get());
        Ptr<ZStudio::EntryManager> entries(ZStudio::kEntryManagerClass);
        Ptr<ZStudio::MessageService> messages = ZStudio::getMessageService();
        messages->send(entries.get(), nullptr, message.get());
    }

    ZScene::CZone mZone;
    ZScene::CTransform mLampNode;
    Ptr<StudioHost::Entry> mLamp = ZUtils::make<StudioHost::Entry>();
};

TEST_F(Visualizers, ShownPartsFollowTheObjectInItsContainer)
{
    Ptr<LampVisualizer> visualizer = ZUtils::make<LampVisualizer>();
    ASSERT_EQ(visualizer->partCount(), 2u);
    // The recording host's own part class is needed here: it exposes the mesh flag and the list of
    // calls, which the GizmoPart interface is not used for.
    auto* line = dynamic_cast<StudioHost::GizmoPart*>(visualizer->part(0));
    auto* mesh = dynamic_cast<StudioHost::GizmoPart*>(visualizer->part(1));
    ASSERT_TRUE(line && mesh);
    EXPECT_FALSE(line->mesh);
    EXPECT_TRUE(mesh->mesh);
    EXPECT_EQ(containerOf(line), nullptr);

    visualizer->setEntry(mLamp.get());
    // The order counts: the part is told to clear its entry before it is given the lamp.
    EXPECT_EQ(line->calls.list, (std::vector<std::string>{"setEntry:none", "clearEntry:", "setEntry:lamp"}));
    Ptr<StudioHost::GizmoView> view = ZUtils::make<StudioHost::GizmoView>(2u, 2u);
    ASSERT_EQ(visualizer->setObject(view.get()), ZUtils::kSuccess);
    for (ZStudio::GizmoPart* part : {visualizer->part(0), visualizer->part(1)}) {
        // The casts bring both sides to the same base class, so that the same object compares
        // equal whichever class it is reached through.
        EXPECT_EQ(containerOf(part), static_cast<ZScene::Container*>(mZone.get()));
        EXPECT_EQ(sourceOf(part), static_cast<ZScene::Node*>(mLampNode.get()));
    }

    // A hidden part leaves the scene on the next refresh and comes back when shown.
    visualizer->shown = {true, false};
    visualizer->refresh();
    EXPECT_FALSE(visualizer->isShown(1));
    EXPECT_EQ(containerOf(mesh), nullptr);
    EXPECT_EQ(containerOf(line), static_cast<ZScene::Container*>(mZone.get()));
    // A second refresh with the part still hidden must leave it out; it starts from a part that is
    // no longer in any container.
    visualizer->refresh();
    EXPECT_EQ(containerOf(mesh), nullptr);
    visualizer->shown = {true, true};
    visualizer->refresh();
    EXPECT_EQ(containerOf(mesh), static_cast<ZScene::Container*>(mZone.get()));

    // Gone with the visualiser.
    Ptr<ZScene::Node> kept = nodeOf(line);
    visualizer.reset();
    Ptr<ZScene::Container> after;
    kept->getContainer(after.put());
    EXPECT_FALSE(after);
}

TEST_F(Visualizers, WithoutAShownNodeThePartsStayOut)
{
    Ptr<LampVisualizer> visualizer = ZUtils::make<LampVisualizer>();
    ASSERT_EQ(visualizer->setObject(nullptr), ZUtils::kSuccess);
    EXPECT_EQ(containerOf(visualizer->part(0)), nullptr);
    // An entry without an object: updatePart still says "shown", but there is no node to follow.
    // isShown(0) is therefore true while the part has neither a container nor a source, which
    // shows that isShown does not mean "in the scene".
    Ptr<StudioHost::Entry> empty = ZUtils::make<StudioHost::Entry>();
    visualizer->setEntry(empty.get());
    visualizer->refresh();
    EXPECT_TRUE(visualizer->isShown(0));
    EXPECT_EQ(containerOf(visualizer->part(0)), nullptr);
    EXPECT_EQ(sourceOf(visualizer->part(0)), nullptr);
}

TEST_F(Visualizers, OnlyTheShownObjectsChangeRefreshes)
{
    Ptr<LampVisualizer> visualizer = ZUtils::make<LampVisualizer>();
    // release() returns the count that remains, so adding a reference and releasing it reads the
    // current count without changing it.
    auto references = [this] {
        mLamp->addRef();
        return mLamp->release();
    };
    const uint32_t alone = references();
    visualizer->setEntry(mLamp.get());
    // Setting the same entry again must not take further references. The expected increase stays
    // 3: one for the visualiser and one for each of its two parts.
    visualizer->setEntry(mLamp.get());
    // The visualiser and each part hold the entry once.
    EXPECT_EQ(references(), alone + 3);
    visualizer->setObject(nullptr);
    // Read after setEntry and setObject, so that any updates those calls make are not counted as
    // the message's.
    const int updates = visualizer->updates;
    Ptr<StudioHost::Entry> other = ZUtils::make<StudioHost::Entry>();
    sendChanged(other.get());
    EXPECT_EQ(visualizer->updates, updates);
    sendChanged(mLamp.get());
    // One refresh calls updatePart once for each of the two parts, hence 2.
    EXPECT_EQ(visualizer->updates, updates + 2);
    ZMessage::CMessage periodic;
    periodic->setType(ZStudio::kPeriodicMessage);
    // A message of another type is answered with that message's own type as the result, and the
    // count below shows that it refreshes nothing.
    EXPECT_EQ(visualizer->receive(nullptr, nullptr, periodic.get()),
              static_cast<ZUtils::Result>(ZStudio::kPeriodicMessage));
    EXPECT_EQ(visualizer->updates, updates + 2);
}

// A visualiser that builds a line part and a mesh part.
class BoxVisualizer final : public ZStudio::VisualizerBase {
public:
    BoxVisualizer()
    {
        setItemFlags(0, kPartDrawn);
        setItemFlags(1, kPartMesh | kPartPicked);
    }
    // The result of the build decides whether the part is shown, so a part that fails to build is
    // hidden. Part 0 gets two segments from the origin, along x and along y; part 1 gets the
    // single triangle o, x, y. The test below counts exactly these.
    bool updatePart(uint32_t index, ZStudio::GizmoPart* part) override
    {
        const ZMath::Vec3<float> o{0, 0, 0}, x{1, 0, 0}, y{0, 1, 0};
        if (index == 0)
            return ZUtils::succeeded(
                ZStudio::buildLinePart(part, {{o, x}, {o, y}}, ZMath::Matrix4f::identity, 1, 0.005f));
        if (index == 1)
            return ZUtils::succeeded(ZStudio::buildMeshPart(part, {{{o, x, y}}}));
        return false;
    }
};

TEST_F(Visualizers, RefreshingAgainReplacesWhatThePartsDraw)
{
    Ptr<BoxVisualizer> visualizer = ZUtils::make<BoxVisualizer>();
    visualizer->setEntry(mLamp.get());
    visualizer->setObject(nullptr);
    // Setting the entry and object has already brought the parts into view once, as the first test
    // checks, so this refresh builds them again. If building added to the old content, the counts
    // below would be 2 instead of 1.
    visualizer->refresh();
    ASSERT_TRUE(visualizer->isShown(0) && visualizer->isShown(1));

    Ptr<ZUtils::Unknown> drawn;
    ASSERT_EQ(visualizer->part(0)->getNode(drawn.put()), ZUtils::kSuccess);
    Ptr<ZStudio::LineSetHolder> lines;
    ASSERT_EQ(lines.query(drawn.get()), ZUtils::kSuccess);
    auto* holder = dynamic_cast<StudioHost::LineSetHolder*>(lines.get());
    ASSERT_TRUE(holder);
    ASSERT_EQ(holder->getLineSetCount(), 1u);
    EXPECT_EQ(holder->clears, 1u);
    // The recording host's line set shows the values given to buildLinePart: two segments, option
    // 1 and setting 0.005.
    auto* set = dynamic_cast<StudioHost::LineSet*>(holder->lineSets[0].get());
    ASSERT_TRUE(set);
    EXPECT_EQ(set->getSegmentCount(), 2u);
    EXPECT_EQ(set->option, 1);
    EXPECT_FLOAT_EQ(set->setting, 0.005f);

    // The pointer is used again for the mesh part's node; lines still holds the line part's node,
    // so holder stays valid.
    ASSERT_EQ(visualizer->part(1)->getNode(drawn.put()), ZUtils::kSuccess);
    Ptr<ZScene::Mesh> mesh;
    ASSERT_EQ(mesh.query(drawn.get()), ZUtils::kSuccess);
    Ptr<ZUtils::UnknownCollector> datas;
    ASSERT_EQ(mesh->getMeshDatas(datas.put()), ZUtils::kSuccess);
    // The number of items is checked before objectsOf goes through the collector. The check after
    // it is about the type: the one item must also come out as mesh data.
    ASSERT_EQ(datas->remaining(), 1u);
    const std::vector<Ptr<ZScene::MeshData>> held = ZUtils::objectsOf<ZScene::MeshData>(datas.get());
    ASSERT_EQ(held.size(), 1u) << "the item is mesh data";
    EXPECT_EQ(held[0]->getTriangleCount(), 1u);
}

// The host's tool bar: one list inside, recording what it is given.
class ToolBar final : public ZUtils::Implement<ZStudio::UIItemList> {
public:
    // Only index 0 exists, and only where inner is set, so the inner bar itself has no sub-list
    // and answers with a failure. The output is nulled first, and detach() hands the caller a
    // reference of its own.
    ZUtils::Result getSubList(uint32_t index, ZStudio::UIItemList** out) override
    {
        *out = nullptr;
        if (index != 0 || !inner)
            return ZUtils::kFailure;
        *out = Ptr<ZStudio::UIItemList>(inner.get()).detach();
        return ZUtils::kSuccess;
    }
    // Writes each item as name, first and second number, for example "zstudio:scene:light.create 1
    // 0". An item that is not a Command, or a null one, is written with "?" as its name.
    ZUtils::Result addItem(ZUtils::Unknown* command, int32_t first, int32_t second) override
    {
        Ptr<ZStudio::Command> added;
        added.query(command);
        items.push_back(std::string(added ? added->getName() : "?") + " " + std::to_string(first) + " " +
                        std::to_string(second));
        return ZUtils::kSuccess;
    }
    Ptr<ToolBar> inner;
    std::vector<std::string> items;
};

TEST(ToolBars, ACreateToolIsAddedOnlyToTheViewportToolBar)
{
    StudioHost::reset();
    Ptr<ToolBar> bar = ZUtils::make<ToolBar>();
    bar->inner = ZUtils::make<ToolBar>();
    struct Case {
        int32_t kind;
        bool flag;
        size_t added;
    };
    size_t total = 0;
    // Only kind 2 with the flag set adds the tool; the other cases succeed and add nothing. The
    // adding case comes last, so the running total is 0, 0, 0 and then 1, and an item added too
    // early is noticed at its own case.
    for (const Case& one : {Case{2, false, 0}, Case{1, true, 0}, Case{3, true, 0}, Case{2, true, 1}}) {
        EXPECT_EQ(ZStudio::buildCommandUI(one.kind, bar.get(), one.flag, ZStudio::kCreateLightToolClass),
                  ZUtils::kSuccess);
        total += one.added;
        EXPECT_EQ(bar->inner->items.size(), total) << one.kind << " " << one.flag;
    }
    EXPECT_EQ(bar->inner->items, std::vector<std::string>{"zstudio:scene:light.create 1 0"});
    // The command belongs in sub-list 0, so the outer bar must have received nothing itself.
    EXPECT_TRUE(bar->items.empty());
    StudioHost::reset();
}

TEST(ToolBars, TheLightsHandlersOfferTheirCreateTools)
{
    StudioHost::reset();
    Ptr<ToolBar> bar = ZUtils::make<ToolBar>();
    bar->inner = ZUtils::make<ToolBar>();
    // Each handler is created from its class id and asked twice, with kind 2 and with kind 1. Only
    // kind 2 adds an item, so the four calls leave two items, in the order of the handlers.
    for (const ZUtils::UUID& handler : {ZStudio::kLightHandlerClass, ZStudio::kSpotLightHandlerClass}) {
        Ptr<ZStudio::UIBuilder> builder(handler);
        ASSERT_TRUE(builder);
        EXPECT_EQ(builder->buildUI(2, bar.get(), true), ZUtils::kSuccess);
        EXPECT_EQ(builder->buildUI(1, bar.get(), true), ZUtils::kSuccess);
    }
    EXPECT_EQ(bar->inner->items,
              (std::vector<std::string>{"zstudio:scene:light.create 1 0", "zstudio:scene:spotlight.create 1 0"}));
    StudioHost::reset();
}

TEST(CommandContexts, AnExtendedContextHoldsItsThreeFields)
{
    const ZUtils::UUID id = ZUtils::UUID::literal("{6D271771-4A2D-4FAF-AF67-E719171E93AB}");
    Ptr<StudioHost::Entry> target = ZUtils::make<StudioHost::Entry>();
    // The arguments are three pairs of field id and value. The values are a UUID, an object and a
    // vector, so each field below is read with a different getter.
    Ptr<ZMessage::Message> context =
        ZStudio::makeCommandContextExt(0x60007, id, 0x6000A, target.get(), 0x60038, ZMath::Vec3<float>{1, 2, 3});
    ASSERT_TRUE(context);
    EXPECT_EQ(context->getType(), ZStudio::kCommandContextMessage);
    Ptr<ZMessage::Field> field;
    ZUtils::UUID read{};
    ASSERT_EQ(context->getField(0x60007, field.put()), ZUtils::kSuccess);
    ASSERT_EQ(field->getUUID(read), ZUtils::kSuccess);
    EXPECT_EQ(read, id);
    Ptr<ZStudio::Entry> object;
    ASSERT_EQ(context->getField(0x6000A, field.put()), ZUtils::kSuccess);
    ASSERT_EQ(field->getObject(ZStudio::Entry::kIID, object.putVoid()), ZUtils::kSuccess);
    // Compares the pointers: the field must give back the very entry that was put in, not an equal
    // one.
    EXPECT_EQ(object.get(), static_cast<ZStudio::Entry*>(target.get()));
    ZMath::Vec3<float> point{};
    ASSERT_EQ(context->getField(0x60038, field.put()), ZUtils::kSuccess);
    ASSERT_EQ(field->getVec3f(point), ZUtils::kSuccess);
    EXPECT_EQ(point.z, 3.0f);
}

TEST(HelpPlugins, GiveTheirTextsOnceInTheOrderAdded)
{
    ZStudio::HelpPluginBase help;
    // The third text repeats the first. It must be dropped and the first one keep its place, so
    // the result is the index and then the camera.
    for (const char* text :
         {"zstudio/scene/index:Scene Contents", "zstudio/scene/camera:Camera", "zstudio/scene/index:Scene Contents"})
        help.addHelpItem(text);
    Ptr<ZUtils::StringCollector> items;
    ASSERT_EQ(help.getHelpItems(items.put()), ZUtils::kSuccess);
    EXPECT_EQ(ZUtils::textsOf(items.get()),
              (std::vector<std::string>{"zstudio/scene/index:Scene Contents", "zstudio/scene/camera:Camera"}));
}

} // namespace
