// The planet object: links, settings and their rules, the node operations, the stored
// form and the steps after loading.
//
// Index: stored-form helper (inOrder); construction; node
// operations; linked objects and global renderers; displacement range, height scale
// and radii; camera, transforms and bounds; base-shape answers; detail settings; name,
// name symbol and texture-space level; height-setting rules; clip stores; tessellation;
// fractal planes; stored form (persistLinks, persistShape, persistHeightSettings, persist); onLoaded.
#include "PlanetImpl.h"

#include <float.h>

#include <algorithm>

#include "BaseShape.h"
#include "PlanetManagerImpl.h"
#include "StoredLinks.h"
#include "planet/PlanetManager.h"
#include "zio/StoredVersion.h"
#include "zmath/Scalar.h"
#include "zstore/DatabaseManager.h"
#include "zstore/ObjectName.h"
#include "zutils/CollectObjects.h"
#include "zutils/Collectors.h"
#include "zutils/Random.h"
#include "zutils/Symbol.h"

namespace HV {

namespace {

// The texture-space level of the planet named "Earth", and of every other planet.
constexpr uint32_t kEarthTextureSpaceLevel = 9;
constexpr uint32_t kDefaultTextureSpaceLevel = 1000;

// The minimum corner lies above the maximum on each axis, so the box contains no point, and
// growing it by a first point puts both corners on that point. Both planet boxes start from it.
const ZMath::Box3f kInvalidBox{FLT_MAX, FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX, -FLT_MAX};

// Drops the entries of a list that no object took.
template <class I>
void dropEmpty(std::vector<ZUtils::Ptr<I>>& links)
{
    // remove_if moves the kept links forward in their order and erase cuts off the tail, so the
    // remaining links keep their relative order.
    links.erase(std::remove_if(links.begin(), links.end(), [](const ZUtils::Ptr<I>& link) { return !link; }),
                links.end());
}

// Runs the steps in order while they succeed; the first failure.
template <class... Steps>
ZUtils::Result inOrder(Steps&&... steps)
{
    // Success is the starting value, so a call without steps succeeds. The fold runs left to right
    // and stops at the first failing step: the later ones are not called, and that step's code is
    // what is returned.
    ZUtils::Result result = ZUtils::kSuccess;
    (void)((ZUtils::succeeded(result = steps())) && ...);
    return result;
}

} // namespace

// The shape is a shared object that the planet only points at and does not free. Both boxes start
// out empty, and a caller asking for them before they are computed gets that inverted box.
PlanetImpl::PlanetImpl(ZUtils::Unknown* outer)
    : AttributeProviderBase(outer), mShape(&BaseShape::shared()), mBoundingBox(kInvalidBox), mBounds(kInvalidBox)
{
    // The map may fail to be created, hence the test before it is given the shape's group count.
    mFirstExtrapolatedMap = ZUtils::Ptr<PlanetFirstExtrapolatedMap>(kPlanetFirstExtrapolatedMapClass);
    if (mFirstExtrapolatedMap)
        mFirstExtrapolatedMap->setGroupCount(mShape->getGroupCount());
    // Registering can set the tessellation at once. That is harmless here because the members are
    // already constructed and rebuild() returns early while there are no root nodes.
    PlanetManagerImpl::registerPlanet(this);
    // Starts from the current count, so chunk server returns from before this planet existed do
    // not count as ones it still has to rebuild for.
    mClipServerReturns = PlanetManagerImpl::clipServerReturns();
}

PlanetImpl::~PlanetImpl()
{
    // First: nothing the teardown starts may reach the planet through a store.
    leaveClipStores();
    // The nodes go while the planet is still registered and its members are alive; the members are
    // destroyed only after this body ends.
    releaseRootNodes();
    PlanetManagerImpl::unregisterPlanet(this);
}

// Keeps a plain pointer to the container without owning it. Passing null detaches the planet and
// leaves the parent matrix alone.
ZUtils::Result PlanetImpl::setContainer(ZScene::Container* container)
{
    if (container == mContainer)
        return ZUtils::kSuccess;
    mContainer = container;
    // The comparison is by address: the helper still points at the shared identity matrix, so no
    // parent matrix has been taken yet. A parent whose own matrix happens to equal identity is not
    // refreshed.
    if (mContainer && mParent.parentMatrix() == &ZMath::Matrix4f::identity)
        mParent.refreshParentMatrix();
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetImpl::getInputs(ZUtils::SymbolPlusSlotCollector** out)
{
    ZUtils::CSymbolPlusSlotCollector inputs;
    if (!inputs) {
        *out = nullptr;
        return ZUtils::lastError();
    }
    // These are the two ids that getInput and setInput route, both in slot 0 only. A new input has
    // to be added in all three methods.
    ZUtils::SymbolPlusSlot both[] = {{ZScene::kAttrWorldMatrix, 0}, {kPlanetCameraInput, 0}};
    inputs->add(2, both);
    *out = inputs.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetImpl::getInput(uint32_t id, uint32_t slot, ZScene::Node** sourceNode, uint32_t* sourceId,
                                    uint32_t* sourceSlot)
{
    *sourceNode = nullptr;
    // The source node is already null here, so a refused slot or id leaves the caller with a null
    // node. The source id and slot are not written in that case.
    if (slot != 0)
        return ZUtils::kFailure;
    if (id == ZScene::kAttrWorldMatrix)
        return mParent.getInput(id, slot, sourceNode, sourceId, sourceSlot);
    if (id == kPlanetCameraInput)
        return mCameraInput.getInput(id, slot, sourceNode, sourceId, sourceSlot);
    return ZUtils::kFailure;
}

ZUtils::Result PlanetImpl::setInput(uint32_t id, uint32_t slot, ZScene::Node* source, uint32_t sourceId,
                                    uint32_t sourceSlot)
{
    if (slot != 0)
        return ZUtils::kFailure;
    if (id == ZScene::kAttrWorldMatrix)
        return mParent.setInput(this, id, slot, source, sourceId, sourceSlot);
    if (id == kPlanetCameraInput)
        return mCameraInput.setInput(this, id, slot, source, sourceId, sourceSlot);
    return ZUtils::kFailure;
}

// Gives mBoundingBox, while getBounds gives the separate mBounds; both come with the parent's
// matrix rather than mWorld.
ZUtils::Result PlanetImpl::getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix)
{
    box = mBoundingBox;
    matrix = *mParent.parentMatrix();
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetImpl::setChunkStore(Store* store)
{
    mChunkStore = store;
    // The chunk registry is told as well as the link, since it serves the chunks. onLoaded does
    // the same for a store that was read back.
    mChunks.setStore(store);
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetImpl::getTopographyMode(uint32_t* out)
{
    *out = mTopographyMode;
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetImpl::getGlobalRenderers(ZUtils::UnknownCollector** out)
{
    return ZUtils::collectObjects(
        mGlobalRenderers, [](const ZUtils::Ptr<Renderer>& renderer) { return renderer.get(); }, out);
}

// There is no check for duplicates: a renderer added twice is listed twice and needs two removals.
ZUtils::Result PlanetImpl::addGlobalRenderer(Renderer* renderer)
{
    mGlobalRenderers.emplace_back(renderer);
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetImpl::removeGlobalRenderer(Renderer* renderer)
{
    // Takes out the first matching entry only. With a renderer listed twice, the first call leaves
    // one entry and keeps it among the drawn renderers; the second call removes it from both
    // lists.
    auto found = std::find_if(mGlobalRenderers.begin(), mGlobalRenderers.end(),
                              [&](const ZUtils::Ptr<Renderer>& held) { return held.get() == renderer; });
    if (found == mGlobalRenderers.end())
        return ZUtils::kFalse;
    mGlobalRenderers.erase(found);
    // Out of the drawn renderers too, where the first view listed it, unless it is still
    // held as a global renderer.
    const auto same = [&](const ZUtils::Ptr<Renderer>& held) { return held.get() == renderer; };
    if (std::none_of(mGlobalRenderers.begin(), mGlobalRenderers.end(), same))
        mRenderers.erase(std::remove_if(mRenderers.begin(), mRenderers.end(), same), mRenderers.end());
    return ZUtils::kSuccess;
}

// The first renderer in list order that supports the interface wins, so the order of adding
// decides between several.
ZUtils::Result PlanetImpl::findGlobalRenderer(const ZUtils::UUID& iid, ZUtils::Unknown** out)
{
    for (const ZUtils::Ptr<Renderer>& renderer : mGlobalRenderers) {
        ZUtils::Ptr<ZUtils::Unknown> answer;
        if (renderer && ZUtils::succeeded(renderer->queryInterface(iid, answer.putVoid()))) {
            // The renderer itself is handed out, not the interface that was asked for; the queried
            // pointer serves only as the test and is released at the end of the loop body. A
            // caller wanting the interface must query for it again.
            return ZUtils::handOut(renderer.get(), out);
        }
    }
    return ZUtils::kFailure;
}

ZUtils::Result PlanetImpl::setDisplacementRange(float minimum, float maximum)
{
    if (minimum == mDisplacementMin && maximum == mDisplacementMax)
        return ZUtils::kSuccess;
    mDisplacementMin = minimum;
    mDisplacementMax = maximum;
    // The scaled range is derived from these limits, so it is brought up to date before the change
    // is announced. getRadius and getInitialRadius need no such step, as they compute from the
    // limits on each call.
    recomputeScaledRange();
    notifyStorage(true);
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetImpl::getDisplacementRange(float* minimum, float* maximum)
{
    *minimum = mDisplacementMin;
    *maximum = mDisplacementMax;
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetImpl::setHeightScale(float scale)
{
    // Written as a negated comparison so that NaN is refused along with scales below 1.
    if (!(scale >= 1.0f))
        return ZUtils::kInvalidData;
    if (scale != mHeightScale) {
        // The scale is not among the fields persist codes, so storage is not notified of the
        // change.
        mHeightScale = scale;
        recomputeScaledRange();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetImpl::getScaledDisplacementRange(float* minimum, float* maximum)
{
    *minimum = mScaledMinimum;
    *maximum = mScaledMaximum;
    return ZUtils::kSuccess;
}

void PlanetImpl::recomputeScaledRange()
{
    // The initial radius is the fixed point of the scaling. With limits 6000000 and 6500000, an
    // initial fraction of 0.5 and a scale of 2, it is 6250000 and the range becomes 5750000 to
    // 6750000. A scale of 1 gives the limits back. It must be rerun whenever the limits, the scale
    // or the initial fraction change.
    const float initial = getInitialRadius();
    mScaledMinimum = initial - mHeightScale * (initial - mDisplacementMin);
    mScaledMaximum = initial + mHeightScale * (mDisplacementMax - initial);
}

// Each output is optional: a null pointer skips that matrix.
ZUtils::Result PlanetImpl::getTransforms(ZMath::Matrix4f* world, ZMath::Matrix4f* view, ZMath::Matrix4f* projection)
{
    if (world)
        *world = mWorld;
    if (view)
        *view = mView;
    if (projection)
        *projection = mProjection;
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetImpl::getPosition(ZMath::Vec3<float>* out)
{
    *out = mParent.parentMatrix()->position();
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetImpl::setActiveCameraDistance(float distance)
{
    // Kept as a multiple of the radius, which getActiveCameraDistance multiplies back. A distance
    // of 12000000 at radius 6000000 is kept as 2; if the radius then becomes 6500000, the getter
    // answers 13000000.
    return store(mActiveCameraDistance, distance / getRadius());
}

ZUtils::Result PlanetImpl::getBounds(ZMath::Box3f* box, ZMath::Matrix4f* matrix)
{
    *box = mBounds;
    *matrix = *mParent.parentMatrix();
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetImpl::setColor(float red, float green, float blue)
{
    // Setting the same colour again returns here, so it does not mark the planet as changed.
    if (red == mColor[0] && green == mColor[1] && blue == mColor[2])
        return ZUtils::kSuccess;
    mColor[0] = red;
    mColor[1] = green;
    mColor[2] = blue;
    notifyStorage(true);
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetImpl::getColor(float* red, float* green, float* blue)
{
    *red = mColor[0];
    *green = mColor[1];
    *blue = mColor[2];
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetImpl::getNeighbour(uint32_t group, const ZMath::Vec2<int32_t>& offset, uint32_t* neighbour,
                                        ZMath::Matrix4f* flip, uint8_t* swapped)
{
    return mShape->getNeighbour(group, offset, *neighbour, *flip, *swapped);
}

ZUtils::Result PlanetImpl::getGroupMatrix(uint32_t group, ZMath::Matrix4f* out)
{
    return mShape->getGroupMatrix(group, *out);
}

float PlanetImpl::getChunkEdgeLength(uint32_t group, uint32_t level)
{
    // Uses the initial radius, so setBaseRadius does not alter chunk edge lengths, whereas a new
    // displacement range does.
    return mShape->getChunkEdgeLength(group, level, getInitialRadius());
}

uint32_t PlanetImpl::getShapeGroupCount()
{
    // Comes straight from the base shape and is valid at once, unlike getGroupCount, which asks
    // the texture groups that are filed when the root faces are built.
    return mShape->getGroupCount();
}

ZUtils::Result PlanetImpl::setDetailSettings(PlanetDetailSettings* settings)
{
    // Compares object identity only: edits inside the same settings object are not noticed here.
    // Null drops the link, after which hasDetailSettings is false.
    if (settings == mDetailSettings.get())
        return ZUtils::kSuccess;
    mDetailSettings = settings;
    notifyStorage(true);
    return ZUtils::kSuccess;
}

ZUtils::String PlanetImpl::storedName()
{
    // The planet has several interface bases, so the cast fixes which one's pointer is looked up.
    // A planet without a name yields an empty string, not null.
    const char* name = ZStore::objectName(static_cast<Planet*>(this));
    return ZUtils::String(name ? name : "");
}

uint32_t PlanetImpl::getNameSymbol()
{
    // Zero means not known yet, so an unnamed planet is looked up again on the next call. Once a
    // symbol is found it is kept, and a later change of name does not alter it.
    if (mNameSymbol == 0) {
        ZUtils::CSymbolManager symbols;
        const ZUtils::String name = storedName();
        if (symbols && !name.empty())
            mNameSymbol = symbols->intern(name.utf8());
    }
    return mNameSymbol;
}

ZUtils::Result PlanetImpl::setHeightDetailNoiseFrequency(float frequency)
{
    // Zero is accepted. A refused value leaves the member and the storage state untouched.
    if (frequency < 0.0f)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    return store(mHeightDetailNoiseFrequency, frequency);
}

ZUtils::Result PlanetImpl::setHeightDetailNoiseAmplitude(float amplitude)
{
    if (amplitude < 0.0f)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    return store(mHeightDetailNoiseAmplitude, amplitude);
}

ZUtils::Result PlanetImpl::setNoiseHeightRange(float range)
{
    // The code is returned directly, without the raiseError call the two detail noise setters
    // make.
    if (range < 0.0f)
        return ZUtils::kInvalidData;
    return store(mNoiseHeightRange, range);
}

uint32_t PlanetImpl::getTextureSpaceLevel()
{
    if (mTextureSpaceLevel)
        return *mTextureSpaceLevel;
    // The name is asked for each time: a planet is named in its database only after
    // it was made.
    return storedName() == "Earth" ? kEarthTextureSpaceLevel : kDefaultTextureSpaceLevel;
}

ZUtils::Result PlanetImpl::setTextureSpaceLevel(uint32_t level)
{
    // An empty optional equals no level. Setting 1000 on a planet that already answers 1000
    // through its name therefore still stores the level, and from then on the name no longer
    // matters.
    if (mTextureSpaceLevel == level)
        return ZUtils::kSuccess;
    mTextureSpaceLevel = level;
    notifyStorage(true);
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetImpl::addClipStore(ClipStore* store)
{
    // Stores are compared by identity, and a second listing is an error. A null is listed like a
    // store, so a second null is refused too; onLoaded drops such entries.
    auto found = std::find_if(mClipStores.begin(), mClipStores.end(),
                              [&](const ZUtils::Ptr<ClipStore>& held) { return held.get() == store; });
    if (found != mClipStores.end())
        return ZUtils::raiseError(ZUtils::kFailure);
    mClipStores.emplace_back(store);
    if (store)
        store->setPlanet(this);
    return ZUtils::kSuccess;
}

// Tells the stores but leaves the list as it is: the destructor is about to free it, and persist
// is about to read over it. Entries can be null until onLoaded has cleaned the list.
void PlanetImpl::leaveClipStores()
{
    for (const ZUtils::Ptr<ClipStore>& store : mClipStores)
        if (store)
            store->forgetPlanet(this);
}

ZUtils::Result PlanetImpl::setTessellation(int32_t tessellation)
{
    // Beyond these the chunk grids' 16-bit indices wrap, and 0 makes no grid.
    tessellation = std::clamp(tessellation, kMinTessellation, kMaxTessellation);
    // Compared after clamping, so an out-of-range request that lands on the current value causes
    // no rebuild.
    if (tessellation == mTessellation)
        return ZUtils::kSuccess;
    // Set before rebuild() so the new value is in place when the patch grid is made again.
    mTessellation = tessellation;
    rebuild();
    notifyStorage(true);
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetImpl::rebuild()
{
    // The records point at the nodes about to go.
    mViews.clear();
    // Nothing to rebuild before the root faces first exist.
    if (mRootNodes.empty())
        return ZUtils::kSuccess;
    return buildRootNodes();
}

const std::vector<ZMath::Vec4f>& PlanetImpl::getFractalPlanes()
{
    // An empty list means not made yet. Planes that exist are returned unchanged, so a seed or
    // iteration count set later takes effect only once the list has been emptied. The reference is
    // to the member, and callers must not hold it past that point.
    if (mFractalPlanes.empty()) {
        if (mFractalSeed == 0) {
            ZUtils::CStrongRandomGenerator strong;
            // The drawn seed is kept in the member that persistHeightSettings codes, so a planet
            // stored afterwards makes the same planes again when loaded.
            mFractalSeed = strong->nextUInt32();
        }
        generateFractalPlanes(mFractalIterations, mFractalSeed);
    }
    return mFractalPlanes;
}

ZUtils::Result PlanetImpl::generateFractalPlanes(uint32_t count, uint32_t seed)
{
    mFractalPlanes.resize(count);
    ZUtils::CPseudoRandomGenerator random;
    if (!random)
        return ZUtils::lastError();
    // Restarting the sequence at the seed is what makes the planes repeatable from one run to the
    // next.
    random->setSeed(seed);
    for (ZMath::Vec4f& plane : mFractalPlanes) {
        // The order of the draws is part of the result: three for the normal, then one for the
        // offset. They are separate statements because C++ does not fix the order in which
        // arguments are evaluated. Reordering them would change the terrain a given seed produces.
        const float r1 = random->nextFloat() - 0.5f;
        const float r2 = random->nextFloat() - 0.5f;
        const float r3 = random->nextFloat() - 0.5f;
        const ZMath::Vec4f normal(r3, r2, r1, 0.0f);
        // Scales the normal to length 1; its w is 0 and adds nothing to the dot product. For (0.3,
        // 0.4, 0) the dot product is 0.25, the factor 2 and the unit normal (0.6, 0.8, 0).
        const ZMath::Vec4f unit = normal * ZMath::invSqrtf(ZMath::dot(normal, normal));
        plane = ZMath::Vec4f(unit.x, unit.y, unit.z, random->nextFloat() - 0.5f);
    }
    return ZUtils::kSuccess;
}

void PlanetImpl::declareAttributes()
{
    declareBoolAttribute(&mViewTracking, kViewTrackingAttribute, 0);
}

ZUtils::Result PlanetImpl::persistLinks(ZIO::Codec* codec)
{
    // The same calls read or write depending on the codec. These four links have no version test,
    // so they are expected in forms of any version.
    return inOrder([&] { return mParent.persist(codec, "parent"); }, [&] { return codeChunkLink(codec, "sun", mSun); },
                   [&] { return codeChunkLink(codec, "chunkStore", mChunkStore); },
                   [&] { return codeChunkLink(codec, "atmosphere", mAtmosphere); });
}

ZUtils::Result PlanetImpl::persistShape(ZIO::Codec* codec, uint32_t version)
{
    // The codec takes an unsigned value while the member is signed, so a local stands in. It is
    // copied back only when reading, and only after all four fields succeeded.
    uint32_t tessellation = static_cast<uint32_t>(mTessellation);
    ZUtils::Result result = inOrder([&] { return codec->codeFloat("baseRadius", &mBaseRadius); },
                                    [&] { return codec->codeFloat("displacementRangeMin", &mDisplacementMin); },
                                    [&] { return codec->codeFloat("displacementRangeMax", &mDisplacementMax); },
                                    [&] { return codec->codeUInt32("tessellation", &tessellation); });
    if (ZUtils::failed(result))
        return result;
    // The upper limit is tested on the unsigned value first. A stored 4000000000 thus becomes the
    // maximum instead of turning negative in the cast and ending up as the minimum.
    if (codec->isReading()) {
        // Forms before version 14 hold a tessellation of their own time; a stored value
        // is kept within what the chunk grids' indices allow.
        const int32_t read = tessellation > static_cast<uint32_t>(kMaxTessellation)
                                 ? kMaxTessellation
                                 : std::max(static_cast<int32_t>(tessellation), kMinTessellation);
        mTessellation = version < 14 ? kOldFormTessellation : read;
    }
    result = codeChunkLinks(codec, "globalRenderers", mGlobalRenderers);
    // A test of version > 2 means the field exists from version 3 on. When an older form is read,
    // the member keeps the value it had. A new field needs a higher kVersion and a test of its
    // own, and earlier tests must stay as they are.
    if (ZUtils::succeeded(result) && version > 2)
        result = codec->codeBool("satellite", &mSatellite);
    if (ZUtils::succeeded(result) && version > 3)
        result = codec->codeFloat("clipRadius", &mClipRadius);
    if (ZUtils::succeeded(result) && version > 4) {
        // Edge extrusion is the planet manager's setting: the stored flag is not used.
        ZUtils::Ptr<PlanetManager> manager(kPlanetManagerClass);
        // The flag still has to be coded because the form contains it. Writing stores the
        // manager's current setting, or false without a manager; reading fills this local, which
        // is then dropped.
        bool extrude = manager && manager->getExtrudeChunkEdges();
        result = codec->codeBool("extrudeEdges", &extrude);
    }
    if (ZUtils::succeeded(result) && version > 5) {
        ZMath::Vec3<float> color(mColor[0], mColor[1], mColor[2]);
        result = codec->codeVec3f("color", &color);
        // The array is changed only after a successful read, so a failure cannot leave a half-read
        // colour.
        if (ZUtils::succeeded(result) && codec->isReading()) {
            mColor[0] = color.x;
            mColor[1] = color.y;
            mColor[2] = color.z;
        }
    }
    if (ZUtils::succeeded(result) && version > 6)
        result = codeChunkLink(codec, "detailSettings", mDetailSettings);
    if (ZUtils::succeeded(result) && version > 7)
        result = codec->codeBool("roadRender", &mRoadRender);
    return result;
}

ZUtils::Result PlanetImpl::persistHeightSettings(ZIO::Codec* codec, uint32_t version)
{
    ZUtils::Result result = ZUtils::kSuccess;
    if (version > 8)
        result = codec->codeFloat("noiseHeightRange", &mNoiseHeightRange);
    if (ZUtils::succeeded(result) && version > 9)
        result = codec->codeBool("hasHeight", &mHasHeight);
    // The strings are what the codec receives, unusual spellings included, so respelling one
    // changes the stored form and not just the code.
    if (ZUtils::succeeded(result) && version > 10)
        result = inOrder([&] { return codec->codeBool("applyHeightDetailNosie", &mApplyHeightDetailNoise); },
                         [&] { return codec->codeFloat("heightDetailNoiseFrequency", &mHeightDetailNoiseFrequency); },
                         [&] { return codec->codeFloat("heightDetailNoiseAmplitude", &mHeightDetailNoiseAmplitude); });
    // This is the multiple of the radius, not a distance, so it can be read without knowing the
    // radius.
    if (ZUtils::succeeded(result) && version > 11)
        result = codec->codeFloat("activeCameraDistance", &mActiveCameraDistance);
    if (ZUtils::succeeded(result) && version > 12) {
        // The stores listed now are replaced by those read, given the planet once loaded.
        if (codec->isReading())
            leaveClipStores();
        result = codeChunkLinks(codec, "clipStores", mClipStores);
    }
    if (ZUtils::succeeded(result) && version > 14) {
        // Coded as size_t although the member has 32 bits. On reading, larger counts are capped:
        // 5000000000 becomes 4294967295 rather than wrapping to a small number.
        size_t iterations = mFractalIterations;
        result =
            inOrder([&] { return codec->codeBool("fractalheight", &mFractalHeight); },
                    [&] { return codec->codeUInt32("fractalSeed", &mFractalSeed); },
                    [&] { return codec->codeSizeT("fractalIterations", &iterations); },
                    [&] { return codec->codeFloat("fractalBaseNoiseAmplitude", &mFractalBaseNoiseAmplitude); },
                    [&] { return codec->codeFloat("fractalBaseNoiseFrequeucy", &mFractalBaseNoiseFrequency); },
                    [&] { return codec->codeFloat("fractalBaseNoiseHeightRange", &mFractalBaseNoiseHeightRange); });
        if (codec->isReading() && ZUtils::succeeded(result))
            mFractalIterations = static_cast<uint32_t>(std::min<size_t>(iterations, UINT32_MAX));
    }
    if (ZUtils::succeeded(result) && version > 15)
        result = codec->codeBool("dynamicSceneCentreProvider", &mDynamicSceneCentreProvider);
    if (ZUtils::succeeded(result) && version > 16) {
        // Writes the level in effect, even when only the name decided it. A planet named "Earth"
        // with no level set stores 9, and once read back it answers 9 under any name.
        uint32_t level = getTextureSpaceLevel();
        result = codec->codeUInt32("textureSpaceLevel", &level);
        if (ZUtils::succeeded(result) && codec->isReading())
            mTextureSpaceLevel = level;
    }
    return result;
}

ZUtils::Result PlanetImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    // A form newer than this build is read as far as this build knows it.
    version = std::min(version, kVersion);
    // Such forms hold no level. Without the reset, one set earlier on this object would survive
    // the read and override the choice by name.
    if (codec->isReading() && version < 17)
        mTextureSpaceLevel.reset();
    return inOrder([&] { return persistLinks(codec); }, [&] { return persistShape(codec, version); },
                   [&] { return persistHeightSettings(codec, version); });
}

ZUtils::Result PlanetImpl::onLoaded()
{
    // Only the base radius is stored; the initial one is taken from it here. This must precede
    // recomputeScaledRange, which scales around the initial radius, and the range must be redone
    // because persist fills the limits directly.
    mInitialBaseRadius = mBaseRadius;
    recomputeScaledRange();
    // A set that was already found is kept, and satellites do not look for one.
    if (!mShadowCastSet && !mSatellite)
        findShadowCastSet();
    // Every link has its object by now; a stored null leaves nothing in the lists.
    dropEmpty(mGlobalRenderers);
    // Done before the loop below, which calls each store without testing for null.
    dropEmpty(mClipStores);
    for (const ZUtils::Ptr<ClipStore>& store : mClipStores)
        store->setPlanet(this);
    // The chunk store read back serves the planet's chunks as a set one does.
    mChunks.setStore(mChunkStore.get());
    return ZUtils::kSuccess;
}

void PlanetImpl::findShadowCastSet()
{
    ZUtils::CSymbolManager symbols;
    const uint32_t symbol = getNameSymbol();
    // Goes through the cached symbol, so the name used here is the one getNameSymbol first found.
    // An unnamed planet ends up with no name here and keeps no shadow-cast set.
    const char* name = symbols && symbol ? symbols->name(symbol) : nullptr;
    if (!name)
        return;
    ZUtils::String text("ShadowCastSet/");
    text += name;
    // For a planet named "Earth" the object looked up is "ShadowCastSet/Earth".
    mShadowCastSet = ZStore::findNamedObject<ShadowCastSet>(text.utf8());
}

} // namespace HV
