// The ring: its node operations, settings and stored form, and the building and
// scheduling of what it draws.
//
//   Node operations     update, the bounding box
//   Settings            the setters and getters, the attribute changes
//   Overlaps            handed to the surface node
//   Building            the ring mesh, the surface and depth nodes, the state blocks,
//                       the parameter refill and the lighting side test
//   Drawing             scheduleRender
//   Storage             the stored form, versions 1 to 4
#include "RingsImpl.h"

#include "planet/FieldSetters.h"
#include "zdraw/Renderer.h"
#include "zdrawstates/States.h"
#include "zio/StoredVersion.h"
#include "zscenehelp/CodedReference.h"
#include "zscenehelp/ResolveNow.h"
#include "zscenehelp/WorldMatrix.h"
#include "zscenerenderables/Mesh.h"
#include "zscenerenderables/MeshData.h"
#include "zutils/LogSite.h"

namespace HV {

namespace {

// Object references are stored as references into their databases.
constexpr uint32_t kReferenceFlags = 1;
// One degree: the angle between two vertex pairs of the ring mesh.
constexpr float kMeshStep = 0.017453292f;
// Has to change together with kMeshStep, since the product of both must be a full turn: 360 steps
// of one degree.
constexpr uint32_t kMeshSteps = 360;

// The w of 0 cancels the matrix's translation, so only its rotation and scale act. That suits
// directions and points that turn about the origin.
ZMath::Vec3<float> rotated(const ZMath::Vec3<float>& v, const ZMath::Matrix4f& rotation)
{
    return (ZMath::Vec4f(v, 0.0f) * rotation).xyz();
}

// The w of 1 lets the matrix's translation act, as a position needs.
ZMath::Vec3<float> transformedPoint(const ZMath::Vec3<float>& p, const ZMath::Matrix4f& matrix)
{
    return (ZMath::Vec4f(p, 1.0f) * matrix).xyz();
}

ZMath::Vec3<float> normalized(const ZMath::Vec3<float>& v)
{
    ZMath::Vec3<float> out;
    ZMath::normalize(out, v);
    return out;
}

} // namespace

// The render helper is created once with the ring. It can be null, so scheduleRender tests it
// before asking for the main profile.
RingsImpl::RingsImpl(ZUtils::Unknown* outer) : AttributeProviderBase(outer), mRenderHelper(kHVRenderHelperClass) {}

// Ties each field to the id under which it can be set or driven as an attribute. attributeChanged
// has a case for each of these seven ids; a new one needs a case there too if anything built from
// it must be rebuilt.
void RingsImpl::declareAttributes()
{
    declareFloatAttribute(&mInnerRadius, kRingInnerRadius, 0);
    declareFloatAttribute(&mOuterRadius, kRingOuterRadius, 0);
    declareFloatAttribute(&mDepth, kRingDepth, 0);
    declareVec4fAttribute(&mDiffuse, ZDraw::StateDiffuseColor, 0);
    declareVec4fAttribute(&mAmbient, ZDraw::StateAmbientLight, 0);
    declareFloatAttribute(&mBackScattered, kRingBackScatteredBrightness, 0);
    declareFloatAttribute(&mForwardScattered, kRingForwardScatteredBrightness, 0);
}

void RingsImpl::modified()
{
    ZScene::markModified(static_cast<Rings*>(this));
}

// Nothing is rebuilt here. The null pointers are the signal: scheduleRender builds whatever node
// it finds missing, so several changes in a row cost one rebuild.
void RingsImpl::dropGeometry()
{
    mSurface = nullptr;
    mDepthSurface = nullptr;
}

// The rock field has its own reference to the rock block, so it must be cleared as well, or the
// field would go on holding values of the dropped block until the next build.
void RingsImpl::dropStates()
{
    mRingStates = nullptr;
    mRockStates = nullptr;
    if (mRocks)
        mRocks->setStateBlock(nullptr);
}

// In the ring's own frame, where the ring lies in the XZ plane around the origin. An outer radius
// of 100 and a depth of 10 give -100, -5, -100 to 100, 5, 100. The hole inside the inner radius
// counts as part of the box.
ZMath::Box3f RingsImpl::ringBox() const
{
    return ZMath::Box3f(-mOuterRadius, -mDepth / 2.0f, -mOuterRadius, mOuterRadius, mDepth / 2.0f, mOuterRadius);
}

// Node operations.

void RingsImpl::update(ZScene::UpdateContext* context, ZScene::UpdateState& state, uint32_t flags)
{
    // Without a context the time stands still, but the rest of the update still runs.
    if (context)
        mElapsed += context->getTimeStep();
    // The surface is made by this class and the rocks are held by it, so their updates are passed
    // on by hand.
    if (mSurface)
        mSurface->update(context, state, flags);
    if (mRocks)
        mRocks->update(context, state, flags);
    // Both flags are answered by the next scheduleRender. The side test therefore runs once per
    // update, with the view of the first draw that follows, and later draws reuse its outcome.
    mParametersDirty = true;
    mSideTestDue = true;
    // Asks to be updated again, which keeps mElapsed advancing for the rocks.
    state.wantsUpdate = true;
}

ZUtils::Result RingsImpl::getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix)
{
    // The box stays in the ring's frame and the matrix that places it is returned beside it, so
    // the caller has to apply one to the other.
    box = ringBox();
    matrix = *mInput.parentMatrix();
    return ZUtils::kSuccess;
}

