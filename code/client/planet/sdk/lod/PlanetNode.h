// One triangle of a planet's level-of-detail forest. Every node lies inside one chunk
// (the square of its texture group's grid at its level); it loads that chunk's assets
// and, until they are complete, draws with the data of its nearest loaded ancestor
// through a mapping into that ancestor's square. Nodes live in the planet's node pool
// and are linked into the lists of the node tree, which decides when they split and
// merge.
#pragma once

#include <float.h>
#include <stdint.h>

#include <memory>
#include <vector>

#include "BoxUnderRows.h"
#include "PatchTopology.h"
#include "PlanetNodeContext.h"
#include "planet/ChunkKey.h"
#include "planet/ChunkRuntime.h"
#include "planet/PlanetParts.h"
#include "task/Asset.h"
#include "zdraw/Geometry.h"
#include "zdraw/Renderer.h"
#include "zdraw/StateBlock.h"
#include "zmath/Box.h"
#include "zmath/Matrix.h"
#include "zmath/Vec4f.h"
#include "zmath/Vector.h"
#include "zutils/Ptr.h"

namespace HV {

// A corner: its direction on the unit sphere and its coordinates inside the square of
// the chunk the node draws from.
struct PlanetNodeCorner {
    ZMath::Vec3<float> position{0.0f};
    float u = 0.0f;
    float v = 0.0f;
};

class alignas(64) PlanetNode {
public:
    // Flag bits.
    // Kept in the merge list by a merge pass (which value means the current pass is
    // the tree's: it flips every pass).
    static constexpr uint32_t kWeighed = 1;
    static constexpr uint32_t kInMergeList = 8;
    static constexpr uint32_t kLeaf = 16;
    static constexpr uint32_t kTakenOut = 32;
    static constexpr uint32_t kMerged = 64;

    enum class ChunkState : uint8_t { None = 0, Requested = 1, Loading = 2, Loaded = 3, Failed = 4 };

    static constexpr uint32_t kRootChildIndex = 4;
    static constexpr float kLowestPriority = -FLT_MAX;

    explicit PlanetNode(PlanetNodeContext* context);
    PlanetNode(const PlanetNode&) = delete;
    PlanetNode& operator=(const PlanetNode&) = delete;

    void initialise(const PlanetNodeCorner corners[3], PlanetNode* parent, uint32_t childIndex, uint32_t group);
    void reset();

    // Asks the chunk source for the runtime of the node's key.
    void requestChunk();
    // One step of the loading; true only when the chunk became loaded in this call.
    bool pollChunk();
    void releaseChunk();

    float computePriority();
    void resetPriority() { mPriority = kLowestPriority; }
    float priority() const { return mPriority; }
    bool wantsSplit() const { return mPriority > static_cast<float>(mKey.level); }
    float computeLoadPriority();
    void updateLoadPriority();
    float loadPriority() const { return mLoadPriority; }
    // Starts fetching the load priority's line, which the other priorities do not read.
    void prefetchLoadPriority() const { __builtin_prefetch(&mLoadPriority); }

    // The runtime whose data the node draws, or none; the node joins its slot. The
    // runtime must be held by the node itself or by one of its ancestors (their loaded
    // chunk) for as long as the node draws from it.
    void setChunkRuntime(ChunkRuntime* runtime)
    {
        setRenderingSource(runtime);
        joinSourceSlot();
    }
    // As setChunkRuntime but out of every slot: for a node that may split or load its
    // own chunk in the same update (it needs the source's heights for its priority, but
    // is drawn only if it stays a leaf, so joins the slot at the end of the update).
    void setRenderingSource(ChunkRuntime* runtime);
    // As setRenderingSource, the runtime's key level given (a loaded ancestor's
    // runtime is that of the ancestor's key), so the runtime itself is not read.
    void setRenderingSource(ChunkRuntime* runtime, uint32_t sourceLevel);
    // Into the rendering source's slot when in none.
    void joinSourceSlot();
    ChunkRuntime* renderingSource() const { return mRenderingSource; }
    ChunkRuntime* chunkRuntime() const { return mChunkRuntime.get(); }
    ChunkState chunkState() const { return mChunkState; }
    // True when a loading step would change nothing: the chunk is loaded, failed or not
    // to be had, the node is in the slot of what it draws and not marked merged.
    bool loadingSettled() const
    {
        return mChunkState != ChunkState::None && (!mChunkRuntime || mChunkState == ChunkState::Loaded) &&
               !(mRenderingSource && mChunkSlot < 0) && !(mFlags & kMerged);
    }
    PlanetNode* findLoadedAncestor() const;

