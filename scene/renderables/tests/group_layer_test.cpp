// The group layer: children placed in the group's frame through its root, activation
// and visibility handed to the children, children drawn in their own phases and sort
// keys among other layers, the operations a group does not have, and its stored form.
#include <gtest/gtest.h>

#include <vector>

#include "CodecRoundTrip.h"
#include "GroupLayerImpl.h"
#include "LayerImpl.h"
#include "MeshTestSupport.h"
#include "zdrawnull/NullRenderer.h"
#include "zdrawstates/States.h"
#include "zrender/RenderContext.h"
#include "zrendertest/PartsRoot.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

using ZMath::Vec2;
using ZUtils::Ptr;

// A child that shows whether it is active.
class ActivityProbe final
    : public ZScene::ChildNodeBaseExt<ZUtils::ImplementAggregatable<ZScene::Node, ZScene::Cloneable>> {
public:
    using ChildNodeBaseExt::ChildNodeBaseExt;
    // Nothing to update: the probe exists only to count activations.
    void update(ZScene::UpdateContext*, ZScene::UpdateState&, uint32_t) override {}
    void activate() override { ++activations; }
    void deactivate() override { --activations; }
    bool isActive() const { return activations > 0; }
    // Activations minus deactivations. As a plain sum it also shows an unmatched call, which a
    // flag would hide: one deactivation too many gives -1.
    int activations = 0;
};

Ptr<ZScene::GroupLayerImpl> makeGroup()
{
    return ZUtils::make<ZScene::GroupLayerImpl>(nullptr);
}

// Selects the container side of the group, through which the tests reach its node and container
// methods.
ZScene::Container* asContainer(ZScene::GroupLayerImpl* group)
{
    return static_cast<ZScene::Container*>(group);
}