// Settings.

ZUtils::Result RingsImpl::setStored(float& field, float value)
{
    return storeChanged(field, value, [this] { modified(); });
}

// For values the mesh is made from. An unchanged value leaves the nodes alone, whereas setStored
// is for values that need no new mesh.
ZUtils::Result RingsImpl::setShape(float& field, float value)
{
    return storeChanged(field, value, [this] {
        dropGeometry();
        modified();
    });
}

ZUtils::Result RingsImpl::setShader(uint32_t slot, ZRender::RawShader* shader)
{
    if (slot >= kShaderSlots)
        return ZUtils::kInvalidData;
    // Setting the same shader again is free. A different one drops both nodes and states, because
    // the mesh keeps the shader it was built with and the ring's state block is attached to the
    // shader itself in buildStateBlocks.
    if (shader != mShaders[slot].get()) {
        mShaders[slot] = shader;
        dropGeometry();
        dropStates();
        modified();
    }
    return ZUtils::kSuccess;
}

// The held pointer is copied and the copy detached, so the caller receives a reference of its own
// and must release it. An empty slot and a slot out of range both give null and kFailure.
ZUtils::Result RingsImpl::getShader(uint32_t slot, ZRender::RawShader** out)
{
    *out = slot < kShaderSlots ? ZUtils::Ptr<ZRender::RawShader>(mShaders[slot]).detach() : nullptr;
    return *out ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result RingsImpl::attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute)
{
    // The ambient light is written only in buildStateBlocks and not in refillParameters, so a
    // colour change drops the blocks. The radii and the depth shape the mesh and the values handed
    // to the rocks, so they drop the nodes, which makes buildSurface run again.
    switch (id) {
    case ZDraw::StateDiffuseColor:
    case ZDraw::StateAmbientLight:
    case kRingBackScatteredBrightness:
    case kRingForwardScatteredBrightness:
        dropStates();
        break;
    case kRingInnerRadius:
    case kRingOuterRadius:
    case kRingDepth:
        dropGeometry();
        break;
    default:
        break;
    }
    // The base class is told in each case, including ids that this switch ignores.
    return AttributeProviderBase::attributeChanged(id, slot, attribute);
}

// Overlaps, handed to the surface node.

ZUtils::Result RingsImpl::trackOverlap(ZScene::Overlappable* other)
{
    ZUtils::Ptr<ZScene::Overlappable> surface;
    // Before the surface exists, or if it is not Overlappable, the call succeeds and records
    // nothing.
    return mSurface && ZUtils::succeeded(surface.query(mSurface.get())) ? surface->trackOverlap(other)
                                                                        : ZUtils::kSuccess;
}

