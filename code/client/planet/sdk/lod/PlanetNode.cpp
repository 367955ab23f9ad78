// A level-of-detail node: set-up and reset, chunk loading, priorities, the rendering
// source and its slot, children, destruction, geometry and bounds, and intersection.
//
// Index: reset; initialise; requestChunk, pollChunk, releaseChunk,
// collectRendererAssets, startAssets, askForTasks, checkAssets; computePriority,
// computeLoadPriority, noteLoadPriority, updateLoadPriority; setRenderingSource,
// joinSourceSlot, setTextureMapping, setChunkSlot, leaveChunkSlot; findLoadedAncestor,
// createChildren, destroy, prefetchNeighbours, prefetchRelease, prefetchChunkRequest,
// prefetchChunkSlot, prefetchSlotPlace; normal, rotationFrame, cornerMatrix,
// textureMatrix, computeCentroid; remakeBounds, makeBoxes (both), makeSphereBoxes; heightImage,
// getHeightRange; makeNodeMatrix; intersect, heightBelow, nearestSphereDistance, heightAt; buildModel,
// unitPatchPoint, patchCorners, buildVertexData, draw; measureGroundGrids, groundGrid, drawSeenFrom.
#include "PlanetNode.h"

#include <emmintrin.h>
#include <math.h>
#include <stddef.h>
#include <string.h>

#include <algorithm>
#include <utility>

#include "DeclaredDrawStates.h"
#include "HeightImageGrid.h"
#include "LodParameters.h"
#include "PlanetHeightImages.h"
#include "PlanetLog.h"
#include "PlanetNodePool.h"
#include "planet/FixedSymbols.h"
#include "planet/PatchVertices.h"
#include "task/Task.h"
#include "zdraw/DrawTypes.h"
#include "zmath/Scalar.h"
#include "zutils/Collectors.h"
#include "zutils/LogSite.h"

namespace HV {

namespace {

// The draw state a node's node matrix goes to; its rotation frame (from the detail
// start level on), centroid and level go to the planet's states.
constexpr uint32_t kNodeMatrixState = 0x20000;

// The chunk's height map, or none.
void getHeightAsset(ChunkRuntime* runtime, ZUtils::Ptr<AssetHandle>& out)
{
    if (ZUtils::failed(runtime->getAsset(kChunkMapsCategory, kHeightMapKey, out.put())))
        out = nullptr;
}

ZMath::Vec3<float> normalized(const ZMath::Vec3<float>& v)
{
    ZMath::Vec3<float> out;
    ZMath::normalize(out, v);
    return out;
}

// The corners' directions, normalised in double precision; in one run of straight
// code, so that the square roots and divisions overlap.
inline void unitDirections(const PlanetNodeCorner corners[3], double (&out)[3][3])
{
    double scale[3];
    for (int k = 0; k < 3; ++k) {
        const ZMath::Vec3<float>& p = corners[k].position;
        const double length = sqrt(double(p.x) * p.x + double(p.y) * p.y + double(p.z) * p.z);
        scale[k] = length > 0.0 ? 1.0 / length : 0.0;
    }
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 3; ++i)
            out[k][i] = corners[k].position[i] * scale[k];
}

// A corner's position in the three low lanes, its u in the fourth.
static_assert(offsetof(PlanetNodeCorner, u) == 3 * sizeof(float), "a corner's u follows its position");
inline __m128 loadCorner(const PlanetNodeCorner& corner)
{
    return _mm_loadu_ps(&corner.position.x);
}

// The middle of the edge between two corners: the position halfway normalised as
// ZMath::normalize does (in float, the squares summed x, y, z in that order, a zero
// length giving zero), the coordinates halfway.
inline PlanetNodeCorner edgeMiddle(const PlanetNodeCorner& a, const PlanetNodeCorner& b)
{
    const __m128 half = _mm_mul_ps(_mm_add_ps(loadCorner(a), loadCorner(b)), _mm_set1_ps(0.5f));
    const __m128 squares = _mm_mul_ps(half, half);
    const __m128 sum = _mm_add_ss(_mm_add_ss(squares, _mm_shuffle_ps(squares, squares, _MM_SHUFFLE(1, 1, 1, 1))),
                                  _mm_movehl_ps(squares, squares));
    const __m128 inverse =
        _mm_andnot_ps(_mm_cmpeq_ss(sum, _mm_setzero_ps()), _mm_div_ss(_mm_set_ss(1.0f), _mm_sqrt_ss(sum)));
    PlanetNodeCorner middle;
    _mm_storeu_ps(&middle.position.x, _mm_mul_ps(half, _mm_shuffle_ps(inverse, inverse, 0)));
    middle.u = (a.u + b.u) * 0.5f;
    middle.v = (a.v + b.v) * 0.5f;
    return middle;
}

} // namespace

// x and y in the two lanes of one register, z in the low lane of another (the high
// lane 0), as the boxes and the centroid work on them.
struct PlanetNode::SpherePoint {
    __m128d xy;
    __m128d z;
    // As floats, w 0: the point's place in the planet-space box.
    __m128 rounded;

    // The direction of the position (x, y, z in the three low lanes), normalised in
    // double precision as unitDirections does, at the radius.
    void set(__m128 position, __m128d radius)
    {
        const __m128d zero = _mm_setzero_pd();
        const __m128d pointXY = _mm_cvtps_pd(position);
        const __m128d pointZ = _mm_cvtss_sd(zero, _mm_movehl_ps(position, position));
        const __m128d squares = _mm_mul_pd(pointXY, pointXY);
        const __m128d sum =
            _mm_add_sd(_mm_add_sd(squares, _mm_unpackhi_pd(squares, squares)), _mm_mul_sd(pointZ, pointZ));
        const __m128d length = _mm_sqrt_sd(zero, sum);
        const __m128d scale = _mm_and_pd(_mm_cmpgt_sd(length, zero), _mm_div_sd(_mm_set_sd(1.0), length));
        const __m128d scales = _mm_unpacklo_pd(scale, scale);
        xy = _mm_mul_pd(_mm_mul_pd(pointXY, scales), radius);
        z = _mm_mul_sd(_mm_mul_sd(pointZ, scales), radius);
        rounded = _mm_movelh_ps(_mm_cvtpd_ps(xy), _mm_cvtpd_ps(z));
    }
};

// Splits and merges touch every line of a node: a fifth would cost a miss more per node.
static_assert(sizeof(PlanetNode) <= 4 * 64, "a level-of-detail node fits four cache lines");

