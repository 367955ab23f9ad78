// The bounding-box tree render list: boxed renderables in leaves of up to 32 items
// (a leaf that cannot be split by any axis doubles its capacity), internal nodes split
// at the median centre of one axis; whole subtrees are culled or accepted by one view
// test. Renderables added without a box are scheduled every frame, before the tree.
// Removals never shrink boxes; sibling leaves holding 28 items or fewer merge, and the
// tree is rebuilt when the removals since the last clear outweigh what a frame
// schedules (removals x 1.5 above the scheduled count).
#pragma once

#include <stdint.h>

#include <memory>
#include <vector>

#include "zio/Persistent.h"
#include "zrender/Renderable.h"
#include "zscene/RenderList.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZScene {

class AABBTreeImpl final : public ZUtils::Implement<RenderList, ZIO::Persistent> {
public:
    static constexpr uint32_t kLeafCapacity = 32;
    static constexpr uint32_t kMergeLimit = 28;

    AABBTreeImpl();
    ~AABBTreeImpl() override;

    void add(const ZMath::Box4f* box, ZRender::Renderable* item) override;
    bool remove(const ZMath::Box4f* box, ZRender::Renderable* item) override;
    ZUtils::Result render(ZRender::RenderContext* context, ZUtils::Unknown* extra, VisibilityCheck* check,
                          uint32_t flags) override;
    ZUtils::Result getBoundingBox(ZMath::Box3f& box) override;
    void clear() override;
    bool isEmpty() override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

    // The shape of the tree, for tests: the root's axis, split value and whether it is
    // a leaf, a leaf's capacity, and the number of leaves.
    struct Shape {
        bool rootIsLeaf;
        int rootAxis;
        float rootSplit;
        uint32_t rootCapacity;
        uint32_t leaves;
        int firstChildAxis;
    };
    Shape shape() const;

private:
    struct TreeNode {
        TreeNode();
        TreeNode(const TreeNode&) = delete;
        TreeNode& operator=(const TreeNode&) = delete;
        bool isLeaf() const { return items != nullptr; }
        // Makes the node an empty leaf of the capacity, releasing what it held.
        void makeLeaf(uint32_t newCapacity);
        // Releases the items and frees the arrays: the node is no longer a leaf.
        void dropItems();
        void prefetchItems() const;

        ZMath::Box4f box;
        float split = 0.0f;
        uint32_t count = 0;
        uint32_t capacity = 0;
        int axis = 0;
        std::unique_ptr<TreeNode> first;
        std::unique_ptr<TreeNode> second;
        // A leaf's items: the node's own slots up to the usual capacity, so that a walk
        // finds them beside the node; a grown leaf's array of its own beyond that.
        ZUtils::Ptr<ZRender::Renderable>* items = nullptr;
        std::unique_ptr<ZMath::Box4f[]> boxes;
        std::unique_ptr<ZUtils::Ptr<ZRender::Renderable>[]> grown;
        ZUtils::Ptr<ZRender::Renderable> slots[kLeafCapacity];
    };
    struct Scheduling {
        ZRender::RenderContext* context;
        ZDraw::Renderer* device;
        ZRender::ShaderProfile* profile;
        ZUtils::Unknown* extra;
    };

    static void insert(TreeNode* node, const ZMath::Box4f& box, ZRender::Renderable* item);
    static bool splitLeaf(TreeNode* node);
    static void grow(TreeNode* node);
    static bool removeFrom(TreeNode* node, const ZMath::Box4f& box, ZRender::Renderable* item);
    static void merge(TreeNode* node);
    void pushChildren(TreeNode* node);
    uint32_t scheduleAll(TreeNode* from, const Scheduling& s);
    uint32_t cull(const Scheduling& s, VisibilityCheck* check);
    void rebuild();

    TreeNode mRoot;
    std::vector<ZUtils::Ptr<ZRender::Renderable>> mUnboxed;
    uint32_t mRemovals = 0;
    // The walks' pending nodes, kept between frames so that a walk allocates nothing.
    std::vector<TreeNode*> mPending;
};

} // namespace ZScene