ZUtils::Result RingsImpl::untrackOverlap(ZScene::Overlappable* other)
{
    ZUtils::Ptr<ZScene::Overlappable> surface;
    return mSurface && ZUtils::succeeded(surface.query(mSurface.get())) ? surface->untrackOverlap(other)
                                                                        : ZUtils::kSuccess;
}

ZUtils::Result RingsImpl::setOverlaps(bool overlaps)
{
    ZUtils::Ptr<ZScene::Overlappable> surface;
    return mSurface && ZUtils::succeeded(surface.query(mSurface.get())) ? surface->setOverlaps(overlaps)
                                                                        : ZUtils::kSuccess;
}

bool RingsImpl::getOverlaps()
{
    ZUtils::Ptr<ZScene::Overlappable> surface;
    // The same cases answer false here.
    return mSurface && ZUtils::succeeded(surface.query(mSurface.get())) && surface->getOverlaps();
}

// Building.

ZUtils::Result RingsImpl::buildRingMesh(ZRender::RawShader* shader, ZScene::IndexedMeshData** out)
{
    *out = nullptr;
    if (!validSettings()) {
        Z_LOG_WARNING("rings", "Invalid ring settings");
        return ZUtils::kFailure;
    }
    if (!shader) {
        Z_LOG_INFO("rings", "No Shader");
        return ZUtils::kFalse;
    }
    ZUtils::Ptr<ZScene::IndexedMeshData> mesh(ZScene::CMeshData::kCLSID);
    if (!mesh)
        return ZUtils::kFailure;
    // Opens the vertex edit that applyVertexChanges closes further down. The two fields are
    // declared before the first vertex is added, since each vertex is then filled in by field.
    ZUtils::Result result = mesh->markVerticesChanged();
    if (ZUtils::succeeded(result))
        result = mesh->addField(ZScene::kElementVec3f, ZScene::kSemanticPosition, 0);
    if (ZUtils::succeeded(result))
        result = mesh->addField(ZScene::kElementVec2f, ZScene::kSemanticTexture, 0);
    if (ZUtils::failed(result))
        return result;

    // The ring turns about the Y axis, matching the flat direction of ringBox.
    ZMath::Matrix4f step = ZMath::Matrix4f::identity;
    step.setRotation(ZMath::Vec3<float>(0.0f, 1.0f, 0.0f), kMeshStep);
    const ZMath::Vec3<float> firstInner(mInnerRadius, 0.0f, 0.0f);
    const ZMath::Vec3<float> firstOuter(mOuterRadius, 0.0f, 0.0f);
    // Adds one inner and one outer vertex and reports only the inner index. The texture runs from
    // 0 at the inner edge to 1 at the outer edge and does not vary around the ring, so the look
    // depends on the radius alone.
    auto addPair = [&](const ZMath::Vec3<float>& inner, const ZMath::Vec3<float>& outer, uint32_t& first) {
        first = mesh->addVertex();
        uint32_t second = mesh->addVertex();
        return ZUtils::succeeded(mesh->setVertexField(first, ZScene::kSemanticPosition, 0, inner)) &&
               ZUtils::succeeded(
                   mesh->setVertexField(first, ZScene::kSemanticTexture, 0, ZMath::Vec2<float>(0.0f, 0.0f))) &&
               ZUtils::succeeded(mesh->setVertexField(second, ZScene::kSemanticPosition, 0, outer)) &&
               ZUtils::succeeded(
                   mesh->setVertexField(second, ZScene::kSemanticTexture, 0, ZMath::Vec2<float>(1.0f, 0.0f)));
    };
    ZMath::Vec3<float> a = firstInner;
    ZMath::Vec3<float> b = firstOuter;
    uint32_t previous = 0;
    if (!addPair(a, b, previous))
        return ZUtils::kFailure;
    for (uint32_t i = 1; i <= kMeshSteps; ++i) {
        a = rotated(a, step);
        b = rotated(b, step);
        // Each point comes from rotating the one before, so rounding adds up over 360 steps. The
        // last pair is put exactly on the first to close the seam without a gap. It is still a
        // pair of new vertices, which makes 361 pairs and 720 triangles.
        if (i == kMeshSteps) {
            a = firstInner;
            b = firstOuter;
        }
        uint32_t next = 0;
        if (!addPair(a, b, next))
            return ZUtils::kFailure;
        // Relies on the outer vertex following its inner one directly. With previous 0 and next 2
        // the quad becomes the triangles 0, 1, 3 and 3, 2, 0, which wind the same way.
        mesh->addTriangle(previous, previous + 1, next + 1);
        mesh->addTriangle(next + 1, next, previous);
        previous = next;
    }
    result = mesh->applyVertexChanges();
    mesh->setShader(shader);
    // Ownership passes to the caller only on success; otherwise the local pointer releases the
    // mesh and the output stays null.
    if (ZUtils::succeeded(result))
        *out = mesh.detach();
    return result;
}