PlanetNode::PlanetNode(PlanetNodeContext* context) : mContext(context)
{
    reset();
}

void PlanetNode::reset()
{
    // What initialise does not set: the geometry it sets (corners, texture offsets,
    // normal, matrices, centroid, both boxes and the height range they were made
    // with) is left as it is, and so is the load priority: a node going back to the
    // pool leaves the corners' lines untouched.
    if (mRenderingSource) {
        if (mChunkSlot >= 0)
            leaveChunkSlot();
        mRenderingSource = nullptr;
    }
    mChunkRuntime = nullptr;
    mHeightAsset = nullptr;
    mRendererAssets.reset();
    mKey = ChunkKey{};
    mPriority = kLowestPriority;
    mFlags = 0;
    mParent = nullptr;
    clearChildren();
    mChildIndex = 0xFF;
    mChunkSlot = -1;
    mSlotPosition = 0;
    mChunkState = ChunkState::None;
    mCachedHeightScale = 0.0f;
    mBoundsStale = true;
    mModels.reset();
    listPrevious = listNext = nullptr;
}

void PlanetNode::initialise(const PlanetNodeCorner corners[3], PlanetNode* parent, uint32_t childIndex, uint32_t group)
{
    const __m128d radius = _mm_set1_pd(double(mContext->referenceRadius));
    SpherePoint points[3];
    for (int k = 0; k < 3; ++k)
        points[k].set(loadCorner(corners[k]), radius);
    constexpr uint8_t kInOrder[3] = {0, 1, 2};
    initialise(corners, points, kInOrder, parent, childIndex, group);
}

// Inlined, as is makeSphereBoxes: in a split the picked indices are known when the
// code is compiled, so every corner and point is read from its place directly.
[[gnu::always_inline]] inline void PlanetNode::initialise(const PlanetNodeCorner* cornerTable,
                                                          const SpherePoint* pointTable, const uint8_t picked[3],
                                                          PlanetNode* parent, uint32_t childIndex, uint32_t group)
{
    const PlanetNodeCorner* const corners[3] = {cornerTable + picked[0], cornerTable + picked[1],
                                                cornerTable + picked[2]};
    const SpherePoint* const points[3] = {pointTable + picked[0], pointTable + picked[1], pointTable + picked[2]};
    mParent = parent;
    mChildIndex = static_cast<uint8_t>(childIndex);
    mLoadPriority = 0.0f;
    mKey.group = group;
    if (!parent) {
        mKey.level = 0;
        mKey.x = mKey.y = 0;
        for (int i = 0; i < 3; ++i)
            mCorners[i] = *corners[i];
        mTextureLevelsUp = 0;
    } else {
        mKey.level = parent->mKey.level + 1;
        const float centreU = (corners[0]->u + corners[1]->u + corners[2]->u) / 3.0f;
        const float centreV = (corners[0]->v + corners[1]->v + corners[2]->v) / 3.0f;
        const uint32_t bitX = std::min<uint32_t>(static_cast<uint32_t>(centreU * 2.0f), 1);
        const uint32_t bitY = std::min<uint32_t>(static_cast<uint32_t>(centreV * 2.0f), 1);
        mKey.x = parent->mKey.x * 2 + bitX;
        mKey.y = parent->mKey.y * 2 + bitY;
        // The position and u in one register, through the same steps: the position
        // less zero, times one, is itself.
        const __m128 offset = _mm_setr_ps(0.0f, 0.0f, 0.0f, 0.5f * float(bitX));
        const __m128 scale = _mm_setr_ps(1.0f, 1.0f, 1.0f, 2.0f);
        const float offsetV = 0.5f * float(bitY);
#pragma GCC unroll 3
        for (int i = 0; i < 3; ++i) {
            _mm_storeu_ps(&mCorners[i].position.x, _mm_mul_ps(_mm_sub_ps(loadCorner(*corners[i]), offset), scale));
            mCorners[i].v = (corners[i]->v - offsetV) * 2.0f;
        }
        // The given coordinates are those in the parent's square, one level up.
        mTextureLevelsUp = 1;
    }
    if (!parent)
        requestChunk();
    // The centroid, and the boxes on the reference sphere (those of a node without
    // heights, which the first priority then takes as they are).
    computeCentroid(points);
    makeSphereBoxes(points);
}

void PlanetNode::requestChunk()
{
    // Asking empties the pointer first.
    if (mContext->chunks)
        mContext->chunks->getChunkRuntime(mKey, mChunkRuntime.put());
    else
        mChunkRuntime = nullptr;
    mChunkState = ChunkState::Requested;
}

// Every new leaf takes its first step here, through the request, the assets and the
// slot it joins: all of it is inlined into one run of code.
__attribute__((flatten)) bool PlanetNode::pollChunk()
{
    if (mChunkState == ChunkState::None)
        requestChunk();
    if (!mChunkRuntime || mChunkState == ChunkState::Loaded)
        return false;
    if (mChunkState == ChunkState::Requested)
        startAssets();
    else
        updateLoadPriority();
    if (mChunkState != ChunkState::Loading || !checkAssets())
        return false;
    mChunkState = ChunkState::Loaded;
    // The node's own runtime is that of its key: its level is known without asking.
    setRenderingSource(mChunkRuntime.get(), mKey.level);
    joinSourceSlot();
    return true;
}

void PlanetNode::releaseChunk()
{
    mChunkRuntime = nullptr;
    mHeightAsset = nullptr;
    mRendererAssets.reset();
    mChunkState = ChunkState::None;
}

// The handles the planet's renderers and the chunk's own renderer draw from, besides
// the height map (which the node holds apart: its own bounds read it). Kept out of
// pollChunk's inlined code: most chunks have no renderer to ask.
__attribute__((noinline)) void PlanetNode::collectRendererAssets(ChunkRuntime* runtime, Renderer* own,
                                                                 std::vector<ZUtils::Ptr<AssetHandle>>& out)
{
    out.clear();
    const auto collectFrom = [&](Renderer* renderer) {
        ZUtils::CUnknownCollector collected;
        if (!collected || ZUtils::failed(renderer->collectAttributes(runtime, collected.get())))
            return;
        ZUtils::Unknown* item = nullptr;
        while (collected->next(1, &item, nullptr) == ZUtils::kSuccess && item) {
            ZUtils::Ptr<AssetHandle> handle;
            handle.query(item);
            item->release();
            const bool known = handle.get() == mHeightAsset.get() ||
                               std::any_of(out.begin(), out.end(), [&](const ZUtils::Ptr<AssetHandle>& held) {
                                   return held.get() == handle.get();
                               });
            if (handle && !known)
                out.push_back(std::move(handle));
        }
    };
    // The planet's renderers are read in place (only the planet's update changes them),
    // the chunk's own one after them unless it is one of them.
    const std::vector<ZUtils::Ptr<Renderer>>& renderers = mContext->renderers;
    const bool ownApart = own && std::none_of(renderers.begin(), renderers.end(),
                                              [&](const ZUtils::Ptr<Renderer>& listed) { return listed.get() == own; });
    for (const ZUtils::Ptr<Renderer>& renderer : renderers)
        collectFrom(renderer.get());
    if (ownApart)
        collectFrom(own);
}

