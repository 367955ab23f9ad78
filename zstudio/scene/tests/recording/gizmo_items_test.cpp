// The visualiser base's gizmo items on the recording host: given a view, every item's
// node is registered as drawn and as picked in the container that holds it by the
// view's two counts (refreshed above 1, else released), any flag at all asking for
// the drawing and the picking flag for the picking; without a view only what the
// flags name is released; an item flagged again gets a new node of the class the mesh
// flag chooses, drawing nothing and decorating nothing until it is given both.
#include <stdint.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RecordingHostTest.h"
#include "zscene/Node.h"
#include "zsdescriptions/HostGizmos.h"
#include "zsdescriptionstest/StudioHost.h"
#include "zsframework/VisualizerBase.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace {

using ZUtils::Ptr;

// A container that holds nodes without drawing them and records the registrations
// asked of it ("+draw", "-draw", "+pick", "-pick").
class RecordingContainer final : public ZUtils::Implement<ZScene::Container> {
public:
    std::vector<std::string> calls;

    ZUtils::Result addNode(ZScene::Node* node) override { return node->setContainer(this); }
    ZUtils::Result addTransientNode(ZScene::Node* node) override { return node->setContainer(this); }
    ZUtils::Result removeNode(ZScene::Node* node) override { return node->setContainer(nullptr); }
    ZUtils::Result releaseRenderable(ZScene::Node*) override { return record("-draw"); }
    ZUtils::Result refreshRenderable(ZScene::Node*) override { return record("+draw"); }
    ZUtils::Result releaseIntersectable(ZScene::Node*) override { return record("-pick"); }
    ZUtils::Result refreshIntersectable(ZScene::Node*) override { return record("+pick"); }

    void setContainerEntry(ZScene::ContainerEntry*) override {}
    ZScene::ContainerEntry* getContainerEntry() override { return nullptr; }
    ZUtils::Result setContainer(ZScene::Container*) override { return ZUtils::kSuccess; }
    ZUtils::Result getContainer(ZScene::Container** out) override
    {
        *out = nullptr;
        return ZUtils::kFailure;
    }
    ZUtils::Result getInputs(ZUtils::SymbolPlusSlotCollector** out) override
    {
        *out = nullptr;
        return ZUtils::kFailure;
    }
    ZUtils::Result getInput(uint32_t, uint32_t, ZScene::Node** source, uint32_t*, uint32_t*) override
    {
        *source = nullptr;
        return ZUtils::kFailure;
    }
    ZUtils::Result setInput(uint32_t, uint32_t, ZScene::Node*, uint32_t, uint32_t) override { return ZUtils::kFailure; }
    void update(ZScene::UpdateContext*, ZScene::UpdateState&, uint32_t) override {}
    ZUtils::Result getBoundingBox(ZMath::Box3f&, ZMath::Matrix4f&) override { return ZUtils::kFailure; }
    void activate() override {}
    void deactivate() override {}
    void invalidate() override {}
    void requestUpdate() override {}
    ZUtils::Result onChildChanged(ZScene::Node*, uint32_t, ZScene::ContainerEntry*) override
    {
        return ZUtils::kSuccess;
    }
    ZUtils::Result inputChanged(ZScene::Node*, ZScene::Node*, ZScene::Node*, ZScene::ContainerEntry*) override
    {
        return ZUtils::kSuccess;
    }
    ZUtils::Result getNodes(ZUtils::UnknownCollector** out) override
    {
        *out = nullptr;
        return ZUtils::kFailure;
    }
    ZUtils::Result findDependentNodes(ZScene::Node*, ZUtils::UnknownCollector** out) override
    {
        *out = nullptr;
        return ZUtils::kFailure;
    }
    ZUtils::Result getRoot(ZScene::Node** out) override
    {
        *out = nullptr;
        return ZUtils::kFailure;
    }
    ZUtils::Result addSubtreeListener(ZUtils::Unknown*) override { return ZUtils::kSuccess; }
    ZUtils::Result removeSubtreeListener(ZUtils::Unknown*) override { return ZUtils::kSuccess; }
    ZUtils::Result addListener(ZScene::Node*) override { return ZUtils::kSuccess; }
    ZUtils::Result removeListener(ZScene::Node*) override { return ZUtils::kSuccess; }
    void updateNode(ZScene::Node*) override {}

private:
    ZUtils::Result record(const char* call)
    {
        calls.emplace_back(call);
        return ZUtils::kSuccess;
    }
};

// One item with the flags given, never shown by the visualiser itself.
class OneItemVisualizer final : public ZStudio::VisualizerBase {
public:
    explicit OneItemVisualizer(int32_t flags) { setItemFlags(0, flags); }
    bool updatePart(uint32_t, ZStudio::GizmoPart*) override { return false; }
};