ZUtils::Result RingsImpl::makeMeshNode(ZScene::IndexedMeshData* mesh, ZUtils::Ptr<ZScene::Mesh>& node)
{
    ZUtils::Ptr<ZScene::Mesh> made(ZScene::CMesh::kCLSID);
    if (!made)
        return ZUtils::kFailure;
    made->addMeshData(mesh);
    // Links the node to the source of the ring's own world matrix, so it follows the ring's
    // placement with no copying on each frame.
    made->setInput(ZScene::kAttrWorldMatrix, 0, mInput.sourceNode(), ZScene::kAttrWorldMatrix, 0);
    made->activate();
    // Assigned last, so a failure above leaves the caller's pointer as it was.
    node = made;
    return ZUtils::kSuccess;
}

ZUtils::Result RingsImpl::buildSurface()
{
    // The rocks take their measures here because a changed radius or depth drops the surface and
    // so always leads back to this function. The field does not store them itself.
    if (mRocks) {
        mRocks->setDepth(mDepth);
        mRocks->setInnerRadius(mInnerRadius);
        mRocks->setOuterRadius(mOuterRadius);
        mRocks->setDensity(1.0f);
        // Selects the last rock: with three rocks, index 2. With none, the unsigned subtraction
        // wraps to 0xFFFFFFFF, which is RingRocksImpl::kNoRock.
        mRocks->setRockRenderIndex(mRocks->getRockCount() - 1);
        mRocks->setInput(ZScene::kAttrWorldMatrix, 0, mInput.sourceNode(), ZScene::kAttrWorldMatrix, 0);
        mRocks->activate();
    }
    ZUtils::Ptr<ZScene::IndexedMeshData> mesh;
    // Slot 1 holds the shader of the visible ring; slot 3 holds that of the depth surface.
    ZUtils::Result result = buildRingMesh(mShaders[1].get(), mesh.put());
    if (ZUtils::failed(result))
        return result;
    return makeMeshNode(mesh.get(), mSurface);
}

ZUtils::Result RingsImpl::buildDepthSurface()
{
    if (!validSettings()) {
        Z_LOG_WARNING("rings", "Invalid ring settings");
        return ZUtils::kFailure;
    }
    ZUtils::Ptr<ZScene::IndexedMeshData> mesh;
    ZUtils::Result result = buildRingMesh(mShaders[3].get(), mesh.put());
    if (ZUtils::failed(result))
        return result;
    result = makeMeshNode(mesh.get(), mDepthSurface);
    if (ZUtils::failed(result))
        return result;
    if (mDepthStates)
        return ZUtils::kSuccess;
    if (!mShaders[3])
        return ZUtils::kFailure;
    // The depth surface writes depth and no colour.
    ZRender::CStateBlock block;
    if (!block)
        return ZUtils::kFailure;
    mDepthStates = block;
    block->setState(ZDraw::StateColorWrite, 0, int32_t(0));
    block->setState(ZDraw::StateDepthWrite, 0, int32_t(1));
    block->setState(ZDraw::StateDepthTest, 0, int32_t(1));
    block->setState(ZDraw::StateBlending, 0, int32_t(0));
    // The mesh is a single flat sheet, so it has to count from above and from below.
    block->setState(ZDraw::StateCullBackFacing, 0, int32_t(0));
    return mShaders[3]->setStateBlock(block.get());
}