void PlanetNode::startAssets()
{
    getHeightAsset(mChunkRuntime.get(), mHeightAsset);
    mRendererAssets.reset();
    // Without a renderer of its own or of the planet's the chunk has nothing else to
    // draw from.
    ZUtils::Ptr<Renderer> own;
    if (ZUtils::failed(mChunkRuntime->getRenderer(own.put())))
        own = nullptr;
    if (own || !mContext->renderers.empty()) {
        std::vector<ZUtils::Ptr<AssetHandle>>& collected = mContext->collectedAssets;
        collectRendererAssets(mChunkRuntime.get(), own.get(), collected);
        if (!collected.empty()) {
            // The one past the last stays empty.
            mRendererAssets = std::make_unique<ZUtils::Ptr<AssetHandle>[]>(collected.size() + 1);
            for (size_t i = 0; i < collected.size(); ++i)
                mRendererAssets[i] = std::move(collected[i]);
            collected.clear();
        }
    }
    // The tasks take the load priority as they start, which asking for them does.
    float priority = 0.0f;
    askForTasks(noteLoadPriority(priority), priority);
    mChunkState = ChunkState::Loading;
}

void PlanetNode::askForTasks(bool prioritise, float priority)
{
    const auto ask = [prioritise, priority](AssetHandle* handle) {
        ZUtils::Ptr<TaskHandle> task;
        if (ZUtils::succeeded(handle->getTaskHandle(task.put())) && task && prioritise)
            task->setPriority(priority);
        return true;
    };
    if (mHeightAsset)
        ask(mHeightAsset.get());
    forEachRendererAsset(ask);
}

bool PlanetNode::checkAssets()
{
    // The height map first, then what the renderers draw from: all must be there.
    const auto ready = [this](AssetHandle* handle) {
        ZUtils::Ptr<ZUtils::Unknown> data;
        const ZUtils::Result result = handle->getData(data.put());
        if (result == kTaskNotReady)
            return false;
        if (ZUtils::failed(result) || !data) {
            releaseChunk();
            mChunkState = ChunkState::Failed;
            return false;
        }
        return true;
    };
    if (mHeightAsset && !ready(mHeightAsset.get()))
        return false;
    // A failed one releases the chunk, and with it the list: the walk stops there.
    return forEachRendererAsset(ready);
}

float PlanetNode::computePriority()
{
    const float distance = distanceTo(mContext->cameraWorldPosition, mContext->world) / mContext->radius;
    mPriority = wantedDetailLevel(lodParameters(), distance, mContext->cameraPosition);
    return mPriority;
}

float PlanetNode::computeLoadPriority()
{
    if (mFlags & kTakenOut)
        return 1.0f;
    float priority = mPriority;
    if (mChunkRuntime && mRenderingSource && mRenderingSource != mChunkRuntime.get()) {
        // How far up the drawn chunk lies is kept with the texture mapping, exact below
        // its cap: the source is asked only at the cap.
        uint32_t levelsUp = mTextureLevelsUp;
        if (levelsUp == 255) {
            const uint32_t sourceLevel = mRenderingSource->getKey().level;
            levelsUp = sourceLevel < mKey.level ? mKey.level - sourceLevel : 0;
        }
        if (levelsUp > 0)
            priority *= float(levelsUp);
    }
    return priority + 1.0f;
}

bool PlanetNode::noteLoadPriority(float& priority)
{
    priority = computeLoadPriority();
    if (fabsf(priority - mLoadPriority) <= 0.01f)
        return false;
    mLoadPriority = priority;
    return true;
}

void PlanetNode::updateLoadPriority()
{
    float priority = 0.0f;
    // A loaded chunk's makers are done: no task is left to order.
    if (noteLoadPriority(priority) && mChunkState != ChunkState::Loaded)
        askForTasks(true, priority);
}

void PlanetNode::setRenderingSource(ChunkRuntime* runtime)
{
    if (runtime == mRenderingSource)
        return;
    // The node's own runtime is that of its key: its level is known without asking.
    if (runtime)
        setRenderingSource(runtime, runtime == mChunkRuntime.get() ? mKey.level : runtime->getKey().level);
    else
        setRenderingSource(nullptr, 0);
}

void PlanetNode::setRenderingSource(ChunkRuntime* runtime, uint32_t sourceLevel)
{
    if (runtime == mRenderingSource)
        return;
    if (mChunkSlot >= 0)
        setChunkSlot(-1);
    mRenderingSource = nullptr;
    if (!runtime)
        return;
    setTextureMapping(mKey.level > sourceLevel ? mKey.level - sourceLevel : 0);
    mModels.reset();
    mRenderingSource = runtime;
    // The heights under the node came from the old source: they are read again when
    // the box is next asked for.
    mBoundsStale = true;
}

void PlanetNode::joinSourceSlot()
{
    if (mRenderingSource && mChunkSlot < 0)
        setChunkSlot(static_cast<int32_t>(mRenderingSource->getSlotIndex()));
}

void PlanetNode::setTextureMapping(uint32_t levelsUp)
{
    mTextureLevelsUp = static_cast<uint8_t>(std::min<uint32_t>(levelsUp, 255));
}

void PlanetNode::textureMapping(float& scale, float& baseU, float& baseV) const
{
    // The ancestor's square k levels up: (offset + (index mod 2^k)) / 2^k, with one
    // rounding (the scalings by powers of two are exact).
    const uint32_t levelsUp = mTextureLevelsUp;
    const uint32_t mask = levelsUp >= 32 ? 0xFFFFFFFFu : (1u << levelsUp) - 1u;
    // 2^-k, exact: a quotient of powers of two below 2^32, else through ldexpf.
    scale = levelsUp < 32 ? 1.0f / float(uint64_t(1) << levelsUp) : ldexpf(1.0f, -static_cast<int>(levelsUp));
    baseU = float(mKey.x & mask) * scale;
    baseV = float(mKey.y & mask) * scale;
}