    // False (nothing changed) when the pool cannot give four nodes.
    bool createChildren();
    bool hasChildren() const { return mChildren != nullptr; }
    PlanetNode* child(uint32_t index) const { return mChildren ? mChildren + index : nullptr; }
    void clearChildren();
    PlanetNode* parent() const { return mParent; }
    uint32_t childIndex() const { return mChildIndex; }
    // Back to the pool; the children must be gone (the tree destroys them first).
    void destroy();
    // Starts fetching what taking the node out of its lists and its slot reads besides
    // the node itself: its chunk slot, its chunk runtime and height map, and its
    // neighbours in its list.
    void prefetchNeighbours() const;
    // Starts fetching the node's place in its slot's node list (the slot itself is best
    // fetched first).
    void prefetchSlotPlace() const;
    // Starts fetching what destroying a node out of every list reads besides the node
    // itself: its chunk slot, its chunk runtime and height map, and what the chunk
    // source reads when the chunk ends, should the node hold the last reference.
    void prefetchRelease() const;
    // Starts fetching what the chunk source reads when the node asks for its chunk, if
    // its next loading step will: for a leaf about to take that step.
    void prefetchChunkRequest() const;
    // Starts fetching the slot of the node's loaded chunk, which the node joins when it
    // merges: for a merge candidate about to be weighed.
    void prefetchChunkSlot() const;

    const ChunkKey& key() const { return mKey; }
    // The corner's direction and its coordinates inside the square of the chunk the
    // node draws from (its own square's until the node first has a rendering source).
    PlanetNodeCorner corner(uint32_t index) const;
    // The corner's coordinates inside the node's own square.
    ZMath::Vec2<float> textureOffset(uint32_t index) const { return {mCorners[index].u, mCorners[index].v}; }
    uint32_t flags() const { return mFlags; }
    void setFlags(uint32_t set, uint32_t clear) { mFlags = static_cast<uint8_t>((mFlags | set) & ~clear); }
    void clearFlags() { mFlags = 0; }
    int32_t chunkSlot() const { return mChunkSlot; }

    // Geometry: the corners and centroid are set up by initialise; the normal and the
    // matrices are made when asked for (only drawing and intersection need them).
    // The unit normal of the triangle, pointing outwards.
    ZMath::Vec3<float> normal() const;
    // Rows: corner 0 and corner 1 relative to corner 2, the normal, corner 2.
    ZMath::Matrix4f cornerMatrix() const;
    // Rows: the square coordinates of corners 0 and 1 relative to corner 2, zero,
    // corner 2's.
    ZMath::Matrix4f textureMatrix() const;
    // Planet units, w 1.
    const ZMath::Vec4f& centroid() const { return mCentroid; }
    ZMath::Matrix4f rotationFrame() const;
    // The lowest and highest height of the drawn chunk's data over the node (planet
    // units, height scale applied); (0, 0) without height data.
    void getHeightRange(float& lowest, float& highest);
    // The planet-space box of the patch, recomputed when needed.
    const ZMath::Box3f& getBounds()
    {
        updateBounds();
        return mBounds;
    }
    // In place: every priority asks, and the boxes are seldom to be made again.
    void updateBounds()
    {
        if (mBoundsStale || mCachedHeightScale != mContext->heightScale)
            remakeBounds();
    }
    // Rows 0 to 2 of the matrix, and as row 3 the centroid transformed by it.
    ZMath::Matrix4f makeNodeMatrix(const ZMath::Matrix4f& matrix) const;
    // The centroid-relative box under the node matrix of the matrix. The node
    // matrix's rows 0 to 2 are the matrix's: only its last row is made, from the
    // centroid as it is (its w is 1), not put together lane by lane.
    ZMath::Box3f transformBounds(const ZMath::Matrix4f& matrix)
    {
        updateBounds();
        return boxUnderRows(mRelativeBounds, matrix, mCentroid * matrix);
    }
    // 0 inside the box.
    float distanceTo(const ZMath::Vec3<float>& point, const ZMath::Matrix4f& matrix)
    {
        return transformBounds(matrix).distanceTo(point);
    }

    // True when the direction from the planet's centre passes through the triangle
    // (a point on an edge counts as inside; children are asked in order); radius gets
    // the distance from the centre to the surface there.
    bool intersect(const ZMath::Vec3<float>& direction, float* radius);
    // The surface radius at the centre of the leaf nearest the point.
    float heightBelow(const ZMath::Vec3<float>& point);
    // The surface radius at a point of the drawn chunk's square: the reference radius
    // plus the height sampled from the drawn chunk's height image, when there is one.
    float heightAt(float u, float v) const;
    // A lower bound of the distance from `eye` (planet space) to the node's patch on
    // the sphere of `radius` about the centre: the distance to the point over the
    // corners' mean direction less the farthest corner's from that point (the spherical
    // triangle lies within that reach of it); 0 where the eye is within it.
    float nearestSphereDistance(const ZMath::Vec3<float>& eye, float radius) const;

