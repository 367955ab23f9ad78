// The layer model on a plain drawn layer: rectangles and boxes in layer space after an
// update, stacking by phase and sort key through a render context on the null
// device, setters that report a change once, and the parent link under kAttrMatrix
// to another layer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LayerBase.h"
#include "MeshTestSupport.h"
#include "NullDeviceTest.h"
#include "zrender/RenderContext.h"
#include "zrender/RenderPhases.h"
#include "zrendertest/PartsRoot.h"
#include "zshell/Attribute.h"
#include "ztest/TestSupport.h"
#include "zutils/Implement.h"

namespace {

using ZMath::Vec2;
using ZUtils::Ptr;

// A drawn layer that records its draws and the attribute changes it hears.
class PlainLayer final
    : public ZScene::LayerBase<ZUtils::ImplementAggregatable<
          ZScene::Layer, ZScene::Cloneable, ZShell::AttributeProvider, ZShell::AttributeOwner, ZRender::Renderable>> {
public:
    // `draws` is borrowed: the list must outlive the layer.
    PlainLayer(ZUtils::Unknown* outer, std::string name, std::vector<std::string>* draws)
        : LayerBase(outer), mName(std::move(name)), mDraws(draws)
    {}
    ZUtils::Result render(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*, uint32_t,
                          ZUtils::Unknown*) override
    {
        // Layers sharing one list append to it in turn, so its order is the order of drawing.
        mDraws->push_back(mName);
        return ZUtils::kSuccess;
    }
    ZUtils::Result attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute) override
    {
        // The id is noted before the base class handles the change, so it is recorded whatever the
        // base returns.
        reported.push_back(id);
        return LayerBase::attributeChanged(id, slot, attribute);
    }
    std::vector<uint32_t> reported;

protected:
    void declareAttributes() override { declareLayerAttributes(); }

private:
    std::string mName;
    std::vector<std::string>* mDraws;
};

// Without a list the layer serves for placement and attribute tests only; render() needs one to
// write to.
Ptr<PlainLayer> plainLayer(const char* name = "", std::vector<std::string>* draws = nullptr)
{
    return ZUtils::make<PlainLayer>(nullptr, name, draws);
}

ZMath::Box3f updatedBox(ZScene::Node* node)
{
    // Each call starts from a fresh state, so the box returned comes from this update and not from
    // an earlier one.
    ZScene::UpdateState state;
    node->update(nullptr, state, 0);
    EXPECT_TRUE(state.hasBox);
    return state.box;
}

void expectBox(const ZMath::Box3f& box, float x0, float y0, float x1, float y1)
{
    EXPECT_FLOAT_EQ(box.min.x, x0);
    EXPECT_FLOAT_EQ(box.min.y, y0);
    EXPECT_FLOAT_EQ(box.max.x, x1);
    EXPECT_FLOAT_EQ(box.max.y, y1);
}

TEST(LayerModel, DefaultsAndRectangleAroundThePivot)
{
    auto layer = plainLayer();
    EXPECT_TRUE(layer->isVisible());
    EXPECT_EQ(layer->getPhase(), 0x06080000u);
    EXPECT_EQ(layer->getSortKey(), 0u);
    EXPECT_FALSE(layer->getPreserveAspect());
    EXPECT_EQ(layer->setPreserveAspect(true), ZUtils::kFailure);
    expectBox(updatedBox(layer.get()), 0, 0, 1, 1);

    // The pivot at half the extent puts the rectangle from -0.5 * 10 = -5 to 5 in x and from -2 to
    // 2 in y.
    layer->setExtent({10, 4});
    layer->setOrigin({0.5f, 0.5f});
    expectBox(updatedBox(layer.get()), -5, -2, 5, 2);
    ZMath::Box3f local;
    ZMath::Matrix4f matrix;
    ASSERT_EQ(layer->getBoundingBox(local, matrix), ZUtils::kSuccess);
    expectBox(local, -5, -2, 5, 2);

    // Moving the layer shifts the updated box (100 - 5 = 95, 50 - 2 = 48), while getBoundingBox
    // keeps the local rectangle and reports the move in row 3 of the matrix.
    layer->setPosition({100, 50});
    expectBox(updatedBox(layer.get()), 95, 48, 105, 52);
    ASSERT_EQ(layer->getBoundingBox(local, matrix), ZUtils::kSuccess);
    EXPECT_EQ(matrix[3].x, 100.0f);
    EXPECT_EQ(matrix[3].y, 50.0f);
}