PlanetNodeCorner PlanetNode::corner(uint32_t index) const
{
    float scale, baseU, baseV;
    textureMapping(scale, baseU, baseV);
    const PlanetNodeCorner& own = mCorners[index];
    return {own.position, own.u * scale + baseU, own.v * scale + baseV};
}

// Inlined where it is called: leaving a slot (every node going back to the pool does)
// then keeps only the leaving half.
[[gnu::always_inline]] inline void PlanetNode::setChunkSlot(int32_t slot)
{
    std::vector<PlanetChunkSlot>& slots = mContext->slots;
    if (slot < 0 || static_cast<size_t>(slot) >= slots.size())
        slot = -1;
    if (slot == mChunkSlot)
        return;
    if (mChunkSlot >= 0)
        leaveChunkSlot();
    if (slot >= 0) {
        PlanetChunkSlot& joined = slots[static_cast<size_t>(slot)];
        mSlotPosition = joined.nodes.size();
        joined.nodes.push_back(this);
        joined.changed = true;
    }
    mChunkSlot = slot;
}

// Every destroyed node that was drawn comes through here, and every change of slot.
inline void PlanetNode::leaveChunkSlot()
{
    // Out of the slot's list in constant time: the last node takes this place.
    PlanetChunkSlot& slot = mContext->slots[static_cast<size_t>(mChunkSlot)];
    PlanetNode** nodes = slot.nodes.data();
    const size_t count = slot.nodes.size();
    if (mSlotPosition < count && nodes[mSlotPosition] == this) {
        PlanetNode* last = nodes[count - 1];
        nodes[mSlotPosition] = last;
        last->mSlotPosition = mSlotPosition;
        slot.nodes.pop_back();
    }
    slot.changed = true;
    mChunkSlot = -1;
}

PlanetNode* PlanetNode::findLoadedAncestor() const
{
    for (PlanetNode* node = mParent; node; node = node->mParent)
        if (node->mChunkState == ChunkState::Loaded)
            return node;
    return nullptr;
}

bool PlanetNode::createChildren()
{
    PlanetNode* children = mContext->pool->allocateGroup();
    if (!children) {
        Z_LOG_ERROR(kPlanetCategory, "Pool ran out of nodes");
        return false;
    }
    // Initialising writes every line of the four: they are fetched while the corners
    // are worked out.
#pragma GCC unroll 16
    for (size_t offset = 0; offset < 4 * sizeof(PlanetNode); offset += 64)
        __builtin_prefetch(reinterpret_cast<const char*>(children) + offset, 1);
    // The four share six corners, this node's then the midpoints of its edges: each
    // child takes its three of them, and their directions are worked out once.
    PlanetNodeCorner shared[6];
    for (int i = 0; i < 3; ++i)
        shared[i] = mCorners[i];
#pragma GCC unroll 3
    for (int k = 0; k < 3; ++k)
        shared[3 + k] = edgeMiddle(shared[k], shared[(k + 1) % 3]);
    const __m128d radius = _mm_set1_pd(double(mContext->referenceRadius));
    SpherePoint spherePoints[6];
    for (int k = 0; k < 6; ++k)
        spherePoints[k].set(loadCorner(shared[k]), radius);
    static constexpr uint8_t kCornerPoints[4][3] = {{0, 3, 5}, {3, 1, 4}, {5, 4, 2}, {4, 5, 3}};
    mChildren = children;
#pragma GCC unroll 4
    for (uint32_t i = 0; i < 4; ++i)
        children[i].initialise(shared, spherePoints, kCornerPoints[i], this, i, mKey.group);
    return true;
}

void PlanetNode::clearChildren()
{
    mChildren = nullptr;
}

void PlanetNode::destroy()
{
    // The pool's reset leaves the slot and lets the chunk go, in that order; children
    // go between the two.
    if (mChildren) {
        setRenderingSource(nullptr);
        for (uint32_t i = 0; i < 4; ++i)
            mChildren[i].destroy();
    }
    mContext->pool->release(this);
}

void PlanetNode::prefetchNeighbours() const
{
    if (mChunkSlot >= 0)
        __builtin_prefetch(mContext->slots.data() + mChunkSlot);
    __builtin_prefetch(mChunkRuntime.get());
    __builtin_prefetch(mHeightAsset.get());
    __builtin_prefetch(listPrevious);
    __builtin_prefetch(listNext);
}

void PlanetNode::prefetchRelease() const
{
    if (mChunkSlot >= 0)
        __builtin_prefetch(mContext->slots.data() + mChunkSlot);
    // Without a runtime there is no height map either.
    const ChunkRuntime* runtime = mChunkRuntime.get();
    if (!runtime)
        return;
    // The runtime's end reads it past the line it starts in.
    __builtin_prefetch(runtime);
    __builtin_prefetch(reinterpret_cast<const char*>(runtime) + 64);
    __builtin_prefetch(mHeightAsset.get());
    if (mContext->chunks)
        mContext->chunks->prefetchPlace(mKey);
}

void PlanetNode::prefetchChunkRequest() const
{
    if (mChunkState == ChunkState::None && mContext->chunks)
        mContext->chunks->prefetchPlace(mKey);
}

void PlanetNode::prefetchChunkSlot() const
{
    if (mChunkState != ChunkState::Loaded || !mChunkRuntime)
        return;
    const uint32_t slot = mChunkRuntime->getSlotIndex();
    if (slot < mContext->slots.size())
        __builtin_prefetch(mContext->slots.data() + slot);
}

void PlanetNode::prefetchSlotPlace() const
{
    if (mChunkSlot < 0 || static_cast<size_t>(mChunkSlot) >= mContext->slots.size())
        return;
    const SlotNodeList& nodes = mContext->slots[static_cast<size_t>(mChunkSlot)].nodes;
    if (mSlotPosition < nodes.size()) {
        __builtin_prefetch(nodes.data() + mSlotPosition);
        __builtin_prefetch(nodes.data() + nodes.size() - 1);
    }
}

ZMath::Vec3<float> PlanetNode::normal() const
{
    const ZMath::Vec3<float>& c0 = mCorners[0].position;
    return normalized(ZMath::cross(c0 - mCorners[1].position, c0 - mCorners[2].position));
}

