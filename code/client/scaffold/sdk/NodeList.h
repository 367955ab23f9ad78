// The node store of an invertible zone. Per node it keeps an entry with the node's
// cached interfaces, its dependency links (the entries its inputs read from, and those
// reading from it) and its place in the spatial structures. It keeps every node in
// dependency order, updates only the nodes scheduled for the frame (sources first),
// defers activations and frees to the update, and places intersectable, renderable and
// overlappable nodes under loose boxes in a box list, a render list and an overlap tree
// (NodeListPlacement.cpp).
//
// An invertible's input is its attachment: when the scene inverter turns a chain
// around, the zone hears of it through inputChanged and the order follows.
#pragma once

#include <stdint.h>

#include <set>
#include <string>
#include <vector>

#include "BoxList.h"
#include "OverlapTree.h"
#include "scaffold/NodeListUser.h"
#include "zmath/Box.h"
#include "zmath/Vec4f.h"
#include "zrender/Renderable.h"
#include "zscene/CloneContext.h"
#include "zscene/Intersection.h"
#include "zscene/Node.h"
#include "zscene/RenderList.h"
#include "zscenehelp/RendererVisible.h"
#include "zutils/Random.h"

namespace ZIO {
class Codec;
}
namespace ZRender {
class RenderContext;
class ShaderProfile;
} // namespace ZRender

namespace HV {

// The view test the list hands to its render list: the scene's own, against the device.
using RendererVisibleCheck = ZScene::RendererVisible;

class NodeList {
public:
    // Entry flags.
    static constexpr uint16_t kChanged = 0x0001;
    static constexpr uint16_t kScheduled = 0x0002;
    static constexpr uint16_t kIntersectable = 0x0004;
    static constexpr uint16_t kRenderable = 0x0008;
    static constexpr uint16_t kOverlappable = 0x0010;
    static constexpr uint16_t kTransient = 0x0020;
    static constexpr uint16_t kImposter = 0x0040;
    static constexpr uint16_t kInTree = 0x0080;
    static constexpr uint16_t kPlaced = 0x0100;
    static constexpr uint16_t kInRenderList = 0x0200;
    static constexpr uint16_t kRemoved = 0x8000;
    // The bits that give an entry a place in the spatial structures.
    static constexpr uint16_t kSpatial = kIntersectable | kRenderable | kOverlappable | kInTree;

    // The entry the container keeps per node; the node holds it as its container entry.
    struct Entry : ZScene::ContainerEntry {
        uint16_t flags = 0;
        ZUtils::Ptr<ZScene::Overlappable> overlappable;
        std::vector<Entry*> sources;
        std::set<Entry*> dependents;
        ZMath::Vec4f lastCentre{0.0f, 0.0f, 0.0f, 0.0f};
        ZMath::Vec4f velocity{0.0f, 0.0f, 0.0f, 0.0f};
        ZMath::Box4f looseBox;
        ZMath::Box4f worldBox;
        // The relink's walk: 0 not reached, 1 on the way, 2 ordered.
        uint8_t orderState = 0;
        Entry() { worldBox.invalidate(); }
    };

    // `zone` is told of changes and asked for updates; `user` hears that the nodes
    // changed. Neither is held.
    NodeList(ZScene::Container* zone, NodeListUser* user);
    NodeList(const NodeList&) = delete;
    NodeList& operator=(const NodeList&) = delete;
    ~NodeList();

