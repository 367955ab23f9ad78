// Fixtures of the zone tests: a box node that draws, answers rays and tracks overlaps
// by name; a render list that records what is registered in it; an outer container
// that records what a zone tells it; frames driven by the test; the class of a zone's
// render list.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ContextImpl.h"
#include "zio/Persistent.h"
#include "zrender/Renderable.h"
#include "zscene/RenderList.h"
#include "zscene/Zone.h"
#include "zscenehelp/ContainerBase.h"
#include "zscenehelp/NodeBase.h"
#include "zscenehelp/ScheduleOnlyRenderable.h"
#include "zutils/Implement.h"

namespace ZoneTest {

ZMath::Box3f cube(float x, float y, float z, float size);

// A box in world space, moved by the test; it asks for an update every frame.
class Ball final
    : public ZScene::ChildNodeBaseExt<ZScene::ScheduleOnlyRenderable<ZUtils::Implement<
          ZScene::Node, ZScene::Cloneable, ZRender::Renderable, ZScene::Intersectable, ZScene::Overlappable>>> {
public:
    Ball(std::string name, const ZMath::Box3f& box, std::vector<std::string>* log)
        : name(std::move(name)), box(box), mLog(log)
    {}

    void update(ZScene::UpdateContext*, ZScene::UpdateState& state, uint32_t) override;
    ZUtils::Result getBoundingBox(ZMath::Box3f& out, ZMath::Matrix4f& matrix) override;
    ZUtils::Result scheduleRender(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*, ZUtils::Unknown*,
                                  uint32_t) override
    {
        return ZUtils::kSuccess;
    }
    // A hit where the ray enters the box.
    ZUtils::Result intersect(const ZMath::Rayf& ray, uint32_t flags, ZScene::IntersectionFilter* filter,
                             ZScene::Intersection** out) override;
    // Logged as "<this> meets <other>" and "<this> leaves <other>".
    ZUtils::Result trackOverlap(ZScene::Overlappable* other) override;
    ZUtils::Result untrackOverlap(ZScene::Overlappable* other) override;
    ZUtils::Result setOverlaps(bool overlaps) override
    {
        mOverlaps = overlaps;
        return ZUtils::kSuccess;
    }
    bool getOverlaps() override { return mOverlaps; }

    std::string name;
    ZMath::Box3f box;
    bool hasBox = true;
    // Called after a "meets" / "leaves" was logged.
    std::function<void()> onMeet;
    std::function<void()> onLeave;

private:
    std::vector<std::string>* mLog;
    bool mOverlaps = true;
};

// Records "add <box|none>", "remove <box|none>" with the item's address, and the
// visibility check of the last render.
class RecordingList final : public ZUtils::Implement<ZScene::RenderList> {
public:
    void add(const ZMath::Box4f* box, ZRender::Renderable* item) override;
    bool remove(const ZMath::Box4f* box, ZRender::Renderable* item) override;
    ZUtils::Result render(ZRender::RenderContext*, ZUtils::Unknown*, ZScene::VisibilityCheck* check,
                          uint32_t flags) override;
    ZUtils::Result getBoundingBox(ZMath::Box3f& box) override;
    void clear() override { items.clear(); }
    bool isEmpty() override { return items.empty(); }

    struct Item {
        ZUtils::Ptr<ZRender::Renderable> renderable;
        bool boxed;
        ZMath::Box4f box;
    };
    std::vector<Item> items;
    std::vector<std::string> calls;
    ZUtils::Ptr<ZScene::VisibilityCheck> lastCheck;
    uint32_t lastFlags = 0;
};

// An outer container that records what its child zone tells it.
class Outer final : public ZScene::ContainerBase<ZUtils::Implement<ZScene::Container, ZScene::Cloneable>> {
public:
    ZUtils::Result onChildChanged(ZScene::Node*, uint32_t attributesChanged, ZScene::ContainerEntry*) override;
    ZUtils::Result getNodes(ZUtils::UnknownCollector**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result addNode(ZScene::Node*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result addTransientNode(ZScene::Node*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result removeNode(ZScene::Node*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result findDependentNodes(ZScene::Node*, ZUtils::UnknownCollector**) override
    {
        return ZUtils::kNotImplemented;
    }
    ZUtils::Result getRoot(ZScene::Node**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result releaseRenderable(ZScene::Node*) override { return ZUtils::kSuccess; }
    ZUtils::Result refreshRenderable(ZScene::Node*) override { return ZUtils::kSuccess; }
    ZUtils::Result releaseIntersectable(ZScene::Node*) override { return ZUtils::kSuccess; }
    ZUtils::Result refreshIntersectable(ZScene::Node*) override { return ZUtils::kSuccess; }
    ZUtils::Result addSubtreeListener(ZUtils::Unknown* overlappable) override;
    ZUtils::Result removeSubtreeListener(ZUtils::Unknown* overlappable) override;
    void updateNode(ZScene::Node* node) override;

    std::vector<std::string> log;
    // Names of the overlappables registered by the zone, by address.
    std::vector<std::pair<ZUtils::Unknown*, std::string>> names;

protected:
    void updateNodeHere(ZScene::Node*) override {}

private:
    std::string nameOf(ZUtils::Unknown* object) const;
};

// Frames of one update context.
struct Frames {
    ZUtils::Ptr<ZScene::ContextImpl> context = ZUtils::make<ZScene::ContextImpl>(ZUtils::Time());
    uint32_t number = 0;
    // The next frame, `timeStep` seconds after the last; the nodes updated.
    uint32_t run(ZScene::Zone* zone, float timeStep = 1.0f, ZScene::UpdateState* out = nullptr);
    // Frame `frame` at the time step set last (a number met before repeats that frame);
    // the nodes updated.
    uint32_t runFrame(ZScene::Zone* zone, uint32_t frame, ZScene::UpdateState* out = nullptr);
};

// The class of the zone's render list, or the null id when it has none.
inline ZUtils::UUID renderListClass(ZScene::Zone* zone)
{
    ZUtils::Ptr<ZScene::RenderList> list;
    zone->getRenderList(list.put());
    ZUtils::Ptr<ZIO::Persistent> stored;
    ZIO::PersistentInfo info{};
    if (!list || ZUtils::failed(stored.query(list.get())) || ZUtils::failed(stored->getPersistentInfo(&info)))
        return ZUtils::UUID();
    return info.clsid;
}

} // namespace ZoneTest