ZMath::Matrix4f PlanetNode::rotationFrame() const
{
    const ZMath::Vec3<float> n = normal();
    const bool nearUp = fabsf(ZMath::dot(n, ZMath::Vec3<float>(0.0f, 1.0f, 0.0f))) > 0.9f;
    ZMath::Matrix4f rotation = ZMath::Matrix4f::identity;
    rotation.setRotation(n, nearUp ? ZMath::Vec3<float>(0.0f, 0.0f, 1.0f) : ZMath::Vec3<float>(0.0f, 1.0f, 0.0f));
    ZMath::Matrix4f turn = ZMath::Matrix4f::identity;
    turn.setRotation(ZMath::Vec3<float>(0.0f, 0.0f, 1.0f), -0.7853982f);
    ZMath::Matrix4f frame = ZMath::Matrix4f::identity;
    frame[1].y = -1.0f;
    frame *= turn;
    frame *= rotation;
    return frame;
}

ZMath::Matrix4f PlanetNode::cornerMatrix() const
{
    const ZMath::Vec3<float>& c2 = mCorners[2].position;
    ZMath::Matrix4f matrix;
    matrix[0] = ZMath::Vec4f(mCorners[0].position - c2, 0.0f);
    matrix[1] = ZMath::Vec4f(mCorners[1].position - c2, 0.0f);
    matrix[2] = ZMath::Vec4f(normal(), 0.0f);
    matrix[3] = ZMath::Vec4f(c2, 1.0f);
    return matrix;
}

ZMath::Matrix4f PlanetNode::textureMatrix() const
{
    const PlanetNodeCorner t0 = corner(0), t1 = corner(1), t2 = corner(2);
    ZMath::Matrix4f matrix;
    matrix[0] = ZMath::Vec4f(t0.u - t2.u, t0.v - t2.v, 0.0f, 0.0f);
    matrix[1] = ZMath::Vec4f(t1.u - t2.u, t1.v - t2.v, 0.0f, 0.0f);
    matrix[2] = ZMath::Vec4f(0.0f);
    matrix[3] = ZMath::Vec4f(t2.u, t2.v, 0.0f, 1.0f);
    return matrix;
}

void PlanetNode::computeCentroid(const SpherePoint* const points[3])
{
    // Each lane sums its corners' points in corner order and is divided by three, as
    // one coordinate at a time would be.
    __m128d sumXY = _mm_setzero_pd(), sumZ = _mm_setzero_pd();
#pragma GCC unroll 3
    for (int k = 0; k < 3; ++k) {
        sumXY = _mm_add_pd(sumXY, points[k]->xy);
        sumZ = _mm_add_sd(sumZ, points[k]->z);
    }
    const __m128d three = _mm_set1_pd(3.0);
    const __m128 z = _mm_cvtpd_ps(_mm_div_sd(sumZ, three));
    mCentroid =
        ZMath::Vec4f(_mm_movelh_ps(_mm_cvtpd_ps(_mm_div_pd(sumXY, three)), _mm_unpacklo_ps(z, _mm_set1_ps(1.0f))));
}

void PlanetNode::remakeBounds()
{
    mBoundsStale = false;
    mCachedHeightScale = mContext->heightScale;
    // Without a drawn chunk or the planet's height images the patch lies on the
    // reference sphere, with no height image to ask for its range.
    float lowest = 0.0f, highest = 0.0f;
    if (mRenderingSource && mContext->heightImages)
        getHeightRange(lowest, highest);
    // The boxes depend on the corners and the height range only, and initialise made
    // them for the range they note.
    if (lowest != mBoundsLowest || highest != mBoundsHighest)
        makeBoxes(lowest, highest);
}

void PlanetNode::makeBoxes(float lowest, float highest)
{
    double directions[3][3];
    unitDirections(mCorners, directions);
    const double* const rows[3] = {directions[0], directions[1], directions[2]};
    makeBoxes(rows, lowest, highest);
}

void PlanetNode::makeBoxes(const double* const directions[3], float lowest, float highest)
{
    mBoundsLowest = lowest;
    mBoundsHighest = highest;
    const double radii[2] = {double(mContext->referenceRadius) + lowest, double(mContext->referenceRadius) + highest};
    const __m128d lowRadius = _mm_set1_pd(radii[0]), highRadius = _mm_set1_pd(radii[1]);
    // Without a height range the two radii are one: a second point would add nothing.
    const bool twoRadii = !(radii[0] == radii[1]);
    // A corner's point at a radius, in double precision, is rounded to a float as it
    // is and less the centroid: x and y in the two lanes of one register, z in the low
    // lane of another. A minimum keeps the bound unless the point is smaller, a
    // maximum unless it is greater.
    const __m128d centroidXY = _mm_cvtps_pd(mCentroid.m);
    const __m128d centroidZ = _mm_cvtps_pd(_mm_movehl_ps(mCentroid.m, mCentroid.m));
    __m128 low = _mm_set1_ps(FLT_MAX), high = _mm_set1_ps(-FLT_MAX);
    __m128 relativeLow = low, relativeHigh = high;
    const auto add = [&](__m128d directionXY, __m128d directionZ, __m128d radius) {
        const __m128d pointXY = _mm_mul_pd(directionXY, radius);
        const __m128d pointZ = _mm_mul_sd(directionZ, radius);
        const __m128 planet = _mm_movelh_ps(_mm_cvtpd_ps(pointXY), _mm_cvtpd_ps(pointZ));
        const __m128 relative =
            _mm_movelh_ps(_mm_cvtpd_ps(_mm_sub_pd(pointXY, centroidXY)), _mm_cvtpd_ps(_mm_sub_sd(pointZ, centroidZ)));
        low = _mm_min_ps(planet, low);
        high = _mm_max_ps(planet, high);
        relativeLow = _mm_min_ps(relative, relativeLow);
        relativeHigh = _mm_max_ps(relative, relativeHigh);
    };
    for (int k = 0; k < 3; ++k) {
        const __m128d directionXY = _mm_loadu_pd(directions[k]);
        const __m128d directionZ = _mm_load_sd(directions[k] + 2);
        add(directionXY, directionZ, lowRadius);
        if (twoRadii)
            add(directionXY, directionZ, highRadius);
    }
    mBounds = ZMath::Box3f(ZMath::Vec4f(low).xyz(), ZMath::Vec4f(high).xyz());
    mRelativeBounds = ZMath::Box3f(ZMath::Vec4f(relativeLow).xyz(), ZMath::Vec4f(relativeHigh).xyz());
}