TEST(LayerModel, SettersReportAChangeOnlyOnce)
{
    auto layer = plainLayer();
    layer->setPosition({3, 4});
    layer->setPosition({3, 4});
    layer->setExtent({1, 1});
    layer->setOrigin({0, 0});
    layer->setAngle(0.5f);
    layer->setAngle(0.5f);
    layer->setVisible(false);
    layer->setVisible(false);
    // Eight setter calls give three reports. The repeated values add nothing, and neither do the
    // extent of 1 by 1 and the origin of 0, which equal the defaults.
    std::vector<uint32_t> expected{ZScene::kAttrPosition, ZScene::kAttrAngle, ZScene::kAttrVisible};
    EXPECT_EQ(layer->reported, expected);

    // Writing through the attribute changes the field itself.
    Ptr<ZShell::Attribute> position;
    ASSERT_EQ(layer->getAttribute(ZScene::kAttrPosition, 0, position.put()), ZUtils::kSuccess);
    position->setVec2f(Vec2<float>(7, 8));
    Vec2<float> got;
    layer->getPosition(got);
    EXPECT_EQ(got.x, 7.0f);
    EXPECT_EQ(got.y, 8.0f);
}

struct LayerOrderTest : RenderablesTest::NullDeviceTest {
    std::vector<std::string> draw(const std::vector<PlainLayer*>& layers)
    {
        // The list is emptied in place because the layers hold a pointer to it; each call then
        // returns the names of one render only.
        draws.clear();
        auto scene = ZUtils::make<ZRenderTest::PartsRoot>();
        for (PlainLayer* layer : layers)
            scene->parts.push_back(layer);
        context->render(scene.get());
        return draws;
    }

    std::vector<std::string> draws;
};

TEST_F(LayerOrderTest, PhaseThenSortKeyThenQueueOrderStackTheLayers)
{
    auto top = plainLayer("top", &draws);
    auto bottom = plainLayer("bottom", &draws);
    auto same = plainLayer("same", &draws);
    auto background = plainLayer("background", &draws);
    // The keys order layers within a phase only: the background's 9 is the highest, yet its phase
    // is drawn first. `bottom` and `same` tie on phase and key, so the order in which they are
    // queued decides.
    top->setPhase(ZScene::kLayerForegroundPhase, 2);
    bottom->setPhase(ZScene::kLayerForegroundPhase, 1);
    same->setPhase(ZScene::kLayerForegroundPhase, 1);
    background->setPhase(ZRender::kPhaseBackground, 9);
    std::vector<std::string> expected{"background", "bottom", "same", "top"};
    EXPECT_EQ(draw({top.get(), bottom.get(), same.get(), background.get()}), expected);

    // A hidden layer queues nothing and answers 1.
    top->setVisible(false);
    EXPECT_EQ(top->scheduleRender(context.get(), device.get(), nullptr, nullptr, 0), ZUtils::kFalse);
    expected = {"background", "bottom", "same"};
    EXPECT_EQ(draw({top.get(), bottom.get(), same.get(), background.get()}), expected);
}

TEST(LayerModel, ParentLinkToAnotherLayerPlacesTheLayerInItsFrame)
{
    auto parent = plainLayer();
    auto child = plainLayer();
    parent->setPosition({100, 50});
    // The parent is updated before its child, here and after the move below, so that its matrix is
    // current when the child's update uses it.
    updatedBox(parent.get());
    child->setPosition({10, 10});

    // Only the matrix input, slot 0, is offered.
    EXPECT_EQ(child->setInput(ZScene::kAttrWorldMatrix, 0, parent.get(), ZScene::kAttrMatrix, 0), ZUtils::kFailure);
    EXPECT_EQ(child->setInput(ZScene::kAttrMatrix, 1, parent.get(), ZScene::kAttrMatrix, 0), ZUtils::kFailure);
    ASSERT_EQ(child->setInput(ZScene::kAttrMatrix, 0, parent.get(), ZScene::kAttrMatrix, 0), ZUtils::kSuccess);
    // The child's position adds to the parent's, 100 + 10 and 50 + 10, and the default 1 by 1
    // rectangle gives the far corner.
    expectBox(updatedBox(child.get()), 110, 60, 111, 61);

    // The child moves with its parent.
    parent->setPosition({200, 0});
    updatedBox(parent.get());
    expectBox(updatedBox(child.get()), 210, 10, 211, 11);

    ZScene::Node* source = nullptr;
    uint32_t sourceId = 0;
    // getInput hands out a reference to the source, which the release() below gives back. The slot
    // is not wanted, so its pointer is null.
    ASSERT_EQ(child->getInput(ZScene::kAttrMatrix, 0, &source, &sourceId, nullptr), ZUtils::kSuccess);
    EXPECT_EQ(source, static_cast<ZScene::Node*>(parent.get()));
    EXPECT_EQ(sourceId, ZScene::kAttrMatrix);
    source->release();

    // Unbound, it is back in plain layer space.
    ASSERT_EQ(child->setInput(ZScene::kAttrMatrix, 0, nullptr, 0, 0), ZUtils::kSuccess);
    // The child's own position of 10, 10 was not changed by the link, so it applies directly
    // again.
    expectBox(updatedBox(child.get()), 10, 10, 11, 11);
}

} // namespace