ZUtils::Result RingsImpl::buildStateBlocks()
{
    if (!mShaders[1])
        return ZUtils::kFailure;
    ZRender::CStateBlock ring;
    if (!ring)
        return ZUtils::kFailure;
    // Stored before the values are set, because refillParameters below fails while mRingStates is
    // null.
    mRingStates = ring;
    ring->setState(ZDraw::StateColorWrite, 0, int32_t(1));
    // The ring is blended, so it tests depth but does not write it. Writing it would let
    // see-through parts hide what is drawn behind them later. Depth is laid down by the separate
    // depth node.
    ring->setState(ZDraw::StateDepthWrite, 0, int32_t(0));
    ring->setState(ZDraw::StateDepthTest, 0, int32_t(1));
    ring->setState(ZDraw::StateBlending, 0, int32_t(1));
    // Ordinary alpha blending: an alpha of 0.25 gives a quarter ring colour and three quarters of
    // what is already there.
    ring->setState(ZDraw::StateSourceBlendFactor, 0, ZDraw::kBlendSourceAlpha);
    ring->setState(ZDraw::StateDestinationBlendFactor, 0, ZDraw::kBlendOneMinusSourceAlpha);
    ring->setState(ZDraw::StateCullBackFacing, 0, int32_t(0));
    ring->setState(ZDraw::StateAmbientLight, 0, mAmbient);

    float rockFadeEnd = 1.0f;
    if (mRocks) {
        // The fade ends before the rocks' own limit: a range of 400 ends it at 300, while
        // scheduleRender keeps the rocks up to 400. Without rocks the end stays at 1.
        rockFadeEnd = 0.75f * mRocks->getRange();
        ZRender::CStateBlock rocks;
        if (!rocks)
            return ZUtils::kFailure;
        mRockStates = rocks;
        rocks->setState(ZDraw::StateColorWrite, 0, int32_t(1));
        // Unlike the ring, the rocks are opaque: they write depth, do not blend and skip back
        // faces.
        rocks->setState(ZDraw::StateDepthWrite, 0, int32_t(1));
        rocks->setState(ZDraw::StateDepthTest, 0, int32_t(1));
        rocks->setState(ZDraw::StateBlending, 0, int32_t(0));
        rocks->setState(ZDraw::StateCullBackFacing, 0, int32_t(1));
        rocks->setState(ZDraw::StateAmbientLight, 0, mAmbient);
        mRocks->setStateBlock(rocks.get());
    }
    ring->setState(kRingRockFadeStart, 0, 0.0f);
    ring->setState(kRingRockFadeEnd, 0, rockFadeEnd);
    // Fills in the values that change from frame to frame, so a new block is complete before it is
    // attached to the shader.
    ZUtils::Result result = refillParameters();
    if (ZUtils::failed(result))
        return result;
    return mShaders[1]->setStateBlock(ring.get());
}

ZUtils::Result RingsImpl::refillParameters()
{
    if (!mRingStates)
        return ZUtils::kFailure;
    // The rock block is null when the ring has no rocks, hence the skip. Both blocks get the same
    // lighting values, so rocks and ring change together.
    for (ZRender::StateBlock* block : {mRingStates.get(), mRockStates.get()}) {
        if (!block)
            continue;
        // Only the rocks use the running time.
        if (block == mRockStates.get())
            block->setState(kRingElapsedTime, 0, mElapsed);
        block->setState(kRingStarSide, 0, mStarSide);
        block->setState(kRingLitSide, 0, mLitSide);
        block->setState(kRingBackScatteredBrightness, 0, mBackScattered);
        block->setState(kRingForwardScatteredBrightness, 0, mForwardScattered);
        block->setState(ZDraw::StateDiffuseColor, 0, mDiffuse);
    }
    mParametersDirty = false;
    return ZUtils::kSuccess;
}