[[gnu::always_inline]] inline void PlanetNode::makeSphereBoxes(const SpherePoint* const points[3])
{
    // As makeBoxes without a height range: one point per corner.
    mBoundsLowest = mBoundsHighest = 0.0f;
    const __m128d centroidXY = _mm_cvtps_pd(mCentroid.m);
    const __m128d centroidZ = _mm_cvtps_pd(_mm_movehl_ps(mCentroid.m, mCentroid.m));
    __m128 low = _mm_set1_ps(FLT_MAX), high = _mm_set1_ps(-FLT_MAX);
    __m128 relativeLow = low, relativeHigh = high;
#pragma GCC unroll 3
    for (int k = 0; k < 3; ++k) {
        const SpherePoint& point = *points[k];
        const __m128 relative =
            _mm_movelh_ps(_mm_cvtpd_ps(_mm_sub_pd(point.xy, centroidXY)), _mm_cvtpd_ps(_mm_sub_sd(point.z, centroidZ)));
        low = _mm_min_ps(point.rounded, low);
        high = _mm_max_ps(point.rounded, high);
        relativeLow = _mm_min_ps(relative, relativeLow);
        relativeHigh = _mm_max_ps(relative, relativeHigh);
    }
    mBounds = ZMath::Box3f(ZMath::Vec4f(low).xyz(), ZMath::Vec4f(high).xyz());
    mRelativeBounds = ZMath::Box3f(ZMath::Vec4f(relativeLow).xyz(), ZMath::Vec4f(relativeHigh).xyz());
}

bool PlanetNode::heightImage(ZUtils::Ptr<ZImageTools::Image>& image, int64_t& lowest, int64_t& highest) const
{
    if (!mRenderingSource || !mContext->heightImages)
        return false;
    ZUtils::Ptr<AssetHandle> height;
    getHeightAsset(mRenderingSource, height);
    if (!height)
        return false;
    ZUtils::Ptr<ZUtils::Unknown> data;
    if (ZUtils::failed(height->getData(data.put())) || !data)
        return false;
    return ZUtils::succeeded(mContext->heightImages->get(data.get(), image.put(), &lowest, &highest)) && image;
}

void PlanetNode::getHeightRange(float& lowest, float& highest)
{
    lowest = highest = 0.0f;
    ZUtils::Ptr<ZImageTools::Image> image;
    int64_t lo = 0, hi = 0;
    if (!heightImage(image, lo, hi))
        return;
    const uint32_t sourceLevel = mRenderingSource->getKey().level;
    if (mRenderingSource != mChunkRuntime.get() && sourceLevel < mKey.level) {
        const float unit[4] = {0.0f, 0.0f, 1.0f, 1.0f};
        float rect[4];
        ChunkKey::mapRectToAncestor(mKey, mKey.level - sourceLevel, unit, rect);
        const HeightImageGrid grid(image.get());
        float low = 0.0f, high = 1.0f;
        if (grid.valid() && grid.scan(rect[0], rect[1], rect[2], rect[3], low, high)) {
            const int64_t span = hi - lo;
            hi = lo + static_cast<int64_t>(double(high) * double(span));
            lo = lo + static_cast<int64_t>(double(low) * double(span));
        }
    }
    lowest = static_cast<float>(double(lo) / 1000.0) * mContext->heightScale;
    highest = static_cast<float>(double(hi) / 1000.0) * mContext->heightScale;
}

ZMath::Matrix4f PlanetNode::makeNodeMatrix(const ZMath::Matrix4f& matrix) const
{
    ZMath::Matrix4f out = matrix;
    out[3] = mCentroid * matrix;
    return out;
}

bool PlanetNode::intersect(const ZMath::Vec3<float>& direction, float* radius)
{
    const ZMath::Vec3<float> n = normal();
    const float k = ZMath::dot(n, direction);
    const float g = k - ZMath::dot(n, mCorners[0].position);
    if (g < -0.00001f)
        return false;
    const ZMath::Vec3<float> point = direction - direction * (g / k);

    const ZMath::Vec3<float> e1 = mCorners[1].position - mCorners[0].position;
    const ZMath::Vec3<float> e2 = mCorners[2].position - mCorners[0].position;
    const ZMath::Vec3<float> d = point - mCorners[0].position;
    const float a = ZMath::dot(e1, e2), b = ZMath::dot(e1, d), c = ZMath::dot(e2, d);
    const float e1e1 = ZMath::dot(e1, e1), e2e2 = ZMath::dot(e2, e2);
    const float f = a * a - e2e2 * e1e1;
    const float w1 = (a * c - e2e2 * b) / f;
    const float w2 = (a * b - c * e1e1) / f;
    if (!(w1 >= 0.0f && w2 >= 0.0f && w1 + w2 <= 1.0f))
        return false;

    if (hasChildren()) {
        for (uint32_t i = 0; i < 4; ++i)
            if (mChildren[i].intersect(direction, radius))
                return true;
        *radius = heightBelow(point);
        return true;
    }
    const float w0 = 1.0f - w1 - w2;
    const PlanetNodeCorner t0 = corner(0), t1 = corner(1), t2 = corner(2);
    const float u = w0 * t0.u + w1 * t1.u + w2 * t2.u;
    const float v = w0 * t0.v + w1 * t1.v + w2 * t2.v;
    if (!ZMath::isFinite(u) || !ZMath::isFinite(v))
        return false;
    *radius = heightAt(u, v);
    return true;
}

float PlanetNode::heightBelow(const ZMath::Vec3<float>& point)
{
    PlanetNode* node = this;
    while (node->hasChildren()) {
        const ZMath::Vec3<float> centre =
            normalized(node->mCorners[0].position + node->mCorners[1].position + node->mCorners[2].position);
        PlanetNode* nearest = node->mChildren + 3;
        float best = ZMath::dot(point, centre);
        for (uint32_t i = 0; i < 3; ++i) {
            const float closeness = ZMath::dot(point, node->mCorners[i].position);
            if (closeness > best) {
                best = closeness;
                nearest = node->mChildren + i;
            }
        }
        node = nearest;
    }
    const PlanetNodeCorner t0 = node->corner(0), t1 = node->corner(1), t2 = node->corner(2);
    return node->heightAt((t0.u + t1.u + t2.u) / 3.0f, (t0.v + t1.v + t2.v) / 3.0f);
}

float PlanetNode::nearestSphereDistance(const ZMath::Vec3<float>& eye, float radius) const
{
    ZMath::Vec3<float> mean = mCorners[0].position + mCorners[1].position + mCorners[2].position;
    const float length = mean.length();
    if (!(length > 0.0f))
        return 0.0f;
    const ZMath::Vec3<float> centre = mean * (radius / length);
    float reach = 0.0f;
    for (const PlanetNodeCorner& corner : mCorners)
        reach = std::max(reach, (corner.position * radius - centre).length());
    return std::max((eye - centre).length() - reach, 0.0f);
}