    // Builds the patch model when missing, sets the node's draw states and draws it
    // with the shader; the device's failure code when the model cannot be made.
    ZUtils::Result draw(ZDraw::Renderer* device, ZDraw::Shader* shader, const ZMath::Matrix4f& matrix);
    // As draw, through the coarsest grid of the patch's vertices (no skirt) whose
    // triangles keep within `tolerance` below the sphere of `radius`
    // (coarsestSphereGrid), for a shader that draws the patch as that bare sphere.
    ZUtils::Result drawOnSphere(ZDraw::Renderer* device, ZDraw::Shader* shader, const ZMath::Matrix4f& matrix,
                                float radius, float tolerance);
    // As draw, through the coarsest of the patch's grids with their skirts whose surface,
    // raised by the drawn chunk's heights, lies within `tolerancePerDistance` times the
    // least distance from `eye` (planet space) of the whole patch's surface: for a
    // tolerance per distance of a share of a pixel, a far node costs fewer vertices and
    // triangles and moves by less than that share. The whole patch where the tolerance
    // is 0 or the node has no height image.
    ZUtils::Result drawSeenFrom(ZDraw::Renderer* device, ZDraw::Shader* shader, const ZMath::Matrix4f& matrix,
                                const ZMath::Vec3<float>& eye, float tolerancePerDistance);
    // The topology grid drawSeenFrom draws through (0: the whole patch).
    size_t groundGrid(const ZMath::Vec3<float>& eye, float tolerancePerDistance);
    // The model drawSeenFrom drew last.
    ZDraw::Model* groundModel() const { return mModels ? mModels->lastGround : nullptr; }
    ZDraw::Model* drawModel() const { return mModels ? mModels->patch.get() : nullptr; }
    // The sphere model drawOnSphere drew last.
    ZDraw::Model* sphereModel() const { return mModels ? mModels->spheres[mModels->sphereGrid].get() : nullptr; }

    // Members in the order of the cache lines the update reads (the pool aligns every
    // node to a line). The first line holds what the walks round the leaf list read of
    // every leaf: the list links, flags, chunk state, slot and place in it, priority,
    // the chunk and the rendering source, the key; the second what the priority reads besides
    // (centroid, centroid-relative box, context, cached height scale) and the draw
    // model, which every change of the rendering source drops; the third what splits,
    // merges and chunk releases touch besides. Four lines in all: the patch topology is
    // had through the pool, the child index fits a byte, the corners hold only their
    // texture offsets and the renderers' handles are kept apart.

    // Circular list links (leaf, new-leaf or merge list).
    PlanetNode* listNext = nullptr;
    PlanetNode* listPrevious = nullptr;

private:
    // A corner's point on the reference sphere, in double precision and rounded.
    struct SpherePoint;
    // As initialise, the corners and their points on the reference sphere picked from
    // tables by index (the four children of a node share six corners: each point is
    // made once).
    void initialise(const PlanetNodeCorner* cornerTable, const SpherePoint* pointTable, const uint8_t picked[3],
                    PlanetNode* parent, uint32_t childIndex, uint32_t group);
    // The boxes from the height range under the node, for updateBounds.
    void remakeBounds();
    // From the corners' points on the reference sphere.
    void computeCentroid(const SpherePoint* const points[3]);
    // The boxes of the patch on the reference sphere (no height range), from the
    // corners' points on it and the centroid.
    void makeSphereBoxes(const SpherePoint* const points[3]);
    // The planet-space and centroid-relative boxes of the patch between the two
    // heights above the reference radius, from the corners' unit directions.
    void makeBoxes(const double* const directions[3], float lowest, float highest);
    // As makeBoxes, from the corners' positions (apart from remakeBounds, which seldom
    // needs it).
    void makeBoxes(float lowest, float highest);
    void setTextureMapping(uint32_t levelsUp);
    // Scale and offset that carry coordinates in the node's own square into the square
    // of the chunk the texture mapping's levels above.
    void textureMapping(float& scale, float& baseU, float& baseV) const;
    void setChunkSlot(int32_t slot);
    // Out of the slot the node is in (it must be in one).
    void leaveChunkSlot();
    // Takes the chunk's assets and starts their loading.
    void startAssets();
    // Asks each asset for its task, which starts its loading, and gives the task the
    // priority when told to.
    void askForTasks(bool prioritise, float priority);
    // Works out the load priority and notes it; true when it moved far enough for the
    // tasks to be ordered again.
    bool noteLoadPriority(float& priority);
    bool checkAssets();
    // What the chunk's own renderer (none when null) and the planet's renderers draw
    // from, besides the height map.
    void collectRendererAssets(ChunkRuntime* runtime, Renderer* own, std::vector<ZUtils::Ptr<AssetHandle>>& out);
    // Calls visit(handle) for each handle of mRendererAssets, in order, until it
    // returns false; false then.
    template <class Visit>
    bool forEachRendererAsset(Visit&& visit) const
    {
        for (const ZUtils::Ptr<AssetHandle>* handle = mRendererAssets.get(); handle && *handle; ++handle)
            if (!visit(handle->get()))
                return false;
        return true;
    }
    // The drawn chunk's height image and height range (millimetres); false without one.
    bool heightImage(ZUtils::Ptr<ZImageTools::Image>& image, int64_t& lowest, int64_t& highest) const;
    ZUtils::Result buildModel(ZDraw::Renderer* device);
    // The model of topology grid `grid` over the patch model's vertices, made when
    // missing or of another grid.
    ZUtils::Result buildSphereModel(ZDraw::Renderer* device, size_t grid);
    void applyDrawStates(ZDraw::Renderer* device, const ZMath::Matrix4f& matrix);
    // Fills the models' ground deviations from the drawn chunk's height image; false
    // without one or without coarser skirted grids.
    bool measureGroundGrids();
    // The patch's flat triangle's corners (planet space), whose points buildVertexData
    // takes to the sphere.
    void patchCorners(double corners[3][3]) const;
    ZUtils::Result buildVertexData(ZDraw::VertexArray* vertices) const;