ZUtils::Result RingsImpl::testLightingSide(ZDraw::Renderer* device)
{
    // The failure passes through scheduleRender, so while a test is due and the planet has given
    // no star, the ring is not drawn.
    if (!mStar)
        return ZUtils::kFailure;
    // The star's position: the translation of its parent's transform (the origin
    // while the star is not placed).
    ZMath::Vec3<float> star(0.0f, 0.0f, 0.0f);
    ZUtils::Ptr<ZScene::Node> starNode;
    ZUtils::Ptr<ZScene::Node> source;
    uint32_t sourceId = 0, sourceSlot = 0;
    ZMath::Matrix4f starPlace;
    // Each step depends on the one before. If one fails, the position stays at the origin and the
    // test goes on.
    if (ZUtils::succeeded(starNode.query(mStar.get())) &&
        ZUtils::succeeded(starNode->getInput(ZScene::kAttrWorldMatrix, 0, source.put(), &sourceId, &sourceSlot)) &&
        ZScene::worldMatrixOf(source.get(), starPlace))
        star = starPlace.position();

    ZMath::Matrix4f view = ZMath::Matrix4f::identity;
    device->getState(ZDraw::StateViewMatrix, 0, view);
    // From here on positions are in view space, where the eye is the origin.
    ZMath::Vec3<float> s = transformedPoint(star, view);
    // The star's height is dropped, which leaves its heading around the eye. For a star at (3, 5,
    // 4) this gives (0.6, 0, 0.8), and the next line maps z from -1..1 to 0..1, so the result is
    // 0.9.
    ZMath::Vec3<float> h = normalized(ZMath::Vec3<float>(s.x, 0.0f, s.z));
    float starSide = (h.z + 1.0f) / 2.0f;
    if (starSide != mStarSide) {
        mStarSide = starSide;
        mParametersDirty = true;
    }
    const ZMath::Matrix4f& parent = *mInput.parentMatrix();
    ZMath::Vec3<float> r = transformedPoint(parent.position(), view);
    ZMath::Matrix4f parentView;
    // Vectors multiply from the left, so the parent's transform comes first and the view second.
    // Swapping them would give a wrong normal.
    parentView.product(parent, view);
    ZMath::Vec3<float> n = rotated(ZMath::Vec3<float>(0.0f, 1.0f, 0.0f), parentView);
    // The sign of a tells on which side of the ring's plane the star lies. For b the vector runs
    // from the eye to the ring, so its sign is reversed: a negative b puts the eye on the normal's
    // side. Different signs therefore mean that star and eye share a side. With a = 0.5 and b =
    // -0.3 the eye sees the lit face, and lit is 1.
    float a = ZMath::dot(normalized(s - r), n);
    float b = ZMath::dot(normalized(r), n);
    float lit = (a < 0.0f) != (b < 0.0f) ? 1.0f : 0.0f;
    // The diffuse colour is replaced only when the side flips, so a colour set from outside lasts
    // until the next flip.
    if (lit != mLitSide) {
        mLitSide = lit;
        mDiffuse = lit == 1.0f ? ZMath::Vec4f(kLitDiffuse[0], kLitDiffuse[1], kLitDiffuse[2], kLitDiffuse[3])
                               : ZMath::Vec4f(1.0f, 1.0f, 1.0f, 1.0f);
        mParametersDirty = true;
    }
    mSideTestDue = false;
    return ZUtils::kSuccess;
}

// Drawing.