float PlanetNode::heightAt(float u, float v) const
{
    ZUtils::Ptr<ZImageTools::Image> image;
    int64_t lo = 0, hi = 0;
    if (!heightImage(image, lo, hi))
        return mContext->referenceRadius;
    const HeightImageGrid grid(image.get());
    if (!grid.valid())
        return mContext->referenceRadius;
    const float lowest = static_cast<float>(double(lo) / 1000.0) * mContext->heightScale;
    const float highest = static_cast<float>(double(hi) / 1000.0) * mContext->heightScale;
    return mContext->referenceRadius + lowest + (highest - lowest) * grid.sampleAt(u, v);
}

namespace {

// The unit direction through the point at weights (a, b) of the patch's flat triangle
// (patchCorners) on corners 0 and 1, the rest on corner 2.
void unitPatchPoint(const double corners[3][3], double a, double b, double direction[3])
{
    for (int i = 0; i < 3; ++i)
        direction[i] = corners[2][i] + (corners[0][i] - corners[2][i]) * a + (corners[1][i] - corners[2][i]) * b;
    const double length = sqrt(direction[0] * direction[0] + direction[1] * direction[1] + direction[2] * direction[2]);
    for (int i = 0; i < 3; ++i)
        direction[i] /= length;
}

} // namespace

void PlanetNode::patchCorners(double corners[3][3]) const
{
    const ZMath::Matrix4f matrix = cornerMatrix();
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 3; ++i)
            corners[k][i] = k == 2 ? double(matrix[3][i]) : double(matrix[k][i]) + matrix[3][i];
}