    // Every flag bit is below 256.
    uint8_t mFlags = 0;
    ChunkState mChunkState = ChunkState::None;
    // How many levels above the node's own chunk the drawn chunk lies (at most 255):
    // the corners' coordinates in its square are worked out from their texture offsets
    // when asked for, so a new rendering source writes no corner.
    uint8_t mTextureLevelsUp = 0;
    int32_t mChunkSlot = -1;
    float mPriority = kLowestPriority;
    // Where the node is in its slot's node list: in the first line, as a node that
    // leaves its slot is usually being walked or destroyed.
    uint32_t mSlotPosition = 0;
    ZUtils::Ptr<ChunkRuntime> mChunkRuntime;
    // Not held: the node's own chunk or a loaded ancestor's holds it.
    ChunkRuntime* mRenderingSource = nullptr;
    ChunkKey mKey;

    ZMath::Vec4f mCentroid{0.0f};
    ZMath::Box3f mRelativeBounds;
    PlanetNodeContext* mContext;
    float mCachedHeightScale = 0.0f;
    // The boxes are to be made again (after a reset, and when the rendering source
    // changed: the heights under the node came from the old one).
    bool mBoundsStale = true;

public:
    // The pool's: the node's place in its group of four and, in a group's first node,
    // how many of the four are free.
    uint8_t poolGroupIndex = 0;
    uint8_t poolGroupFree = 0;

private:
    // 0 to 3 under a parent, kRootChildIndex for a root, 0xFF while in the pool.
    uint8_t mChildIndex = 0xFF;
    // The patch model and the bare-sphere models over its vertices, one for each grid
    // asked for (the sea and the clouds keep to different tolerances), in an
    // allocation of their own (made by the first draw, dropped with the vertices they
    // share).
    struct PatchModels {
        ZUtils::Ptr<ZDraw::Model> patch;
        std::vector<ZUtils::Ptr<ZDraw::Model>> spheres = std::vector<ZUtils::Ptr<ZDraw::Model>>(1);
        size_t sphereGrid = 0;
        // The ground's models of the coarser grids with their skirts (by topology grid),
        // and how far each grid's surface lies at most from the whole patch's, with the
        // drawn heights (planet units; empty until measured), and those heights' range.
        std::vector<ZUtils::Ptr<ZDraw::Model>> grounds;
        std::vector<float> groundDeviations;
        float lowestHeight = 0.0f, highestHeight = 0.0f;
        ZDraw::Model* lastGround = nullptr;
    };
    std::unique_ptr<PatchModels> mModels;

    PlanetNode* mParent = nullptr;
    // The first of the four, side by side in the pool.
    PlanetNode* mChildren = nullptr;
    // The chunk's height map, the one asset the node loads.
    ZUtils::Ptr<AssetHandle> mHeightAsset;
    // What the renderers draw from besides the height map, in one allocation ended by
    // an empty handle (none while there is nothing), so that the node keeps to four
    // cache lines.
    std::unique_ptr<ZUtils::Ptr<AssetHandle>[]> mRendererAssets;

    ZMath::Box3f mBounds;
    // The height range the boxes were made with.
    float mBoundsLowest = 0.0f;
    float mBoundsHighest = 0.0f;
    float mLoadPriority = 0.0f;
    // Directions on the unit sphere with the texture offsets as coordinates.
    PlanetNodeCorner mCorners[3];
};

} // namespace HV
