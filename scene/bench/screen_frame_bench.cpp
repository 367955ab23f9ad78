// Frames of 10,000, 100,000 and 1,000,000 renderables through the Screen (scene context, update,
// render queue, draw) on the null device, against a hand loop issuing the same device
// calls, against the three walks over the nodes the frame makes (update, schedule, draw)
// with nothing else, and against the frame's walks (update, queue, draw) done by hand.
// Prints the frame's time as a multiple of the hand loops', all measured in the same run.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ScreenImpl.h"
#include "zbench/BestTimeReporter.h"
#include "zdrawnull/NullRenderer.h"
#include "zdrawstates/States.h"
#include "zmessage/MessageManager.h"
#include "zrender/RenderContext.h"
#include "zrender/RenderQueuePins.h"
#include "zscene/SceneContext.h"
#include "zscenehelp/NodeBase.h"
#include "zscenehelp/SimpleContainer.h"

namespace {

ZMath::Matrix4f placement(int i)
{
    ZMath::Matrix4f matrix = ZMath::Matrix4f::identity;
    matrix[3][0] = static_cast<float>(i);
    return matrix;
}

// One draw: its world matrix set on the device.
class Drawable final
    : public ZScene::NodeBaseExt<ZUtils::Implement<ZScene::Node, ZScene::Cloneable, ZRender::Renderable>> {
public:
    explicit Drawable(int i) : mWorld(placement(i)) {}
    void update(ZScene::UpdateContext*, ZScene::UpdateState&, uint32_t) override {}
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer*, ZRender::ShaderProfile*,
                                  ZUtils::Unknown*, uint32_t) override
    {
        return context->queueRenderable(this, 0x40000, 0, nullptr, 1, 0);
    }
    ZUtils::Result render(ZRender::RenderContext*, ZDraw::Renderer* device, ZRender::ShaderProfile*, uint32_t,
                          ZUtils::Unknown*) override
    {
        return device->setState(ZDraw::StateWorldMatrix, 0, mWorld);
    }
    const ZMath::Matrix4f& world() const { return mWorld; }

private:
    ZMath::Matrix4f mWorld;
};

class Group final
    : public ZScene::SimpleContainer<ZUtils::Implement<ZScene::Container, ZScene::Cloneable, ZRender::Renderable,
                                                       ZScene::Intersectable, ZScene::Overlappable>> {};

// Never waits; delivers the posted messages where the system would poll.
class NoWaitClock final : public ZScene::FrameClock {
public:
    ZUtils::Time taskTime() override { return ZUtils::Time::now(); }
    ZUtils::Time wallTime() override { return ZUtils::Time::now(); }
    void suspendFor(double) override { yield(); }
    void yield() override { mMessages->dispatchPosted(); }

private:
    ZMessage::CMessageManager mMessages;
};

class EmptyQueue final : public ZUtils::Implement<ZUtils::WorkQueue> {
public:
    ZUtils::Result submitAfter(ZUtils::WorkItem*, ZUtils::WorkHandle*, ZUtils::WorkHandle** out,
                               ZUtils::WorkQueueListener*) override
    {
        if (out)
            *out = nullptr;
        return ZUtils::kSuccess;
    }
    ZUtils::Result submit(ZUtils::WorkItem* item, ZUtils::WorkHandle* reference, ZUtils::WorkHandle** out,
                          ZUtils::WorkQueueListener* listener) override
    {
        return submitAfter(item, reference, out, listener);
    }
    ZUtils::Result setParent(ZUtils::WorkHandle*, ZUtils::WorkHandle*) override { return ZUtils::kSuccess; }
    ZUtils::Result cancel(ZUtils::WorkHandle*) override { return ZUtils::kSuccess; }
    bool isReady(ZUtils::WorkHandle*) override { return true; }
    ZUtils::Result wait(ZUtils::WorkHandle*) override { return ZUtils::kSuccess; }
    uint32_t count() override { return 0; }
    ZUtils::Result raisePriority() override { return ZUtils::kSuccess; }
    ZUtils::Result restorePriority() override { return ZUtils::kSuccess; }
    ZUtils::Result shutdown() override { return ZUtils::kSuccess; }
};

// The null device every case draws on.
ZUtils::Ptr<ZDraw::Renderer> nullDevice()
{
    ZUtils::Ptr<ZDraw::Renderer> device;
    ZDraw::createNullRenderer(device.put());
    device->init(nullptr, "bench", 640, 480, nullptr, nullptr, false);
    return device;
}

// `count` renderables, each placed by its number.
std::vector<ZUtils::Ptr<Drawable>> drawables(int count)
{
    std::vector<ZUtils::Ptr<Drawable>> nodes;
    for (int i = 0; i < count; ++i)
        nodes.push_back(ZUtils::make<Drawable>(i));
    return nodes;
}