ZUtils::Result RingsImpl::scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                         ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags)
{
    if (!mPlanet || !mPlanet->isActive())
        return ZUtils::kFalse;
    // Fetched once and then kept. A star that was set or loaded is not replaced by the planet's.
    if (!mStar)
        mPlanet->getSun(mStar.put());
    ZUtils::Result result = ZUtils::kSuccess;
    // The order matters. The blocks must exist before the side test and the refill, and the test
    // comes before the refill because it can raise mParametersDirty; the other way round, a flip
    // would show one draw late.
    if (!mSurface && ZUtils::failed(result = buildSurface()))
        return result;
    if (!mRingStates && ZUtils::failed(result = buildStateBlocks()))
        return result;
    // The depth surface is optional: without a shader in slot 3 it is never built.
    if (mShaders[3] && !mDepthSurface && ZUtils::failed(result = buildDepthSurface()))
        return result;
    if (mSideTestDue && ZUtils::failed(result = testLightingSide(device)))
        return result;
    if (mParametersDirty && ZUtils::failed(result = refillParameters()))
        return result;

    // Keeps the low eight bits, so 0x1FF is passed on as 0xFF.
    uint8_t byteFlags = static_cast<uint8_t>(flags);
    ZUtils::Ptr<ZRender::Renderable> surface;
    surface.query(mSurface.get());
    if (!surface)
        return ZUtils::kFailure;
    result = surface->scheduleRender(context, device, profile, extra, byteFlags);
    if (ZUtils::failed(result))
        return result;

    if (mRocks) {
        // The world matrix must be set before the world-view matrix is read back, since the latter
        // is derived from it.
        device->setState(ZDraw::StateWorldMatrix, 0, *mInput.parentMatrix());
        ZMath::Matrix4f worldView = ZMath::Matrix4f::identity;
        device->getState(ZDraw::StateWorldViewMatrix, 0, worldView);
        // In view space the eye is at the origin, so this is the eye's distance to the ring's box.
        // The box spans the hole too, so an eye near the planet counts as close.
        float distance = ringBox().transform(worldView).distanceTo(ZMath::Vec3<float>(0.0f, 0.0f, 0.0f));
        ZUtils::Ptr<ZRender::Renderable> rocks;
        if (mRocks->getRange() >= distance && ZUtils::succeeded(rocks.query(mRocks.get()))) {
            result = rocks->scheduleRender(context, device, profile, extra, byteFlags);
            if (ZUtils::failed(result))
                return result;
        }
    }
    // Scheduled for the main profile only; other passes get just the ring and the rocks.
    if (mDepthSurface && mRenderHelper && mRenderHelper->isMainProfile(profile)) {
        ZUtils::Ptr<ZRender::Renderable> depth;
        if (ZUtils::succeeded(depth.query(mDepthSurface.get())))
            result = depth->scheduleRender(context, device, profile, extra, byteFlags);
    }
    return result;
}

// Storage.

ZUtils::Result RingsImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    // Data of a newer version is refused before anything is read, as its layout is not known here.
    if (version > kVersion)
        return ZUtils::kFailure;
    ZUtils::Result result = mInput.persist(codec, "parent");
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("innerRadius", &mInnerRadius);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("outerRadius", &mOuterRadius);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("depth", &mDepth);
    // The slots share one name, so their order alone tells them apart.
    for (uint32_t slot = 0; slot < kShaderSlots && ZUtils::succeeded(result); ++slot)
        result = ZScene::codeHeldObject(codec, "Shader", mShaders[slot], kReferenceFlags);
    // Versions 1 to 3 stored one more shader. It is read into a local and released, so that the
    // values after it are read from the right place.
    if (version < 4 && ZUtils::succeeded(result)) {
        ZUtils::Ptr<ZRender::RawShader> dropped;
        result = ZScene::codeHeldObject(codec, "Shader", dropped, kReferenceFlags);
    }
    // Version 1 also stored a slice count here and a noise extent below. Both are read past and
    // not kept.
    if (version == 1 && ZUtils::succeeded(result)) {
        size_t sliceCount = 0;
        result = codec->codeSizeT("sliceCount", &sliceCount);
    }
    if (ZUtils::succeeded(result))
        result = codec->codeVec4f("diffuseColor", &mDiffuse);
    if (ZUtils::succeeded(result))
        result = codec->codeVec4f("ambientLight", &mAmbient);
    if (version == 1 && ZUtils::succeeded(result)) {
        ZMath::Vec3<float> noiseExtent;
        result = codec->codeVec3f("noiseExtent", &noiseExtent);
    }
    if (ZUtils::succeeded(result))
        result = ZScene::codeHeldObject(codec, "star", mStar, kReferenceFlags);
    if (ZUtils::succeeded(result))
        result = ZScene::codeHeldObject(codec, "planet", mPlanet, kReferenceFlags);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("backScatteredBrightness", &mBackScattered);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("forwardScatteredBrightness", &mForwardScattered);
    // Rocks came with version 3; for older data mRocks is left untouched.
    if (version >= 3 && ZUtils::succeeded(result))
        result = ZScene::codeHeldObject(codec, "rocks", mRocks, kReferenceFlags);
    return result;
}

} // namespace HV
