// The stored scene drawn on the OpenGL device offscreen before and after
// "optimizecontainer": its meshes, its skin and, afterwards, its skin holder, each node
// scheduled at its own world placement, read back: the two pictures are the same.
#include "zdrawopengltest/OpenGLTestSupport.h"

#include <set>
#include <vector>

#include "OptimizerTestScene.h"
#include "SceneToolsTestSupport.h"
#include "zrender/RenderContext.h"
#include "zrender/Renderable.h"
#include "zrendertest/UnlitShader.h"
#include "zscenerenderables/Mesh.h"
#include "zscenerenderables/MeshData.h"
#include "zscenerenderables/SkinHolder.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "ztest/TestSupport.h"
#include "zutils/EnumWalk.h"

namespace OpenGLTest {
namespace {

using ZUtils::Ptr;

// Schedules every drawn node of the scene without culling.
class SceneRoot final : public ZUtils::Implement<ZRender::Renderable> {
public:
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown*, uint32_t) override
    {
        for (auto& part : parts)
            part->scheduleRender(context, device, profile, nullptr, 0);
        return ZUtils::kSuccess;
    }
    ZUtils::Result render(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*, uint32_t,
                          ZUtils::Unknown*) override
    {
        return ZUtils::kSuccess;
    }
    std::vector<Ptr<ZRender::Renderable>> parts;
};

// The mesh data drawn by a mesh, a skin or a skin holder's first level.
std::vector<Ptr<ZScene::MeshData>> meshDataOf(ZScene::Node* node)
{
    Ptr<ZScene::Mesh> mesh;
    Ptr<ZScene::SkinHolder> holder;
    Ptr<ZUtils::UnknownCollector> list;
    if (ZUtils::succeeded(mesh.query(node)))
        mesh->getMeshDatas(list.put());
    else if (ZUtils::succeeded(holder.query(node)))
        holder->getMeshDatas(0, list.put());
    return ZUtils::objectsOf<ZScene::MeshData>(list.get());
}

class SceneOptimizerDrawTest : public OpenGLDeviceTest {
protected:
    // The scene of the database file, drawn unlit in its vertex colours.
    Frame drawScene(const std::string& path, const char* picture)
    {
        Frame frame;
        std::vector<Ptr<ZScene::Node>> nodes;
        Ptr<ZStore::Database> database = SceneToolsTest::openDatabase(path);
        auto scene = SceneToolsTest::named<ZScene::Container>(database.get(), "scene");
        EXPECT_TRUE(scene) << path;
        if (!scene)
            return frame;
        auto shader = ZUtils::make<ZRenderTest::UnlitShader>(device.get());
        EXPECT_TRUE(shader->ready());
        auto root = ZUtils::make<SceneRoot>();
        // Active, as a shown scene is (its nodes follow their links), and every node
        // updated in the order the scene holds them (parents first), so that the
        // transforms' world matrices are in place.
        scene->activate();
        nodes = OptimizerTest::allNodes(scene.get());
        for (auto& node : nodes) {
            // Links read once are resolved: their sources are loaded and held.
            Ptr<ZUtils::SymbolPlusSlotCollector> inputs;
            node->getInputs(inputs.put());
            ZUtils::SymbolPlusSlot input;
            while (inputs && inputs->next(1, &input, nullptr) == ZUtils::kSuccess) {
                Ptr<ZScene::Node> source;
                uint32_t attribute = 0, slot = 0;
                node->getInput(input.symbol, input.slot, source.put(), &attribute, &slot);
            }
            node->activate();
        }
        for (auto& node : nodes) {
            ZScene::UpdateState state;
            node->update(nullptr, state, 0);
            auto drawn = meshDataOf(node.get());
            Ptr<ZRender::Renderable> renderable;
            if (drawn.empty() || ZUtils::failed(renderable.query(node.get())))
                continue;
            for (auto& data : drawn)
                data->setShader(shader.get());
            root->parts.push_back(renderable);
        }
        auto context = ZTest::create<ZRender::RenderContext>(ZRender::CRenderContext::kCLSID);
        EXPECT_TRUE(context);
        context->setRenderer(device.get());
        // The scene spans about four units each way: a quarter of it fills the view.
        ZMath::Matrix4f projection = ZMath::Matrix4f::identity;
        projection[0] = ZMath::Vec4f(0.3f, 0, 0, 0);
        projection[1] = ZMath::Vec4f(0, 0.4f, 0, 0);
        projection[2] = ZMath::Vec4f(0, 0, 0.1f, 0);
        device->setState(ZDraw::StateProjectionMatrix, 0, projection);
        clear(ZDraw::Vec4f(0, 0, 0, 1));
        EXPECT_EQ(context->render(root.get()), ZUtils::kSuccess);
        frame = readFrame();
        writePng(frame, picture);
        for (auto& node : nodes)
            node->deactivate();
        scene->deactivate();
        root = nullptr;
        scene = nullptr;
        ZStore::CDatabaseManager manager;
        manager->disconnect(database.get());
        return frame;
    }
};

TEST_F(SceneOptimizerDrawTest, TheOptimizedSceneDrawsAsTheSceneDid)
{
    ZTest::TempFolder folder;
    OptimizerTest::writeScene(folder / "before.zml2");
    OptimizerTest::writeScene(folder / "after.zml2");
    ZTest::HostRun run =
        ZTest::runShellHost(folder.path(), {"--mode=edit", "-o=after.zml2", "-c=optimizecontainer scene"});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const Frame before = drawScene(folder / "before.zml2", "optimizer_scene_before.png");
    const Frame after = drawScene(folder / "after.zml2", "optimizer_scene_after.png");
    // The box (red), the quad (green) and the figure (the shader's own colour) show; the
    // figure's lower edge is moved along with the knee, so its rows do not all start in
    // the same column.
    size_t red = 0, green = 0, figure = 0;
    std::set<uint32_t> figureStarts;
    for (uint32_t row = 0; row < kHeight; ++row) {
        bool started = false;
        for (uint32_t x = 0; x < kWidth; ++x) {
            const Rgba& pixel = before.at(x, row);
            const bool isRed = pixel[0] > 200 && pixel[1] < 50 && pixel[2] < 50;
            const bool isGreen = pixel[1] > 200 && pixel[0] < 50 && pixel[2] < 50;
            const bool isFigure = !isRed && !isGreen && (pixel[0] | pixel[1] | pixel[2]) > 50;
            red += isRed;
            green += isGreen;
            figure += isFigure;
            if (isFigure && !started)
                figureStarts.insert(x);
            started = started || isFigure;
        }
    }
    EXPECT_GT(red, 20u);
    EXPECT_GT(green, 20u);
    EXPECT_GT(figure, 20u);
    EXPECT_GT(figureStarts.size(), 1u) << "the skin is drawn bent";
    std::string first;
    EXPECT_EQ(countDifferences(after, before, 8, &first), 0u) << first;
}

} // namespace
} // namespace OpenGLTest
