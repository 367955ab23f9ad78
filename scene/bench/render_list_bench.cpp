// Culling 100,000 boxed renderables against a view that sees a tenth of them: the
// bounding-box tree's walk against a brute-force loop testing every box, with two view
// tests: a bare comparison of x against a slab, and the draw device's kind of test
// (the box's corners projected by a view-projection matrix). The brute-force loop
// calls both tests and the renderables directly, without going through interfaces.
// The renderables test their own boxes when the tree schedules them from a leaf that is
// only partly in view, so both sides schedule exactly the visible items. The views
// count their box tests (the tree's node tests and the renderables' own): with the
// projected test, which costs far more than the walk, the box tests a frame makes
// bound the tree's speed-up. Prints brute force's time as a multiple of the tree's,
// both measured in the same run.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "AABBTreeImpl.h"
#include "zbench/BestTimeReporter.h"
#include "zmath/Matrix.h"
#include "zrender/RenderContext.h"

namespace {

constexpr int kRenderables = 100000;

// A renderable that, like a real one, tests its own box when the tree says its leaf is
// only partly in view (flag 1), and counts the times it is really scheduled.
struct Counted final : ZUtils::Implement<ZRender::Renderable> {
    ZUtils::Result scheduleRender(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*, ZUtils::Unknown*,
                                  uint32_t flags) override
    {
        if ((flags & 1) && view->isVisible(*box) == ZMath::Outside)
            return ZUtils::kSuccess;
        ++scheduled;
        return ZUtils::kSuccess;
    }
    ZUtils::Result render(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*, uint32_t,
                          ZUtils::Unknown*) override
    {
        return ZUtils::kSuccess;
    }
    const ZMath::Box4f* box = nullptr;
    ZScene::VisibilityCheck* view = nullptr;
    uint64_t scheduled = 0;
};

// Sees the slab 0 <= x <= 100 of a 1000-unit cube: a tenth of the scene.
struct SlabView final : ZUtils::Implement<ZScene::VisibilityCheck> {
    int32_t isVisible(const ZMath::Box4f& box) override
    {
        ++tests;
        if (box.max.x < 0.0f || box.min.x > 100.0f)
            return ZMath::Outside;
        return box.min.x >= 0.0f && box.max.x <= 100.0f ? ZMath::Inside : ZMath::Partial;
    }
    int32_t isBoxVisible(const ZMath::Box3f& box) override { return isVisible(ZMath::Box4f(box)); }
    uint64_t tests = 0;
};

// Sees the same slab through an orthographic view-projection matrix.
struct ProjectedView final : ZUtils::Implement<ZScene::VisibilityCheck> {
    ProjectedView()
    {
        viewProjection[0][0] = 2.0f / 100.0f;
        viewProjection[1][1] = 2.0f / 1001.0f;
        viewProjection[2][2] = 1.0f / 1001.0f;
        viewProjection[3][0] = -1.0f;
        viewProjection[3][1] = -1.0f;
    }
    int32_t isVisible(const ZMath::Box4f& box) override
    {
        return isBoxVisible(ZMath::Box3f(box.min.x, box.min.y, box.min.z, box.max.x, box.max.y, box.max.z));
    }
    int32_t isBoxVisible(const ZMath::Box3f& box) override
    {
        ++tests;
        return viewProjection.visible(box, ZMath::Box2f(-1.0f, -1.0f, 1.0f, 1.0f));
    }
    ZMath::Matrix4f viewProjection = ZMath::Matrix4f::identity;
    uint64_t tests = 0;
};

template <class View>
struct Scene {
    Scene()
    {
        std::mt19937 random(11);
        std::uniform_real_distribution<float> position(0.0f, 1000.0f);
        for (int i = 0; i < kRenderables; ++i) {
            float x = position(random), y = position(random), z = position(random);
            boxes.push_back(ZMath::Box4f(ZMath::Box3f(x, y, z, x + 1.0f, y + 1.0f, z + 1.0f)));
            items.push_back(ZUtils::make<Counted>());
        }
        for (int i = 0; i < kRenderables; ++i) {
            items[i]->box = &boxes[i];
            items[i]->view = view.get();
        }
    }
    void count(benchmark::State& state) const
    {
        uint64_t scheduled = 0;
        for (const ZUtils::Ptr<Counted>& item : items)
            scheduled += item->scheduled;
        const double frames = state.iterations() ? double(state.iterations()) : 1.0;
        state.counters["scheduledPerFrame"] = double(scheduled) / frames;
        state.counters["boxTestsPerFrame"] = double(view->tests) / frames;
    }
    std::vector<ZMath::Box4f> boxes;
    std::vector<ZUtils::Ptr<Counted>> items;
    ZUtils::Ptr<View> view = ZUtils::make<View>();
    ZRender::CRenderContext context;
};

template <class View>
void treeCulling(benchmark::State& state)
{
    Scene<View> scene;
    auto tree = ZUtils::make<ZScene::AABBTreeImpl>();
    for (int i = 0; i < kRenderables; ++i)
        tree->add(&scene.boxes[i], scene.items[i].get());
    for (auto _ : state)
        tree->render(scene.context.get(), nullptr, scene.view.get(), 1);
    state.SetItemsProcessed(state.iterations() * kRenderables);
    scene.count(state);
}

template <class View>
void bruteForceCulling(benchmark::State& state)
{
    Scene<View> scene;
    for (auto _ : state) {
        for (int i = 0; i < kRenderables; ++i) {
            int32_t seen = scene.view->isVisible(scene.boxes[i]);
            // Tested here already: the renderable need not test again.
            if (seen != ZMath::Outside)
                scene.items[i]->scheduleRender(scene.context.get(), nullptr, nullptr, nullptr, 0);
        }
    }
    state.SetItemsProcessed(state.iterations() * kRenderables);
    scene.count(state);
}

BENCHMARK_TEMPLATE(treeCulling, SlabView)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(bruteForceCulling, SlabView)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(treeCulling, ProjectedView)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(bruteForceCulling, ProjectedView)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return runWithRatios(argc, argv,
                         {{"bruteForceCulling<SlabView>", "treeCulling<SlabView>"},
                          {"bruteForceCulling<ProjectedView>", "treeCulling<ProjectedView>"}});
}