ZUtils::Result PlanetNode::buildVertexData(ZDraw::VertexArray* vertices) const
{
    const PatchTopology* topology = mContext->pool->topology();
    const PatchVertexLock lock(vertices);
    if (!lock.locked())
        return ZUtils::kFailure;
    const uint32_t n = topology->verticesPerSide - 1;
    const ZMath::Matrix4f texture = textureMatrix();
    double c[3][3];
    patchCorners(c);
    const double radius = mContext->referenceRadius;
    uint32_t vertex = 0;
    for (uint32_t t = 0; t <= n; ++t) {
        for (uint32_t j = 0; j + t <= n; ++j, ++vertex) {
            const double a = double(j) / n, b = double(t) / n;
            double d[3];
            unitPatchPoint(c, a, b, d);
            float* position = lock.position(vertex);
            for (int i = 0; i < 3; ++i)
                position[i] = float(d[i] * radius - mCentroid[i]);
            position[3] = 0.0f;
            float* normal = lock.normal(vertex);
            for (int i = 0; i < 3; ++i)
                normal[i] = float(d[i]);
            const ZMath::Vec4f tex = ZMath::Vec4f(float(a), float(b), 0.0f, 1.0f) * texture;
            float* uv = lock.texCoord(vertex);
            uv[0] = tex.x;
            uv[1] = tex.y;
        }
    }
    // Skirt vertices copy their edge vertex, the fourth position value 1.
    for (size_t k = 0; k < topology->edgeLoop.size(); ++k) {
        const size_t from = topology->edgeLoop[k], to = topology->skirt[k];
        memcpy(lock.position(to), lock.position(from), 4 * sizeof(float));
        lock.position(to)[3] = 1.0f;
        memcpy(lock.normal(to), lock.normal(from), 3 * sizeof(float));
        memcpy(lock.texCoord(to), lock.texCoord(from), 2 * sizeof(float));
    }
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetNode::buildModel(ZDraw::Renderer* device)
{
    const PatchTopology* topology = mContext->pool->topology();
    ZUtils::Ptr<ZDraw::VertexArray> vertices;
    ZUtils::Result result = createPatchVertices(device, topology->vertexCount, vertices);
    if (ZUtils::succeeded(result))
        result = buildVertexData(vertices.get());
    ZUtils::Ptr<ZDraw::Model> model;
    if (ZUtils::succeeded(result))
        result = createPatchModel(device, vertices.get(), topology->triangles, model);
    if (ZUtils::succeeded(result)) {
        mModels = std::make_unique<PatchModels>();
        mModels->patch = std::move(model);
    }
    return result;
}

ZUtils::Result PlanetNode::buildSphereModel(ZDraw::Renderer* device, size_t grid)
{
    if (grid >= mModels->spheres.size())
        mModels->spheres.resize(grid + 1);
    mModels->sphereGrid = grid;
    if (mModels->spheres[grid])
        return ZUtils::kSuccess;
    ZUtils::Ptr<ZDraw::VertexArray> vertices;
    ZUtils::Result result = mModels->patch->getVertexArray(vertices.put());
    if (ZUtils::succeeded(result))
        result = createPatchModel(device, vertices.get(), mContext->pool->topology()->grids[grid].triangles,
                                  mModels->spheres[grid]);
    return result;
}

void PlanetNode::applyDrawStates(ZDraw::Renderer* device, const ZMath::Matrix4f& matrix)
{
    const ZMath::Matrix4f nodeMatrix = makeNodeMatrix(matrix);
    const uint32_t drawnLevel = mRenderingSource ? mRenderingSource->getKey().level : mKey.level;
    if (drawnLevel >= mContext->detailStartLevel)
        device->setState(kFaceMatrixState, 0, rotationFrame());
    device->setState(kNodeMatrixState, 0, nodeMatrix);
    device->setState(kNodeCentroidState, 0, mCentroid);
    device->setState(nodeLevelState(), 0, static_cast<int32_t>(drawnLevel));
}

ZUtils::Result PlanetNode::draw(ZDraw::Renderer* device, ZDraw::Shader* shader, const ZMath::Matrix4f& matrix)
{
    // Without a tolerance the whole patch is drawn.
    return drawSeenFrom(device, shader, matrix, ZMath::Vec3<float>(0.0f, 0.0f, 0.0f), 0.0f);
}

ZUtils::Result PlanetNode::drawOnSphere(ZDraw::Renderer* device, ZDraw::Shader* shader, const ZMath::Matrix4f& matrix,
                                        float radius, float tolerance)
{
    ZUtils::Result result = mModels ? ZUtils::kSuccess : buildModel(device);
    if (ZUtils::succeeded(result)) {
        const ZMath::Vec3<float> corners[3] = {mCorners[0].position, mCorners[1].position, mCorners[2].position};
        result = buildSphereModel(device, coarsestSphereGrid(*mContext->pool->topology(), corners, radius, tolerance));
    }
    if (ZUtils::failed(result))
        return result;
    applyDrawStates(device, matrix);
    return shader->renderModel(mModels->spheres[mModels->sphereGrid].get(), 0);
}

bool PlanetNode::measureGroundGrids()
{
    const PatchTopology* topology = mContext->pool->topology();
    ZUtils::Ptr<ZImageTools::Image> image;
    int64_t lo = 0, hi = 0;
    if (topology->grids.size() < 2 || topology->grids[1].skirted.empty() || !heightImage(image, lo, hi))
        return false;
    const HeightImageGrid heights(image.get());
    if (!heights.valid())
        return false;
    const double lowest = double(lo) / 1000.0 * mContext->heightScale;
    const double highest = double(hi) / 1000.0 * mContext->heightScale;
    // The grid's vertices as the chunk program raises them: on the reference sphere as
    // buildVertexData places them, moved out along the sphere's normal by the height
    // sampled at their map coordinate.
    const uint32_t n = topology->verticesPerSide - 1;
    const ZMath::Matrix4f texture = textureMatrix();
    double c[3][3];
    patchCorners(c);
    std::vector<uint32_t> rowStart(n + 2);
    for (uint32_t t = 0; t <= n; ++t)
        rowStart[t + 1] = rowStart[t] + n + 1 - t;
    std::vector<double> points(size_t(3) * rowStart[n + 1]);
    for (uint32_t t = 0; t <= n; ++t)
        for (uint32_t j = 0; j + t <= n; ++j) {
            const double a = double(j) / n, b = double(t) / n;
            double d[3];
            unitPatchPoint(c, a, b, d);
            const ZMath::Vec4f tex = ZMath::Vec4f(float(a), float(b), 0.0f, 1.0f) * texture;
            const double raised =
                mContext->referenceRadius + lowest + (highest - lowest) * heights.sampleAt(tex.x, tex.y);
            for (int i = 0; i < 3; ++i)
                points[size_t(3) * (rowStart[t] + j) + i] = d[i] * raised;
        }
    // Both surfaces are flat over each of the whole patch's triangles, so they lie
    // farthest apart at its vertices: each against the coarse triangle it falls in.
    std::vector<float>& deviations = mModels->groundDeviations;
    deviations.assign(topology->grids.size(), 0.0f);
    for (size_t g = 1; g < topology->grids.size(); ++g) {
        const uint32_t step = topology->grids[g].step;
        const auto point = [&](uint32_t row, uint32_t place) {
            return &points[size_t(3) * (rowStart[row * step] + place * step)];
        };
        double worst = 0.0;
        for (uint32_t t = 0; t <= n; ++t)
            for (uint32_t j = 0; j + t <= n; ++j) {
                if (t % step == 0 && j % step == 0)
                    continue;
                const uint32_t row = t / step, place = j / step;
                const double down = double(t % step) / step, across = double(j % step) / step;
                // The grid's triangle (row, place), (row, place + 1), (row + 1, place), or
                // beyond its long side the one of (row, place + 1), (row + 1, place + 1),
                // (row + 1, place).
                const double* corner[3];
                double weight[3];
                if (down + across <= 1.0) {
                    corner[0] = point(row, place), corner[1] = point(row, place + 1), corner[2] = point(row + 1, place);
                    weight[0] = 1.0 - down - across, weight[1] = across, weight[2] = down;
                } else {
                    corner[0] = point(row, place + 1), corner[1] = point(row + 1, place + 1),
                    corner[2] = point(row + 1, place);
                    weight[0] = 1.0 - down, weight[1] = down + across - 1.0, weight[2] = 1.0 - across;
                }
                const double* own = &points[size_t(3) * (rowStart[t] + j)];
                double distance = 0.0;
                for (int i = 0; i < 3; ++i) {
                    const double apart =
                        own[i] - (weight[0] * corner[0][i] + weight[1] * corner[1][i] + weight[2] * corner[2][i]);
                    distance += apart * apart;
                }
                worst = std::max(worst, distance);
            }
        deviations[g] = float(sqrt(worst));
    }
    mModels->lowestHeight = float(lowest);
    mModels->highestHeight = float(highest);
    return true;
}

size_t PlanetNode::groundGrid(const ZMath::Vec3<float>& eye, float tolerancePerDistance)
{
    if (!(tolerancePerDistance > 0.0f) || !mModels || (mModels->groundDeviations.empty() && !measureGroundGrids()))
        return 0;
    // Every point of the surface, the skirts too, lies within twice the height range
    // below the sphere through its highest height, whose patch is no nearer the eye
    // than nearestSphereDistance.
    const float range = mModels->highestHeight - mModels->lowestHeight;
    const float distance =
        std::max(nearestSphereDistance(eye, mContext->referenceRadius + mModels->highestHeight) - 2.0f * range, 0.0f);
    const float tolerance = tolerancePerDistance * distance;
    const std::vector<float>& deviations = mModels->groundDeviations;
    for (size_t grid = deviations.size(); grid-- > 1;)
        if (deviations[grid] <= tolerance)
            return grid;
    return 0;
}

ZUtils::Result PlanetNode::drawSeenFrom(ZDraw::Renderer* device, ZDraw::Shader* shader, const ZMath::Matrix4f& matrix,
                                        const ZMath::Vec3<float>& eye, float tolerancePerDistance)
{
    if (!mModels) {
        const ZUtils::Result built = buildModel(device);
        if (ZUtils::failed(built))
            return built;
    }
    const size_t grid = groundGrid(eye, tolerancePerDistance);
    ZDraw::Model* model = mModels->patch.get();
    if (grid > 0) {
        std::vector<ZUtils::Ptr<ZDraw::Model>>& grounds = mModels->grounds;
        if (grid >= grounds.size())
            grounds.resize(grid + 1);
        ZUtils::Ptr<ZDraw::VertexArray> vertices;
        if (!grounds[grid] && ZUtils::succeeded(mModels->patch->getVertexArray(vertices.put())) &&
            ZUtils::failed(createPatchModel(device, vertices.get(), mContext->pool->topology()->grids[grid].skirted,
                                            grounds[grid])))
            grounds[grid].reset();
        if (grounds[grid])
            model = grounds[grid].get();
    }
    mModels->lastGround = model;
    applyDrawStates(device, matrix);
    return shader->renderModel(model, 0);
}

} // namespace HV