Ptr<ZScene::Node> nodeOf(ZStudio::GizmoPart* part)
{
    Ptr<ZScene::Node> node;
    if (part)
        node.query(part);
    return node;
}

class GizmoItems : public RecordingHostTest {};

TEST_F(GizmoItems, EachItemIsRegisteredByTheViewsCountsAsItsFlagsSay)
{
    struct Case {
        int32_t flags;
        uint32_t draws, picks;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {3, 2, 2, {"+draw", "+pick"}},
        {3, 1, 5, {"-draw", "+pick"}},
        {3, 0, 0, {"-draw", "-pick"}},
        {5, 2, 2, {"+draw"}},
        {5, 1, 9, {"-draw"}},
        // Any flag asks for the drawing: the picked item is drawn too.
        {6, 2, 0, {"+draw", "-pick"}},
        {6, 1, 2, {"-draw", "+pick"}},
        // The counts are compared without a sign.
        {3, 0xFFFFFFFFu, 1, {"+draw", "-pick"}},
    };
    for (const Case& c : cases) {
        Ptr<OneItemVisualizer> visualizer = ZUtils::make<OneItemVisualizer>(c.flags);
        Ptr<RecordingContainer> container = ZUtils::make<RecordingContainer>();
        Ptr<ZScene::Node> node = nodeOf(visualizer->part(0));
        ASSERT_TRUE(node) << c.flags;
        container->addNode(node.get());
        Ptr<StudioHost::GizmoView> view = ZUtils::make<StudioHost::GizmoView>(c.draws, c.picks);
        EXPECT_EQ(visualizer->setObject(view.get()), ZUtils::kSuccess);
        EXPECT_EQ(container->calls, c.calls) << c.flags << " " << c.draws << " " << c.picks;
        node->setContainer(nullptr);
    }
}

TEST_F(GizmoItems, WithoutAViewOnlyWhatTheFlagsNameIsReleased)
{
    for (const auto& [flags, calls] :
         {std::pair<int32_t, std::vector<std::string>>{3, {"-draw", "-pick"}}, {5, {"-draw"}}, {6, {"-pick"}}}) {
        Ptr<OneItemVisualizer> visualizer = ZUtils::make<OneItemVisualizer>(flags);
        Ptr<RecordingContainer> container = ZUtils::make<RecordingContainer>();
        Ptr<ZScene::Node> node = nodeOf(visualizer->part(0));
        ASSERT_TRUE(node);
        container->addNode(node.get());
        EXPECT_EQ(visualizer->setObject(nullptr), ZUtils::kSuccess);
        EXPECT_EQ(container->calls, calls) << flags;
        node->setContainer(nullptr);
    }
    // An item no container holds is left alone.
    Ptr<OneItemVisualizer> loose = ZUtils::make<OneItemVisualizer>(3);
    Ptr<StudioHost::GizmoView> view = ZUtils::make<StudioHost::GizmoView>(2, 2);
    EXPECT_EQ(loose->setObject(view.get()), ZUtils::kSuccess);
    EXPECT_EQ(loose->view(), view.get());
}

TEST_F(GizmoItems, AnItemFlaggedAgainGetsANewNodeOfTheClassItsMeshFlagChooses)
{
    Ptr<OneItemVisualizer> visualizer = ZUtils::make<OneItemVisualizer>(3);
    Ptr<ZStudio::GizmoPart> first(visualizer->part(0));
    ASSERT_TRUE(first);
    Ptr<ZScene::Node> held = nodeOf(first.get());
    Ptr<RecordingContainer> container = ZUtils::make<RecordingContainer>();
    container->addNode(held.get());
    ASSERT_EQ(visualizer->setItemFlags(0, 5), ZUtils::kSuccess);
    Ptr<ZStudio::GizmoPart> second(visualizer->part(0));
    ASSERT_TRUE(second);
    EXPECT_NE(second.get(), first.get());
    // The old node left its container.
    Ptr<ZScene::Container> holder;
    held->getContainer(holder.put());
    EXPECT_FALSE(holder);
    // Flags 5 hold the mesh flag: the host's second class; the new node draws nothing
    // yet and decorates nothing.
    auto* made = dynamic_cast<StudioHost::GizmoPart*>(second.get());
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->mesh);
    EXPECT_FALSE(made->drawn);
    EXPECT_FALSE(made->entry);
    ASSERT_EQ(visualizer->setItemFlags(0, 3), ZUtils::kSuccess);
    auto* plain = dynamic_cast<StudioHost::GizmoPart*>(visualizer->part(0));
    ASSERT_NE(plain, nullptr);
    EXPECT_NE(plain, made);
    EXPECT_FALSE(plain->mesh);
}

} // namespace