// An image layer in the group, placed by the group's root.
Ptr<ZScene::LayerImpl> addImage(ZScene::GroupLayerImpl* group, const Vec2<float>& position)
{
    auto image = ZUtils::make<ZScene::LayerImpl>(nullptr);
    image->setPosition(position);
    asContainer(group)->addNode(image.get());
    Ptr<ZScene::Node> root;
    EXPECT_EQ(asContainer(group)->getRoot(root.put()), ZUtils::kSuccess);
    // This link to the root's world matrix carries the group's position and angle into the child;
    // the child's own position is then added within that frame.
    EXPECT_EQ(image->setInput(ZScene::kAttrMatrix, 0, root.get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kSuccess);
    return image;
}

// Returns the state so that a test can look at the box the node reported.
ZScene::UpdateState update(ZScene::Node* node)
{
    ZScene::UpdateState state;
    node->update(nullptr, state, 0);
    return state;
}

TEST(GroupLayer, ChildrenArePlacedInTheGroupsFrame)
{
    auto group = makeGroup();
    // The child sits at (10, 10) in the group, so its box starts at 100 + 10 = 110 and 50 + 10 =
    // 60.
    group->setPosition({100, 50});
    auto image = addImage(group.get(), {10, 10});
    ZScene::UpdateState state = update(asContainer(group.get()));
    EXPECT_TRUE(state.hasBox);
    EXPECT_FLOAT_EQ(image->frame().worldBox.min.x, 110.0f);
    EXPECT_FLOAT_EQ(image->frame().worldBox.min.y, 60.0f);
    EXPECT_FLOAT_EQ(state.box.min.x, 110.0f) << "the group's box is its children's";

    // Extent and origin are kept but place nothing.
    group->setExtent({40, 40});
    // If the origin took part, half of the extent of 40 would shift the children by 20; they stay
    // at 110.
    group->setOrigin({0.5f, 0.5f});
    update(asContainer(group.get()));
    EXPECT_FLOAT_EQ(image->frame().worldBox.min.x, 110.0f);
    Vec2<float> extent;
    group->getExtent(extent);
    EXPECT_EQ(extent, Vec2<float>(40, 40));

    // A turned group turns its children about the group's position.
    group->setAngle(float(M_PI / 2));
    update(asContainer(group.get()));
    // A quarter turn takes an offset (x, y) to (-y, x). The image covers 10 to 11 on both axes, so
    // its box runs from 100 - 11 = 89 in x and from 50 + 10 = 60 in y. The turn goes through sine
    // and cosine, hence the tolerance.
    EXPECT_NEAR(image->frame().worldBox.min.x, 89.0f, 1e-4f);
    EXPECT_NEAR(image->frame().worldBox.min.y, 60.0f, 1e-4f);
}

TEST(GroupLayer, ChildrenAreActiveWhileTheGroupIsActiveAndVisible)
{
    auto group = makeGroup();
    auto probe = ZUtils::make<ActivityProbe>(nullptr);
    asContainer(group.get())->addNode(probe.get());

    // Hidden before it is activated, so the group has to remember the activation and pass it on
    // once it is shown.
    group->setVisible(false);
    asContainer(group.get())->activate();
    EXPECT_FALSE(probe->isActive()) << "a hidden group keeps its children inactive";
    group->setVisible(true);
    EXPECT_TRUE(probe->isActive()) << "showing an active group activates them";
    group->setVisible(false);
    EXPECT_FALSE(probe->isActive()) << "hiding it deactivates them";
    group->setVisible(true);

    // The group is active already, so this is a second activation. The children must stay active
    // until the last one is taken back.
    asContainer(group.get())->activate();
    asContainer(group.get())->deactivate();
    EXPECT_TRUE(probe->isActive()) << "two activations and one deactivation";
    asContainer(group.get())->deactivate();
    EXPECT_FALSE(probe->isActive());

    // Hidden while inactive: neither showing nor hiding touches the children.
    group->setVisible(false);
    group->setVisible(true);
    // Checks the count itself and not just isActive, so that an unmatched deactivation would show
    // as a negative number.
    EXPECT_EQ(probe->activations, 0);
}

TEST(GroupLayer, HasNoPhaseSortKeyOrAspectOfItsOwn)
{
    auto group = makeGroup();
    // The two setters refuse with different codes: the phase is not implemented, while the aspect
    // reports a plain failure. The getters still answer, with 0 and false.
    EXPECT_EQ(group->setPhase(ZScene::kLayerForegroundPhase, 3), ZUtils::kNotImplemented);
    EXPECT_EQ(group->getPhase(), 0u);
    EXPECT_EQ(group->getSortKey(), 0u);
    EXPECT_EQ(group->setPreserveAspect(true), ZUtils::kFailure);
    EXPECT_FALSE(group->getPreserveAspect());
    ZScene::Node* source = nullptr;
    // The group has no matrix input to ask for, unlike the image layers in it, which are tied to a
    // root.
    EXPECT_EQ(asContainer(group.get())->getInput(ZScene::kAttrMatrix, 0, &source, nullptr, nullptr), ZUtils::kFailure);
}

// Records the x position of every quad drawn, in order.
class PositionShader final : public ZUtils::Implement<ZRender::Shader> {
public:
    ZUtils::Result getPhases(ZRender::RenderContext*, ZDraw::Renderer*, ZUtils::Unknown*,
                             ZUtils::UInt32Collector**) override
    {
        // The shader names no phases; in this test they are set on the layers.
        return ZUtils::kNotImplemented;
    }
    ZUtils::Result beginPhase(ZRender::RenderContext*, ZDraw::Renderer* device, ZUtils::Unknown*, uint32_t,
                              ZDraw::Shader**, ZUtils::Unknown**, bool& rebuilt) override
    {
        rebuilt = false;
        ZMath::Matrix4f world;
        // The layer's world matrix is read from the device at the start of the phase, so it must
        // have been set before the shader is called.
        device->getState(ZDraw::StateWorldMatrix, 0, world);
        // The fourth row holds the translation, so its x tells which layer is being drawn.
        drawn.push_back(world[3].x);
        return ZUtils::kFalse;
    }
    ZUtils::Result endPhase(ZRender::RenderContext*, ZDraw::Renderer*, ZUtils::Unknown*, uint32_t,
                            ZUtils::Unknown*) override
    {
        return ZUtils::kSuccess;
    }
    uint32_t getSortKey() override { return 0; }
    std::vector<float> drawn;
};

TEST(GroupLayer, ChildrenDrawInTheirOwnOrderAmongOtherLayers)
{
    Ptr<ZDraw::Renderer> device;
    ASSERT_EQ(ZDraw::createNullRenderer(device.put()), ZUtils::kSuccess);
    auto context = ZTest::create<ZRender::RenderContext>(ZRender::CRenderContext::kCLSID);
    ASSERT_TRUE(context);
    context->setRenderer(device.get());
    auto shader = ZUtils::make<PositionShader>();

    auto group = makeGroup();
    // Each layer's x position equals its sort key, so the recorded positions can be read directly
    // as the drawing order.
    auto low = addImage(group.get(), {1, 0});
    auto high = addImage(group.get(), {3, 0});
    // This layer stands outside the group, with a sort key that falls between those of the two
    // children.
    auto between = ZUtils::make<ZScene::LayerImpl>(nullptr);
    between->setPosition({2, 0});
    low->setPhase(ZScene::kLayerForegroundPhase, 1);
    high->setPhase(ZScene::kLayerForegroundPhase, 3);
    between->setPhase(ZScene::kLayerForegroundPhase, 2);
    for (ZScene::LayerImpl* image : {low.get(), high.get(), between.get()})
        image->setShader(shader.get());
    update(asContainer(group.get()));

    auto scene = ZUtils::make<ZRenderTest::PartsRoot>();
    // The group comes first in the scene. If it drew its children as one block, the order would be
    // 1, 3, 2 or similar; 1, 2, 3 requires each child to be sorted on its own.
    scene->parts = {static_cast<ZRender::Renderable*>(group.get()), static_cast<ZRender::Renderable*>(between.get())};
    ASSERT_EQ(context->render(scene.get()), ZUtils::kSuccess);
    EXPECT_EQ(shader->drawn, (std::vector<float>{1, 2, 3}));

    // A hidden group schedules nothing.
    group->setVisible(false);
    shader->drawn.clear();
    ASSERT_EQ(context->render(scene.get()), ZUtils::kSuccess);
    // Only the layer outside the group is left. The record was cleared first, so nothing from the
    // earlier frame is counted.
    EXPECT_EQ(shader->drawn, (std::vector<float>{2}));
    // The scene gives up its references to the layers before the device is shut down.
    scene = nullptr;
    device->shutdown();
}

TEST(GroupLayer, TheStoredFormKeepsChildrenAndSettings)
{
    // Made by class id and used through its interfaces, which also shows that the container, the
    // layer and the stored form can be reached from one object.
    auto group = ZTest::create<ZScene::Container>(ZScene::CGroupLayer::kCLSID);
    ASSERT_TRUE(group);
    Ptr<ZScene::Layer> layer;
    ASSERT_EQ(layer.query(group.get()), ZUtils::kSuccess);
    layer->setPosition({5, 6});
    layer->setAngle(0.25f);
    // Position, angle and visibility all differ from the values a new layer has, so a field that
    // was not read back would show.
    layer->setVisible(false);
    auto image = ZTest::create<ZScene::ImageLayer>(ZScene::CImageLayer::kCLSID);
    ASSERT_TRUE(image);
    image->setPosition({7, 8});
    group->addNode(image.get());
    Ptr<ZIO::Persistent> stored;
    ASSERT_EQ(stored.query(group.get()), ZUtils::kSuccess);

    std::string bytes = RenderablesTest::writeFields(
        ZIO::CBinaryCodec::kCLSID, [&](ZIO::Codec* c) { return RenderablesTest::persistGrouped(c, stored.get(), 1); });
    ASSERT_FALSE(bytes.empty());
    auto copy = ZTest::create<ZScene::Container>(ZScene::CGroupLayer::kCLSID);
    ASSERT_TRUE(copy);
    Ptr<ZIO::Persistent> copyStored;
    ASSERT_EQ(copyStored.query(copy.get()), ZUtils::kSuccess);
    ASSERT_EQ(RenderablesTest::readFields(
                  ZIO::CBinaryCodec::kCLSID, bytes,
                  [&](ZIO::Codec* c) { return RenderablesTest::persistGrouped(c, copyStored.get(), 1); }),
              ZUtils::kSuccess);
    // The fields were read straight into an existing object, so the test itself makes the call
    // that ends loading before it looks at the copy.
    copyStored->onLoaded();
    Ptr<ZScene::Layer> copyLayer;
    ASSERT_EQ(copyLayer.query(copy.get()), ZUtils::kSuccess);
    Vec2<float> position;
    copyLayer->getPosition(position);
    EXPECT_EQ(position, Vec2<float>(5, 6));
    EXPECT_EQ(copyLayer->getAngle(), 0.25f);
    EXPECT_FALSE(copyLayer->isVisible());
    Ptr<ZUtils::UnknownCollector> children;
    ASSERT_EQ(copy->getNodes(children.put()), ZUtils::kSuccess);
    ZUtils::Unknown* child = nullptr;
    ASSERT_EQ(children->next(1, &child, nullptr), ZUtils::kSuccess);
    Ptr<ZScene::ImageLayer> childImage;
    // The query takes a reference of its own, so the one that came from the collector can be
    // released right after it.
    EXPECT_EQ(childImage.query(child), ZUtils::kSuccess);
    child->release();
    ASSERT_TRUE(childImage);
    childImage->getPosition(position);
    // The child keeps its position relative to the group; the group's own (5, 6) is not mixed into
    // it.
    EXPECT_EQ(position, Vec2<float>(7, 8));

    // Starts recording just before the refused read, so that the single message counted below
    // belongs to it.
    ZTest::LogRecorder log;
    EXPECT_EQ(RenderablesTest::readFields(
                  ZIO::CBinaryCodec::kCLSID, bytes,
                  [&](ZIO::Codec* c) { return RenderablesTest::persistGrouped(c, copyStored.get(), 2); }),
              ZUtils::kFailure);
    EXPECT_EQ(log.count("Version not supported"), 1u);
}

} // namespace