void screenFrames(benchmark::State& state)
{
    const int renderables = static_cast<int>(state.range(0));
    ZUtils::Ptr<ZDraw::Renderer> device = nullDevice();
    NoWaitClock clock;
    ZUtils::Ptr<EmptyQueue> queue = ZUtils::make<EmptyQueue>();
    ZUtils::Ptr<ZScene::ScreenImpl> screen = ZUtils::make<ZScene::ScreenImpl>();
    screen->setClock(&clock);
    screen->setWorkQueue(queue.get());
    ZScene::CSceneContext context;
    ZUtils::Ptr<Group> group = ZUtils::make<Group>();
    for (int i = 0; i < renderables; ++i)
        group->addNode(ZUtils::make<Drawable>(i).get());
    context->addUpdateNode(group.get());
    screen->setSceneContext(context.get());
    screen->begin(device.get());
    for (auto _ : state)
        screen->frame();
    screen->end();
    state.SetItemsProcessed(state.iterations() * renderables);
}

void handLoop(benchmark::State& state)
{
    const int renderables = static_cast<int>(state.range(0));
    ZUtils::Ptr<ZDraw::Renderer> device = nullDevice();
    std::vector<ZMath::Matrix4f> worlds;
    for (int i = 0; i < renderables; ++i)
        worlds.push_back(placement(i));
    for (auto _ : state) {
        for (const ZMath::Matrix4f& world : worlds)
            device->setState(ZDraw::StateWorldMatrix, 0, world);
        device->present();
        device->clear(7);
    }
    state.SetItemsProcessed(state.iterations() * renderables);
}

// The hand loop over the renderables themselves: the same calls, each matrix read
// where its node keeps it (as the frame's draws read it), not from one packed array.
void handLoopOverNodes(benchmark::State& state)
{
    const int renderables = static_cast<int>(state.range(0));
    ZUtils::Ptr<ZDraw::Renderer> device = nullDevice();
    std::vector<ZUtils::Ptr<Drawable>> nodes = drawables(renderables);
    for (auto _ : state) {
        for (const ZUtils::Ptr<Drawable>& node : nodes)
            device->setState(ZDraw::StateWorldMatrix, 0, node->world());
        device->present();
        device->clear(7);
    }
    state.SetItemsProcessed(state.iterations() * renderables);
}

// Reaches every node through its node interface (an empty update), as each of the
// frame's walks reaches it before its own work: the node's first line of memory.
void reachNodes(const std::vector<ZUtils::Ptr<Drawable>>& nodes)
{
    for (const ZUtils::Ptr<Drawable>& node : nodes) {
        ZScene::UpdateState updated;
        static_cast<ZScene::Node*>(node.get())->update(nullptr, updated, 0xFFFFFFFFu);
        benchmark::DoNotOptimize(updated);
    }
}

// What the frame's design costs by itself: it walks the nodes three times (updating
// them, scheduling them, drawing them), where the hand loop walks them once. Two bare
// walks reaching every node, then the hand loop over the nodes; no queue, no context.
void handLoopAfterTwoWalks(benchmark::State& state)
{
    const int renderables = static_cast<int>(state.range(0));
    ZUtils::Ptr<ZDraw::Renderer> device = nullDevice();
    std::vector<ZUtils::Ptr<Drawable>> nodes = drawables(renderables);
    for (auto _ : state) {
        reachNodes(nodes);
        reachNodes(nodes);
        for (const ZUtils::Ptr<Drawable>& node : nodes)
            device->setState(ZDraw::StateWorldMatrix, 0, node->world());
        device->present();
        device->clear(7);
    }
    state.SetItemsProcessed(state.iterations() * renderables);
}

// The walks the Screen's frame is made of, by hand: every node updated through its
// node interface, then queued (an entry of the renderable, its extra object, sort key
// and clipping, into an array kept from frame to frame), then drawn from the queue
// through its renderable interface. The frame cannot do with less: the update and the
// draw are separate passes over the scene, and the draw goes through the queue.
void handWalks(benchmark::State& state)
{
    const int renderables = static_cast<int>(state.range(0));
    ZUtils::Ptr<ZDraw::Renderer> device = nullDevice();
    std::vector<ZUtils::Ptr<Drawable>> nodes = drawables(renderables);
    struct Entry {
        ZRender::Renderable* renderable;
        ZUtils::Unknown* extra;
        uint32_t sortKey;
        uint8_t clipping;
    };
    std::vector<Entry> queue;
    queue.reserve(nodes.size());
    for (auto _ : state) {
        for (const ZUtils::Ptr<Drawable>& node : nodes) {
            ZScene::UpdateState updated;
            static_cast<ZScene::Node*>(node.get())->update(nullptr, updated, 0xFFFFFFFFu);
            benchmark::DoNotOptimize(updated);
        }
        for (const ZUtils::Ptr<Drawable>& node : nodes)
            queue.push_back(Entry{node.get(), nullptr, 0, 1});
        for (const Entry& entry : queue)
            entry.renderable->render(nullptr, device.get(), nullptr, 0x40000, entry.extra);
        queue.clear();
        device->present();
        device->clear(7);
    }
    state.SetItemsProcessed(state.iterations() * renderables);
}

