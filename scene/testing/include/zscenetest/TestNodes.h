// Scene nodes for the tests of the scene and of what runs a scene: a leaf that records
// what happens to it (activations, updates, draws, overlaps, as lines of a log) and
// queues itself in one phase, and a group container over the shared implementation.
//
//     std::vector<std::string> log;
//     auto leaf = ZUtils::make<ZSceneTest::Leaf>("front", &log, 0x6080000);
//     group->addNode(leaf.get());            // ... "activate front", "draw front 101187584"
#pragma once

#include <stdint.h>

#include <functional>
#include <string>
#include <vector>

#include "zrender/RenderContext.h"
#include "zscenehelp/NodeBase.h"
#include "zscenehelp/SimpleContainer.h"
#include "zutils/Implement.h"

namespace ZSceneTest {

// A node that records what happens to it and queues itself in one phase.
class Leaf final : public ZScene::ChildNodeBaseExt<
                       ZUtils::Implement<ZScene::Node, ZScene::Cloneable, ZRender::Renderable, ZScene::Overlappable>> {
public:
    Leaf(std::string name, std::vector<std::string>* log, uint32_t phase = 0x30000)
        : mName(std::move(name)), mLog(log), mPhase(phase)
    {}
    ~Leaf() override;

    void activate() override;
    void deactivate() override;
    void update(ZScene::UpdateContext* context, ZScene::UpdateState& state, uint32_t flags) override;
    ZUtils::Result getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix) override;
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer*, ZRender::ShaderProfile*,
                                  ZUtils::Unknown*, uint32_t) override;
    ZUtils::Result render(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*, uint32_t phase,
                          ZUtils::Unknown*) override;

    ZUtils::Result trackOverlap(ZScene::Overlappable* other) override;
    ZUtils::Result untrackOverlap(ZScene::Overlappable* other) override;
    ZUtils::Result setOverlaps(bool overlaps) override
    {
        mOverlaps = overlaps;
        return ZUtils::kSuccess;
    }
    bool getOverlaps() override { return mOverlaps; }

    int activations = 0;
    int updates = 0;
    bool giveBox = false;
    ZMath::Box3f box;
    bool wantsUpdate = false;
    std::function<void()> onUpdate;
    std::function<void()> onRender;
    bool* destroyed = nullptr;
    const ZMath::Matrix4f* placement() const { return mInput.parentMatrix(); }
    const std::string& name() const { return mName; }

private:
    std::string mName;
    std::vector<std::string>* mLog;
    uint32_t mPhase;
    bool mOverlaps = true;
};

// A container over the shared implementation.
class Group
    : public ZScene::SimpleContainer<ZUtils::Implement<ZScene::Container, ZScene::Cloneable, ZRender::Renderable,
                                                       ZScene::Intersectable, ZScene::Overlappable>> {
public:
    ~Group() override;
    int activations() const { return activationCount(); }
};

} // namespace ZSceneTest