    ZUtils::Result add(ZScene::Node* node, bool transient);
    // kNotAChild (not raised) when the node has no entry here. The nodes that depend on
    // it leave with it.
    ZUtils::Result remove(ZScene::Node* node, bool& storedRemoved);
    ZUtils::Result requestUpdate(ZScene::Node* node, ZScene::ContainerEntry* entry);
    // Bit 0 of `flags`: visit every node.
    void update(ZScene::UpdateContext* context, ZScene::UpdateState& state, uint32_t flags);
    // Updates the node now, with the changed nodes it reads from first.
    void forceUpdate(ZScene::Node* node, ZScene::UpdateState& state);
    void updateChanged(ZScene::UpdateState& state);
    ZUtils::Result inputChanged(ZScene::Node* node, ZScene::Node* oldSource, ZScene::Node* newSource,
                                ZScene::ContainerEntry* entry);
    // kFalse (nothing given) when the node has no entry here.
    ZUtils::Result findDependents(ZScene::Node* node, ZUtils::UnknownCollector** out);
    ZUtils::Result nodes(ZUtils::UnknownCollector** out);
    ZUtils::Result releaseRenderable(ZScene::Node* node);
    ZUtils::Result refreshRenderable(ZScene::Node* node);
    ZUtils::Result releaseIntersectable(ZScene::Node* node);
    ZUtils::Result refreshIntersectable(ZScene::Node* node);
    void addImposter(ZUtils::Unknown* overlappable);
    void removeImposter(ZUtils::Unknown* overlappable);
    void activate();
    void deactivate();
    void boundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix);
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device, ZUtils::Unknown* extra,
                                  uint32_t flags);
    ZUtils::Result intersect(const ZMath::Rayf& ray, uint32_t flags, ZScene::IntersectionFilter* filter,
                             const ZMath::Matrix4f& parentMatrix, ZScene::Intersection** out);
    // A list given here (or read from the zone's file) is stored with the zone; one the
    // list makes itself to draw is not, so drawing a zone never adds an object to its file.
    void setRenderList(ZScene::RenderList* list)
    {
        mRenderList = list;
        mRenderListGiven = list != nullptr;
    }
    ZScene::RenderList* renderList() const { return mRenderList.get(); }
    // The group "nodes": the stored nodes and, from version 2, the given render list.
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version);
    void loaded();
    // Adds to `copy` a clone of every node but `root`, in dependency order (a node the
    // context has copied already is taken as it is). kFailure when a node gives none.
    ZUtils::Result cloneNodes(ZScene::CloneContext* context, ZScene::Container* copy, ZScene::Node* root);
    // Rebuilds the links and the dependency order when they are stale. A node reading
    // from itself, from a node of another zone or from a node that is no longer valid,
    // and links that go round in a loop, fail it; it then stays pending.
    ZUtils::Result relink();
    void clear();

    const std::vector<Entry*>& entries() const { return mEntries; }
    const std::vector<Entry*>& orderedEntries() const { return mOrdered; }
    // The label of an object in log lines: "ID: %u" for a stored object, "PTR: %p"
    // otherwise, "null" for none.
    static std::string label(ZUtils::Unknown* object);

private:
    Entry* entryOf(ZScene::Node* node) const;
    bool holds(const Entry* entry) const;
    void refreshInterfaces(Entry* entry);
    ZUtils::Result schedule(Entry* entry, uint16_t bit, bool throughDependency, std::vector<Entry*>& list);
    ZUtils::Result linkInputs(Entry* entry);
    // Lists the entries sources first; a link that leads back to an entry on the way
    // is left out. The first entry reached again that way, or null.
    Entry* orderEntries();
    // Updates one entry; `next` (may be null) receives it when it asks for another update.
    bool updateEntry(Entry* entry, ZScene::UpdateContext* context, float timeStep, uint32_t flags,
                     std::vector<Entry*>* next);
    void fillBoxFromStructures(ZScene::UpdateState& state);
    ZUtils::Result cloneEntry(Entry* entry, ZScene::CloneContext* context, ZScene::Container* copy, ZScene::Node* root,
                              std::vector<Entry*>& done);
    void freeEntry(Entry* entry);
    std::vector<Entry*>& selectedList() { return mUpdateLists[mSelected]; }

    // Placement (NodeListPlacement.cpp).
    void place(Entry* entry, const ZMath::Box4f& box, bool valid, bool force, float timeStep);
    void unplace(Entry* entry);
    void move(Entry* entry, const ZMath::Box4f* oldBox, const ZMath::Box4f* newBox);
    void collectOverlaps(const ZMath::Box4f& box, std::vector<Entry*>& out);
    static void startTracking(Entry* a, Entry* b);
    static void stopTracking(Entry* a, Entry* b);

    ZScene::Container* mZone;
    NodeListUser* mUser;
    uint32_t mTransientCount = 0;
    std::vector<Entry*> mEntries;
    std::vector<Entry*> mOrdered;
    std::vector<Entry*> mUpdateLists[2];
    int mSelected = 0;
    std::vector<Entry*> mChanged;
    std::vector<Entry*> mDeferredFrees;
    std::vector<Entry*> mPendingLinks;
    std::vector<Entry*> mPendingActivations;
    std::vector<Entry*> mImposters;
    BoxList mBoxes;
    ZUtils::Ptr<ZScene::RenderList> mRenderList;
    bool mRenderListGiven = false;
    ZUtils::Ptr<RendererVisibleCheck> mVisibility;
    OverlapTree<Entry> mTree;
    uint32_t mTreeOperations = 0;
    bool mUpdating = false;
    bool mRelinkPending = true;
    bool mActive = false;
    ZUtils::Ptr<ZUtils::RandomGenerator> mRandom;
    // Entries of a clear made by a node's update, freed when the update returns.
    std::vector<Entry*> mClearedInUpdate;
    std::vector<Entry*> mOldOverlaps;
    std::vector<Entry*> mNewOverlaps;
};

} // namespace HV
