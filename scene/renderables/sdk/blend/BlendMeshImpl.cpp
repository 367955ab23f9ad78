// The blend mesh node: its blend-shape sets, weights and box, scheduling through the
// blend path chosen at the first frame, ray tests through the bases and the stored form.
#include "BlendMeshImpl.h"

#include <algorithm>
#include <vector>

#include "StoredFloatList.h"
#include "StoredReference.h"
#include "zdraw/Renderer.h"
#include "zdrawstates/States.h"
#include "zio/StoredCount.h"
#include "zio/StoredList.h"
#include "zio/StoredVersion.h"
#include "zrender/RenderContext.h"
#include "zscenehelp/ResolveNow.h"
#include "zscenehelp/SceneLog.h"
#include "zutils/CollectObjects.h"
#include "zutils/EnumWalk.h"
#include "zutils/LogSite.h"

namespace ZScene {

namespace {

// The device's answer for a box wholly inside the view.
constexpr uint32_t kBoxInside = 2;

} // namespace

// A null base matches nothing, so callers can pass their argument on unchecked. The held pointer
// is cast to MeshData first, to compare the same interface that the caller holds.
BlendShapeSet* BlendMeshImpl::findSet(MeshData* base)
{
    for (BlendShapeSet& set : mSets)
        if (base && static_cast<MeshData*>(set.md.get()) == base)
            return &set;
    return nullptr;
}

// Starting from an invalid box makes the result the union of the bases alone. A base that reports
// no box adds nothing, and without any base the box stays invalid. The shapes and weights do not
// enter it.
void BlendMeshImpl::recomputeBox()
{
    mBox.invalidate();
    for (BlendShapeSet& set : mSets) {
        ZMath::Box3f box;
        if (set.md && ZUtils::succeeded(set.md->getBoundingBox(box)))
            mBox.add(box);
    }
}

// Never shrinks: a count below the current size changes nothing, and new weights start at 0, so a
// shape has no weight until one is set.
void BlendMeshImpl::growWeights(uint32_t count)
{
    while (mWeights.size() < count)
        mWeights.push_back(0.0f);
}

void BlendMeshImpl::update(UpdateContext*, UpdateState& state, uint32_t)
{
    updateBox(state);
    state.wantsUpdate = hasAttributes() && updateAttributes();
}

ZUtils::Result BlendMeshImpl::addMeshData(MeshData* data)
{
    if (!data)
        return ZUtils::raiseError(ZUtils::kInvalidData, nullptr, sceneCategory().id());
    ZUtils::Ptr<IndexedMeshData> indexed;
    if (ZUtils::failed(indexed.query(data))) {
        Z_LOG_WARNING("scene", "CBlendMesh only supports indexed meshes");
        return ZUtils::kNotImplemented;
    }
    // Adding a base again succeeds without a change. One set per base is what findSet and the
    // renderable map, which is keyed by the base, depend on.
    if (findSet(data))
        return ZUtils::kSuccess;
    mSets.push_back(BlendShapeSet{indexed, {}});
    markModified(thisMesh());
    recomputeBox();
    return ZUtils::kSuccess;
}

ZUtils::Result BlendMeshImpl::getMeshDatas(ZUtils::UnknownCollector** out)
{
    auto baseOf = [](const BlendShapeSet& set) -> ZUtils::Unknown* { return static_cast<MeshData*>(set.md.get()); };
    if (ZUtils::failed(ZUtils::collectObjects(mSets, baseOf, out)))
        return ZUtils::kFailure;
    return ZUtils::kSuccess;
}

ZUtils::Result BlendMeshImpl::removeMeshData(MeshData* data)
{
    auto found = std::find_if(mSets.begin(), mSets.end(), [&](const BlendShapeSet& set) {
        return data && static_cast<MeshData*>(set.md.get()) == data;
    });
    // A null or unknown base is an error here, whereas removeAllMeshDatas on an empty node
    // succeeds.
    if (found == mSets.end())
        return ZUtils::raiseError(ZUtils::kInvalidData, nullptr, sceneCategory().id());
    // The base's renderable refers to its set: it goes with it.
    mRenderables.erase(data);
    mSets.erase(found);
    recomputeBox();
    markModified(thisMesh());
    return ZUtils::kSuccess;
}

ZUtils::Result BlendMeshImpl::removeAllMeshDatas()
{
    // Nothing to remove, so the node is not marked as modified.
    if (mSets.empty())
        return ZUtils::kSuccess;
    mRenderables.clear();
    mSets.clear();
    recomputeBox();
    markModified(thisMesh());
    return ZUtils::kSuccess;
}

ZUtils::Result BlendMeshImpl::setBlendShape(uint32_t index, MeshData* base, MeshData* shape)
{
    ZUtils::Ptr<IndexedMeshData> indexedBase, indexedShape;
    if (!base || !shape || ZUtils::failed(indexedBase.query(base)) || ZUtils::failed(indexedShape.query(shape)))
        return ZUtils::raiseError(ZUtils::kInvalidData, nullptr, sceneCategory().id());
    // A shape pairs with its base vertex by vertex, so the counts have to be equal.
    if (indexedShape->getVertexCount() != indexedBase->getVertexCount())
        return ZUtils::raiseError(ZUtils::kInvalidData,
                                  "Blend shape vertex count does not match base MeshData vertex count",
                                  sceneCategory().id());
    growWeights(index + 1);
    BlendShapeSet* set = findSet(base);
    if (!set)
        return ZUtils::raiseError(ZUtils::kInvalidData, nullptr, sceneCategory().id());
    // Slots are grown per set, while the weights are shared by all sets. Setting index 2 on a set
    // without shapes gives three slots, the first two empty.
    if (set->shapes.size() <= index)
        set->shapes.resize(index + 1);
    set->shapes[index] = indexedShape;
    markModified(thisMesh());
    return ZUtils::kSuccess;
}

ZUtils::Result BlendMeshImpl::getBlendShape(uint32_t index, MeshData* base, MeshData** shape)
{
    *shape = nullptr;
    BlendShapeSet* set = findSet(base);
    // The index is checked against the weights, not against this set's slots. With 3 weights and 1
    // slot, index 2 succeeds with a null shape and index 3 is invalid.
    if (index >= mWeights.size() || !set)
        return ZUtils::kInvalidData;
    if (index < set->shapes.size() && set->shapes[index])
        *shape = ZUtils::Ptr<MeshData>(set->shapes[index].get()).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result BlendMeshImpl::getBlendShapes(MeshData* base, ZUtils::UnknownCollector** out)
{
    ZUtils::CUnknownCollector collector;
    if (!collector)
        return ZUtils::kFailure;
    if (BlendShapeSet* set = findSet(base)) {
        for (auto& shape : set->shapes) {
            // An empty slot is passed on as null, so that an item's position in the collector
            // stays its blend shape index. An unknown base gives an empty collector.
            ZUtils::Unknown* item = shape ? static_cast<MeshData*>(shape.get()) : nullptr;
            collector->add(1, &item);
        }
    }
    *out = collector.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result BlendMeshImpl::setWeight(uint32_t index, float value)
{
    // No shape has to exist at the index: setting weight 3 on a node with one weight fills 1 and 2
    // with 0.
    growWeights(index + 1);
    mWeights[index] = value;
    markModified(thisMesh());
    return ZUtils::kSuccess;
}

// Makes the blend renderable of a base once and returns null when the blend path cannot draw it.
// It needs mSetup, which scheduleRender and render create before they get here.
BlendRenderable* BlendMeshImpl::renderableFor(ZDraw::Renderer* device, const BlendShapeSet& set)
{
    const MeshData* base = set.md.get();
    auto found = mRenderables.find(base);
    if (found != mRenderables.end())
        return found->second.get();
    // The empty entry is made first, so a failed build is remembered as null and not tried again
    // on later frames.
    ZUtils::Ptr<BlendRenderable>& cached = mRenderables[base];
    ZUtils::Ptr<BlendRenderable> made;
    mSetup->createRenderable(device, set, made.put());
    if (made && made->isValid() && made->build(device) == ZUtils::kSuccess)
        cached = made;
    return cached.get();
}

ZUtils::Result BlendMeshImpl::scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                             ZRender::ShaderProfile* profile, ZUtils::Unknown*, uint32_t flags)
{
    // Set before the visibility test, because mBox is in the node's own space.
    device->setState(ZDraw::StateWorldMatrix, 0, worldMatrix());
    // The low byte of the flags asks for visibility tests. A box wholly inside the view clears it,
    // 0x101 becoming 0x100, so the bases are not tested one by one either.
    if (flags & 0xFF) {
        uint32_t visible = device->isBoxVisible(mBox);
        if (visible == 0)
            return ZUtils::kFalse;
        if (visible == kBoxInside)
            flags &= ~0xFFu;
    }
    // Added after the early return above and removed below whether scheduling succeeds or fails,
    // so the calls stay paired.
    if (mOverrides)
        mOverrides->addOverride(context);
    if (!mSetup)
        mSetup = makeBlendRenderSetup(device);
    mSetup->prepare(device, mWeights);
    ZUtils::Ptr<ZUtils::UInt32Collector> phases;
    // Testing single bases is kept for nodes with more than two of them whose box is partly in
    // view; otherwise the node's own test has to do.
    ZUtils::Result result = scheduleBases(context, device, profile, flags, (flags & 0xFF) && mSets.size() > 2, phases);
    if (ZUtils::succeeded(result) && phases) {
        // Several bases can report the same phase, and render draws the renderables of all sets
        // for a phase. Reported phases 1, 3, 1 are therefore queued as 1 and 3, or the node would
        // be drawn twice in phase 1.
        std::vector<uint32_t> seen;
        ZUtils::forEachItem(phases.get(), [&](uint32_t phase) {
            if (std::find(seen.begin(), seen.end(), phase) == seen.end())
                seen.push_back(phase);
        });
        for (uint32_t each : seen)
            context->queueRenderable(this, each, 0, static_cast<ZRender::RenderableContext*>(this),
                                     static_cast<uint8_t>(flags), 0);
    }
    if (mOverrides)
        mOverrides->removeOverride(context);
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

ZUtils::Result BlendMeshImpl::scheduleBases(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                            ZRender::ShaderProfile* profile, uint32_t flags, bool cullBases,
                                            ZUtils::Ptr<ZUtils::UInt32Collector>& phases)
{
    auto* meshContext = static_cast<ZRender::RenderableContext*>(this);
    // The lights are registered under the same context pointer that the bases are scheduled with
    // below, which is how the two are matched.
    mLights.registerWith(context, meshContext);
    for (BlendShapeSet& set : mSets) {
        if (cullBases) {
            ZMath::Box3f box;
            set.md->getBoundingBox(box);
            if (!device->isBoxVisible(box))
                continue;
        }
        // A base with a blend renderable reports phases, for which the node itself is queued. Any
        // other base schedules its own mesh data, with this node as the context that supplies the
        // matrix and overrides.
        if (BlendRenderable* renderable = renderableFor(device, set)) {
            renderable->scheduleRender(context, device, profile, phases.put());
            continue;
        }
        ZUtils::Result result = set.md->scheduleRender(context, device, profile, meshContext, flags);
        if (ZUtils::failed(result))
            return result;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result BlendMeshImpl::render(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                     ZRender::ShaderProfile* profile, uint32_t phase, ZUtils::Unknown*)
{
    // Drawing happens apart from scheduling, so the world matrix and the overrides are put in
    // place again here.
    device->setState(ZDraw::StateWorldMatrix, 0, worldMatrix());
    if (mOverrides)
        mOverrides->addOverride(context);
    if (!mSetup)
        mSetup = makeBlendRenderSetup(device);
    mSetup->bind();
    // Sets without a blend renderable are passed over, as their mesh data was scheduled directly
    // in scheduleBases.
    for (BlendShapeSet& set : mSets)
        if (BlendRenderable* renderable = renderableFor(device, set))
            renderable->render(context, device, profile, phase, thisMesh());
    if (mOverrides)
        mOverrides->removeOverride(context);
    return ZUtils::kSuccess;
}

ZUtils::Result BlendMeshImpl::intersect(const ZMath::Rayf& ray, uint32_t flags, IntersectionFilter*, Intersection** out)
{
    ZMath::Rayf local;
    // The ray is moved into the node's space and tested against the box of all bases, which spares
    // the tests per base on a miss.
    if (!localRay(ray, local))
        return ZUtils::kFalse;
    ZUtils::Result result = ZUtils::kFalse;
    for (BlendShapeSet& set : mSets) {
        result = set.md->intersect(local, (flags & 0xFF) != 0, thisMesh(), worldMatrix(), out);
        // The first base hit ends the search in the order of the sets; later ones are not tried.
        if (result == ZUtils::kSuccess)
            break;
    }
    return result;
}

void BlendMeshImpl::declareAttributes()
{
    declareBox3fAttribute(&mBox, kAttrBox, 0, true);
    // The slot of a weight attribute is its blend shape index, and the attribute is given the
    // address of the weight itself.
    for (uint32_t i = 0; i < mWeights.size(); ++i)
        declareFloatAttribute(&mWeights[i], kAttrWeight, i);
}

ZUtils::Result BlendMeshImpl::attributeChanged(uint32_t, uint32_t, ZShell::Attribute*)
{
    // The container is told before the node is marked; a node outside any container has none to
    // tell.
    if (mContainer)
        mContainer->onChildChanged(this, 0, mEntry);
    markModified(thisMesh());
    return ZUtils::kSuccess;
}

ZUtils::Result BlendMeshImpl::persistSets(ZIO::Codec* codec)
{
    const auto codeShape = [&](ZUtils::Ptr<IndexedMeshData>& shape) {
        return codeStoredReference(codec, "element", shape);
    };
    const auto codeSet = [&](BlendShapeSet& set) {
        // A shape that does not read is left empty in its place.
        const auto readShapes = [&](size_t size) {
            // All slots exist before the first is decoded, because a reference may be filled later
            // by a background loader and its slot must not move. The sets below are sized up front
            // in the same way.
            set.shapes.assign(size, nullptr);
            for (auto& shape : set.shapes)
                codeShape(shape);
        };
        ZUtils::Result result;
        if (ZUtils::failed(result = codec->beginGroup("blendShapeSet")) ||
            ZUtils::failed(result = codeStoredReference(codec, "md", set.md)) ||
            ZUtils::failed(result = ZIO::codeCountedList(codec, "shapes", set.shapes, readShapes, codeShape)))
            return result;
        return codec->endGroup("blendShapeSet");
    };
    const auto read = [&](size_t size) {
        // The renderables were built from the old sets and have to go before those are replaced.
        mRenderables.clear();
        mSets.assign(size, BlendShapeSet{});
        for (BlendShapeSet& set : mSets) {
            // A set that fails to read ends the whole read, unlike a single shape, whose result is
            // ignored.
            const ZUtils::Result result = codeSet(set);
            if (ZUtils::failed(result))
                return result;
        }
        return ZUtils::kSuccess;
    };
    return ZIO::codeCountedList(codec, "meshDatas", mSets, read, codeSet);
}

// The order of the calls is the stored layout, the same for reading and writing. Version 1 ends
// after the overrides and version 2 adds the attributes; any other version is refused before the
// stream is touched.
ZUtils::Result BlendMeshImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != 1 && version != 2)
        return ZIO::refuseStoredVersion();
    ZUtils::Result result;
    constexpr uint32_t kOverrideFlags = 9;
    if (ZUtils::failed(result = codeOverlaps(codec)) || ZUtils::failed(result = mInput.persist(codec, "parent")) ||
        ZUtils::failed(result = persistSets(codec)) ||
        ZUtils::failed(result = codeFloatList(codec, "weights", mWeights)) ||
        ZUtils::failed(result = codeStoredReference(codec, "override", mOverrides, kOverrideFlags)))
        return result;
    return version < 2 ? ZUtils::kSuccess : persistAttributes(codec, "attrs");
}

ZUtils::Result BlendMeshImpl::onLoaded()
{
    // A base that could not be loaded leaves its set without mesh data. Such sets are dropped
    // here, since scheduling and ray tests use the base without checking it, and the box is then
    // computed from those that remain.
    mSets.remove_if([](const BlendShapeSet& set) { return !set.md; });
    applyPendingGenerators();
    recomputeBox();
    return ZUtils::kSuccess;
}

} // namespace ZScene