// The root of handWalksThroughContext: schedules the nodes it is given, naming each as
// the child being scheduled, as a container pinned to the frame does (the bench keeps
// the nodes alive, so nothing is pinned).
class NodeList final : public ZUtils::Implement<ZRender::Renderable> {
public:
    explicit NodeList(const std::vector<ZUtils::Ptr<Drawable>>& nodes) : mNodes(nodes) {}
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override
    {
        ZUtils::Ptr<ZRender::RenderQueuePins> pins;
        pins.query(context);
        ZRender::Renderable** named = pins->scheduledChild();
        // Asks for the nodes ahead of the walk as the container does.
        constexpr size_t kLookAhead = 32;
        for (size_t i = 0; i < mNodes.size(); ++i) {
            if (i + kLookAhead < mNodes.size())
                __builtin_prefetch(static_cast<ZRender::Renderable*>(mNodes[i + kLookAhead].get()));
            ZRender::Renderable* renderable = mNodes[i].get();
            *named = renderable;
            renderable->scheduleRender(context, device, profile, extra, flags);
        }
        *named = nullptr;
        return ZUtils::kSuccess;
    }
    ZUtils::Result render(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*, uint32_t,
                          ZUtils::Unknown*) override
    {
        return ZUtils::kSuccess;
    }

private:
    const std::vector<ZUtils::Ptr<Drawable>>& mNodes;
};

// The one step of the frame the hand walks leave out: every renderable queues itself
// through its scheduleRender into the render context, which then draws the queue. The
// update walk is done by hand as in handWalks; the Screen, the scene context and the
// container are left out, so screenFrames over this is what they cost.
void handWalksThroughContext(benchmark::State& state)
{
    const int renderables = static_cast<int>(state.range(0));
    ZUtils::Ptr<ZDraw::Renderer> device = nullDevice();
    std::vector<ZUtils::Ptr<Drawable>> nodes = drawables(renderables);
    ZRender::CRenderContext context;
    context->setRenderer(device.get());
    ZUtils::Ptr<NodeList> root = ZUtils::make<NodeList>(nodes);
    for (auto _ : state) {
        for (const ZUtils::Ptr<Drawable>& node : nodes) {
            ZScene::UpdateState updated;
            static_cast<ZScene::Node*>(node.get())->update(nullptr, updated, 0xFFFFFFFFu);
            benchmark::DoNotOptimize(updated);
        }
        context->render(root.get());
        device->present();
        device->clear(7);
    }
    state.SetItemsProcessed(state.iterations() * renderables);
}

BENCHMARK(screenFrames)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(handLoop)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(handLoopOverNodes)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(handLoopAfterTwoWalks)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(handWalks)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(handWalksThroughContext)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    BestTimeReporter::Pairs pairs;
    for (const char* count : {"/10000", "/100000", "/1000000"}) {
        for (const char* anchor : {"handLoop", "handLoopOverNodes", "handWalks"})
            pairs.emplace_back(std::string("screenFrames") + count, anchor + std::string(count));
        // The three walks over the nodes the frame's design makes, over the hand loop's one.
        pairs.emplace_back(std::string("handLoopAfterTwoWalks") + count, std::string("handLoopOverNodes") + count);
        // The frame over those three walks: what its queue, context, Screen and container add.
        pairs.emplace_back(std::string("screenFrames") + count, std::string("handLoopAfterTwoWalks") + count);
        // What the frame's walks cost by themselves, over the one walk of the hand loop.
        pairs.emplace_back(std::string("handWalks") + count, std::string("handLoopOverNodes") + count);
        // The queueing through each renderable and the render context, over queueing by hand.
        pairs.emplace_back(std::string("handWalksThroughContext") + count, std::string("handWalks") + count);
        // What the Screen, the scene context and the container add to that.
        pairs.emplace_back(std::string("screenFrames") + count, std::string("handWalksThroughContext") + count);
    }
    return runWithRatios(argc, argv, pairs);
}
