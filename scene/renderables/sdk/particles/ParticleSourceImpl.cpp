// The particle source: emission, motion and the camera-facing squares built while it
// is scheduled, drawing through its shader, cloning and the stored form.
#include "ParticleSourceImpl.h"

#include <math.h>

#include <algorithm>

#include "MeshPhases.h"
#include "ParentInput.h"
#include "StoredReference.h"
#include "zdraw/LockedComponent.h"
#include "zdraw/Renderer.h"
#include "zdrawstates/States.h"
#include "zio/StoredVersion.h"
#include "zrender/PhaseQueue.h"
#include "zrender/RenderContext.h"
#include "zscene/CloneContext.h"
#include "zscene/Intersection.h"
#include "zscene/Lights.h"
#include "zscenehelp/MakeClone.h"
#include "zscenehelp/ResolveNow.h"
#include "zscenehelp/SceneLog.h"
#include "zscenerenderables/Primitives.h"
#include "zutils/LogSite.h"

namespace ZScene {

namespace {

// The vertex storage is made for twice the particles of the moment, so that a
// growing source does not replace it at every draw.
constexpr uint32_t kVerticesPerParticle = 6;
constexpr uint32_t kReservedVertices = 2 * kVerticesPerParticle;

// The range of the offsets p(t) = v t + a t^2 / 2 for t in [0, life] on one axis.
void offsetRange(float v, float a, float life, float& low, float& high)
{
    // The range starts from the two ends of the path, offset 0 at birth and `end` at death, so low
    // is never above 0 and high never below it.
    float end = v * life + a * life * life / 2.0f;
    low = std::min(0.0f, end);
    high = std::max(0.0f, end);
    // A parabola turns where its speed is 0.
    if (a != 0.0f) {
        // Only a turn strictly inside the life can widen the range. With v = 2, a = -2 and life =
        // 2 the end offset is 0, but the turn at t = 1 gives a peak of 1, so the range is [0, 1]
        // instead of [0, 0].
        float turn = -v / a;
        if (turn > 0.0f && turn < life) {
            float peak = v * turn + a * turn * turn / 2.0f;
            low = std::min(low, peak);
            high = std::max(high, peak);
        }
    }
}

} // namespace

ZUtils::Result ParticleSourceImpl::getInput(uint32_t id, uint32_t slot, Node** sourceNode, uint32_t* sourceId,
                                            uint32_t* sourceSlot)
{
    return getParentInput(mInput, id, slot, sourceNode, sourceId, sourceSlot);
}

ZUtils::Result ParticleSourceImpl::setInput(uint32_t id, uint32_t slot, Node* source, uint32_t sourceId,
                                            uint32_t sourceSlot)
{
    return setParentInput(mInput, this, id, slot, source, sourceId, sourceSlot);
}

void ParticleSourceImpl::update(UpdateContext* context, UpdateState& state, uint32_t)
{
    // Attributes write straight into the setting fields, so they are brought up to date before the
    // bound below reads box, velocity, acceleration, lifetime and radii.
    if (hasAttributes())
        updateAttributes();
    // Every place a particle can reach: the box swept along the path of its life,
    // grown by the larger radius.
    ZMath::Box3f bound = mBox;
    for (int axis = 0; axis < 3; ++axis) {
        float low = 0.0f, high = 0.0f;
        offsetRange(mVelocity[axis], mAcceleration[axis], mLifetime, low, high);
        bound.min[axis] += low;
        bound.max[axis] += high;
    }
    // The swept box is built in the source's local space and the radius is added there, so a scale
    // in the parent matrix applies to both. The result is kept because scheduleRender tests this
    // same box for visibility.
    mWorldBox = bound.expandBy(std::max(mRadius, mEndRadius)).transform(*mInput.parentMatrix());
    state.box = mWorldBox;
    state.hasBox = true;
    // Particles age only by the time banked here, so the source asks for updates even when no
    // setting has changed.
    state.wantsUpdate = true;
    // Time is added rather than assigned: several updates may pass before one drawing, and
    // scheduleRender takes the whole sum and resets it. An update without a context still
    // refreshes the bound but adds no time.
    if (context)
        mPendingTime += context->getTimeStep();
}

ZUtils::Result ParticleSourceImpl::getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix)
{
    // The stored box is already in world space, hence the identity matrix. It dates from the last
    // update, and before the first one it is the zero box at the origin.
    box = mWorldBox;
    matrix = ZMath::Matrix4f::identity;
    return ZUtils::kSuccess;
}

ZUtils::Result ParticleSourceImpl::clone(CloneContext* context, ZUtils::Unknown** copy)
{
    return cloneWith<ParticleSourceImpl, CloneFace::Cloneable>(context, CParticleSource::kCLSID,
                                                               static_cast<ParticleSource*>(this), copy,
                                                               [&](ParticleSourceImpl& other, ParticleSource*) {
                                                                   // Fields are assigned directly, so none of the
                                                                   // setters' notifications run on the copy. The shader
                                                                   // reference is shared, while its cached state is
                                                                   // left out and is built by the copy's own render. A
                                                                   // new setting has to be added here as well as in
                                                                   // persist.
                                                                   other.mShader = mShader;
                                                                   other.mBox = mBox;
                                                                   other.mVelocity = mVelocity;
                                                                   other.mAcceleration = mAcceleration;
                                                                   other.mColor = mColor;
                                                                   other.mEndColor = mEndColor;
                                                                   other.mRate = mRate;
                                                                   other.mRadius = mRadius;
                                                                   other.mEndRadius = mEndRadius;
                                                                   other.mLifetime = mLifetime;
                                                                   other.mOrientation = mOrientation;
                                                                   other.mEndOrientation = mEndOrientation;
                                                                   other.mCellsX = mCellsX;
                                                                   other.mCellsY = mCellsY;
                                                                   other.mStartCell = mStartCell;
                                                                   other.mEndCell = mEndCell;
                                                                   // The parent link goes through the clone context
                                                                   // instead of being assigned, and is given the copy
                                                                   // as its new owner.
                                                                   other.mInput.cloneFrom(&other, mInput, context);
                                                                   return ZUtils::kSuccess;
                                                               });
}

ZUtils::Result ParticleSourceImpl::setShader(ZRender::Shader* shader)
{
    // Setting the shader already held returns early, which keeps the cached state and avoids
    // marking the source modified.
    if (shader == mShader.get())
        return ZUtils::kSuccess;
    mShader = shader;
    // The cached state was produced by the previous shader's beginPhase, so it must not be handed
    // to the new one.
    mShaderCache = nullptr;
    markModified(static_cast<ParticleSource*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result ParticleSourceImpl::setBox(const ZMath::Box3f& box)
{
    if (box == mBox)
        return ZUtils::kSuccess;
    mBox = box;
    markModified(static_cast<ParticleSource*>(this));
    // The emission box feeds the bound, so the container is told in addition to the modified mark.
    tellContainer();
    return ZUtils::kSuccess;
}

ZUtils::Result ParticleSourceImpl::setTextureCellsX(uint32_t cells)
{
    return setCells(mCellsX, cells, "Zero width");
}

ZUtils::Result ParticleSourceImpl::setTextureCellsY(uint32_t cells)
{
    return setCells(mCellsY, cells, "Zero height");
}

ZUtils::Result ParticleSourceImpl::setCells(uint32_t& field, uint32_t cells, const char* zeroText)
{
    // Zero is refused before the field is touched, so the former count stays in place. `zeroText`
    // only tells the two callers' errors apart.
    if (cells == 0)
        return ZUtils::raiseError(ZUtils::kInvalidData, zeroText, sceneCategory().id());
    return setField(field, cells);
}

void ParticleSourceImpl::tellContainer()
{
    if (mContainer)
        mContainer->onChildChanged(this, 0, mEntry);
}

ZUtils::Result ParticleSourceImpl::attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute)
{
    // The base class handles the change first, so the container is told afterwards. It is told
    // whatever the result, and the caller still receives the base's result.
    ZUtils::Result result = AttributeProviderBase::attributeChanged(id, slot, attribute);
    tellContainer();
    return result;
}

void ParticleSourceImpl::declareAttributes()
{
    // Each declaration binds an identifier and slot to the address of a field, so attribute values
    // bypass the setters and their checks. Where a setting has a start and an end value, slot 0 is
    // the start and slot 1 the end.
    declareBox3fAttribute(&mBox, kAttrBox, 0);
    declareVec3fAttribute(&mVelocity, kAttrVelocity, 0);
    declareVec3fAttribute(&mAcceleration, kAttrAcceleration, 0);
    declareVec4fAttribute(&mColor, kAttrColor, 0);
    declareVec4fAttribute(&mEndColor, kAttrColor, 1);
    declareFloatAttribute(&mRate, kAttrGenRate, 0);
    declareFloatAttribute(&mRadius, kAttrRadius, 0);
    declareFloatAttribute(&mEndRadius, kAttrRadius, 1);
    declareFloatAttribute(&mLifetime, kAttrLifetime, 0);
    declareFloatAttribute(&mOrientation, kAttrRotation, 0);
    declareFloatAttribute(&mEndOrientation, kAttrRotation, 1);
    // The four cell settings share one identifier and are told apart by slot alone: columns, rows,
    // start cell, end cell.
    declareUIntAttribute(&mCellsX, kAttrIndex, 0);
    declareUIntAttribute(&mCellsY, kAttrIndex, 1);
    declareUIntAttribute(&mStartCell, kAttrIndex, 2);
    declareUIntAttribute(&mEndCell, kAttrIndex, 3);
}

// Drawing.

uint32_t ParticleSourceImpl::drawnVertexCount() const
{
    // The index count is what writeBillboards last wrote, not the capacity of the vertex array.
    // Three live particles give 18, although the array may have room for more.
    return mModel ? mModel->getIndexCount() : 0;
}

void ParticleSourceImpl::emit(uint32_t count)
{
    const ZMath::Matrix4f& world = *mInput.parentMatrix();
    // With w = 0 the parent's translation does not act on velocity and acceleration; the position
    // below uses w = 1 and does receive it. Because all three are converted at birth, moving the
    // parent later does not drag along particles already in flight.
    const ZMath::Vec4f velocity = ZMath::Vec4f(mVelocity, 0.0f) * world;
    const ZMath::Vec4f acceleration = ZMath::Vec4f(mAcceleration, 0.0f) * world;
    for (uint32_t i = 0; i < count; ++i) {
        ZMath::Vec3<float> at;
        // Each axis draws its own random number, which spreads births evenly through the box. A
        // box with equal min and max on an axis puts every birth at that coordinate.
        for (int axis = 0; axis < 3; ++axis)
            at[axis] = mBox.min[axis] + (mBox.max[axis] - mBox.min[axis]) * nextRandom();
        Particle particle;
        particle.acceleration = acceleration;
        particle.velocity = velocity;
        particle.position = ZMath::Vec4f(at, 1.0f) * world;
        // The lifetime is copied at birth, so a later change of the setting does not alter how
        // long this particle has left.
        particle.life = mLifetime;
        mParticles.push_back(particle);
    }
}

ZUtils::Result ParticleSourceImpl::prepareVertexStorage(ZDraw::Renderer* device)
{
    const auto count = static_cast<uint32_t>(mParticles.size());
    // Storage is replaced only when it is too small and never shrinks. Made for 10 particles it
    // holds 120 vertices, so it serves up to 20 particles, and the 21st forces a new array. The
    // model is dropped too, since it was created on the old array.
    if (mVertexArray && mVertexArray->getVertexCount() < kVerticesPerParticle * count) {
        mVertexArray = nullptr;
        mModel = nullptr;
    }
    if (mModel)
        return ZUtils::kSuccess;
    // The new objects stay in locals until both exist, so a failure halfway leaves the members
    // null and the next drawing tries again from the start.
    ZUtils::Ptr<ZDraw::VertexArray> array;
    ZUtils::Ptr<ZDraw::Model> model;
    ZUtils::Result result = device->createVertexArray(ZDraw::kUsageDynamic, array.put());
    if (ZUtils::succeeded(result)) {
        array->setComponent(ZDraw::kFieldVec3f, ZDraw::kSemanticPosition, 0);
        array->setComponent(ZDraw::kFieldVec2f, ZDraw::kSemanticTexture, 0);
        array->setComponent(ZDraw::kFieldColor4b, ZDraw::kSemanticColor, 0);
        result = array->setVertexCount(kReservedVertices * count);
    }
    if (ZUtils::succeeded(result))
        result = device->createModel(ZDraw::kUsageStatic, ZDraw::kPrimitiveTriangles, false, array.get(), model.put());
    if (ZUtils::failed(result)) {
        // The particles have nowhere to be written, so they are dropped and the next attempt sizes
        // its storage from newly born ones only.
        mParticles.clear();
        return result;
    }
    mVertexArray = std::move(array);
    mModel = std::move(model);
    return ZUtils::kSuccess;
}

uint32_t ParticleSourceImpl::writeBillboards(ZDraw::Renderer* device, float dt, size_t firstNew)
{
    // The squares lie in the view plane, facing the camera.
    ZMath::Matrix4f view = ZMath::Matrix4f::identity;
    // The inverse of the view matrix places the camera in the world; its direction and up vector
    // then orient every square, so one `facing` matrix serves all particles.
    device->getState(ZDraw::StateViewMatrix, 0, view);
    ZMath::Matrix4f camera;
    camera.invertAffine(view);
    ZMath::Matrix4f facing = ZMath::Matrix4f::identity;
    facing.setRotation(-camera.direction(), camera.up());

    ZDraw::LockedComponent positions(mVertexArray.get(), ZDraw::kSemanticPosition, 0);
    ZDraw::LockedComponent textures(mVertexArray.get(), ZDraw::kSemanticTexture, 0);
    ZDraw::LockedComponent colors(mVertexArray.get(), ZDraw::kSemanticColor, 0);
    // If any of the three components cannot be locked, nothing is written and the returned count
    // is 0, but the loop still ages and removes particles.
    const bool writable = positions && textures && colors;

    // An interpolator that was not set falls back to the linear one, so the loop can call all four
    // without testing for null.
    ZUtils::Ptr<FloatInterpolator> radiusI = mRadiusI ? mRadiusI.get() : linearFloatInterpolator();
    ZUtils::Ptr<FloatInterpolator> rotI = mRotI ? mRotI.get() : linearFloatInterpolator();
    ZUtils::Ptr<Vec4fInterpolator> colorI = mColorI ? mColorI.get() : linearVec4fInterpolator();
    ZUtils::Ptr<UIntInterpolator> cellI = mCellI ? mCellI.get() : linearUIntInterpolator();
    // A grid of no cells (set through an attribute or read from storage) counts as one.
    const uint32_t cellsX = std::max(mCellsX, 1u);
    const uint32_t cellsY = std::max(mCellsY, 1u);

    size_t live = 0;
    uint32_t vertex = 0;
    for (size_t i = 0; i < mParticles.size(); ++i) {
        // The test below compares the original index i, not `live`, with firstNew: survivors move
        // down as dead particles are skipped, while i still tells old from new.
        Particle particle = mParticles[i];
        // One born in this step has lived a random share of it.
        float step = i >= firstNew ? dt * nextRandom() : dt;
        particle.life -= step;
        particle.age += step;
        if (particle.life <= 0.0f)
            continue;
        // Survivors are packed to the front of the same vector. `live` never exceeds i, so no
        // particle is overwritten before it has been read, and the order of birth is kept.
        mParticles[live++] = particle;
        if (!writable)
            continue;

        const float age = particle.age;
        // The place is computed from the birth values and the total age, not added up step by
        // step, so it does not depend on how the time was split between drawings.
        const ZMath::Vec4f at =
            particle.acceleration * (age * age / 2.0f) + particle.velocity * age + particle.position;
        // Progress through the life drives all four interpolators: at age 0.5 of a 2 second
        // lifetime u is 0.25, a quarter of the way from start to end value.
        const float u = age / mLifetime;
        const float radius = radiusI->interpolate(mRadius, mEndRadius, u);
        const float angle = rotI->interpolate(mOrientation, mEndOrientation, u);
        ZMath::Vec4f color;
        colorI->interpolate(mColor, mEndColor, u, color);
        const uint32_t packed = ZMath::Color4b(color).value();
        const uint32_t cell = cellI->interpolate(mStartCell, mEndCell, u);

        const float c = radius * cosf(angle);
        const float s = radius * sinf(angle);
        // Turns a unit corner by the particle's angle, scales it by the radius, lays it in the
        // view plane and moves it to the particle. The radius is half the side of the square: at
        // angle 0 and radius 0.1 the corner (1, 1) lies 0.1 along each axis.
        auto corner = [&](float x, float y) {
            ZMath::Vec4f placed = ZMath::Vec4f(x * c + y * s, -x * s + y * c, 0.0f, 0.0f) * facing + at;
            return ZMath::Vec3<float>(placed.x, placed.y, placed.z);
        };
        const ZMath::Vec3<float> k0 = corner(-1.0f, -1.0f);
        const ZMath::Vec3<float> k1 = corner(-1.0f, 1.0f);
        const ZMath::Vec3<float> k2 = corner(1.0f, 1.0f);
        const ZMath::Vec3<float> k3 = corner(1.0f, -1.0f);
        // Cells are numbered along the rows. In a grid of 4 by 2, cell 6 is column 2 of row 1, so
        // u runs from 0.5 to 0.75 and v from 0.5 to 1.
        const uint32_t column = cell % cellsX;
        const uint32_t row = cell / cellsX;
        const float u0 = static_cast<float>(column) / static_cast<float>(cellsX);
        const float v0 = static_cast<float>(row) / static_cast<float>(cellsY);
        const float u1 = static_cast<float>(column + 1) / static_cast<float>(cellsX);
        const float v1 = static_cast<float>(row + 1) / static_cast<float>(cellsY);

        struct Corner {
            ZMath::Vec3<float> position;
            float u, v;
        };
        // Two triangles share the diagonal from k3 to k1. Horizontally the texture runs against
        // the local x axis: the corners at x = 1 take u0 and those at x = -1 take u1.
        const Corner corners[kVerticesPerParticle] = {{k3, u0, v0}, {k2, u0, v1}, {k1, u1, v1},
                                                      {k3, u0, v0}, {k1, u1, v1}, {k0, u1, v0}};
        for (const Corner& written : corners) {
            const float position[3] = {written.position.x, written.position.y, written.position.z};
            const float texture[2] = {written.u, written.v};
            positions.write(vertex, position);
            textures.write(vertex, texture);
            colors.write(vertex, packed);
            ++vertex;
        }
    }
    // Cuts off the slots left behind by the packing, so the vector again holds live particles
    // only.
    mParticles.resize(live);
    return vertex;
}

ZUtils::Result ParticleSourceImpl::scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                                  ZRender::ShaderProfile* profile, ZUtils::Unknown*, uint32_t flags)
{
    // Particles and the bound are both in world space, so the world matrix must be identity for
    // the visibility test, as it must again in render.
    device->setState(ZDraw::StateWorldMatrix, 0, ZMath::Matrix4f::identity);
    if (!device->isBoxVisible(mWorldBox))
        return ZUtils::kFalse;

    // This comes after the visibility test, so time keeps collecting while the source is out of
    // view. The cap at one lifetime limits what a long pause can emit: after 60 seconds unseen
    // with a lifetime of 2, only 2 seconds are simulated.
    const float dt = std::min(mPendingTime, mLifetime);
    mPendingTime = 0.0f;
    const size_t oldCount = mParticles.size();
    // The fraction of a particle is carried to the next drawing, so low rates still emit. At rate
    // 10 and dt 0.25 the carry reaches 2.5: two are born and 0.5 stays, and the next equal step
    // gives 3.
    mEmitCarry += mRate * dt;
    if (mEmitCarry >= 1.0f) {
        const float whole = truncf(mEmitCarry);
        mEmitCarry -= whole;
        // The inner min keeps the unsigned subtraction from wrapping when the limit is already
        // reached. Births beyond the room are lost, not postponed, because the carry has already
        // been reduced by the full whole number.
        const auto room = static_cast<float>(kMostParticles - std::min<size_t>(oldCount, kMostParticles));
        emit(static_cast<uint32_t>(std::min(whole, room)));
    }
    if (mParticles.empty())
        return ZUtils::kFalse;
    ZUtils::Result result = prepareVertexStorage(device);
    if (ZUtils::failed(result))
        return result;
    // `oldCount` was taken before emit, so it is the index of the first particle born in this
    // step. The vertices written become the model's index count, which render checks before
    // drawing.
    mModel->allocateIndices(writeBillboards(device, dt, oldCount), 2);

    // Tested only after the simulation, so a source without a shader still emits and ages its
    // particles but queues nothing.
    if (!mShader)
        return ZUtils::kFalse;
    return ZRender::queueInShaderPhases(mShader.get(), context, device, profile, this, nullptr,
                                        static_cast<uint8_t>(flags));
}

ZUtils::Result ParticleSourceImpl::render(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                          ZRender::ShaderProfile* profile, uint32_t phase, ZUtils::Unknown*)
{
    device->setState(ZDraw::StateWorldMatrix, 0, ZMath::Matrix4f::identity);
    if (drawnVertexCount() == 0 || !mShader)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ZDraw::Shader> drawShader;
    // The cached state leaves its holder so that beginPhase can use it and replace it through the
    // same raw pointer. Whatever comes back is attached again before the result is examined, so a
    // failed phase does not lose it.
    ZUtils::Unknown* state = mShaderCache.detach();
    bool rebuilt = false;
    ZUtils::Result result = mShader->beginPhase(context, device, profile, phase, drawShader.put(), &state, rebuilt);
    mShaderCache.attach(state);
    // Compared with kSuccess itself, so any other success code from beginPhase skips the drawing,
    // as does a missing draw shader.
    if (result == ZUtils::kSuccess && drawShader) {
        // Particles carry their own colours: drawn unlit.
        bool lighting = false;
        // The lighting state belongs to the device and outlives this call, so the previous value
        // is read first and put back after the draw, even if the draw failed.
        device->getState(ZDraw::StateLighting, 0, lighting);
        device->setState(ZDraw::StateLighting, 0, false);
        result = drawMeshModel(drawShader.get(), mModel.get());
        device->setState(ZDraw::StateLighting, 0, lighting);
    }
    // endPhase runs whether or not anything was drawn, pairing every beginPhase above. Success
    // codes other than kSuccess are then folded into kSuccess for the caller.
    mShader->endPhase(context, device, profile, phase, mShaderCache.get());
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

// Stored form.

ZUtils::Result ParticleSourceImpl::persist(ZIO::Codec* codec, uint32_t)
{
    ZUtils::Result result;
    // The chain stops at the first failure and returns its code, leaving the later fields
    // untouched. Names and order here define the stored form. Pending time, the emission carry and
    // live particles are not part of it, so a loaded source starts empty.
    if (ZUtils::failed(result = persistAttributes(codec, "attrs")) ||
        ZUtils::failed(result = mInput.persist(codec, "parent")) ||
        ZUtils::failed(result = codeStoredReference(codec, "shader", mShader)) ||
        ZUtils::failed(result = codec->codeBox3f("box", &mBox)) ||
        ZUtils::failed(result = codec->codeVec3f("velocity", &mVelocity)) ||
        ZUtils::failed(result = codec->codeVec3f("acceleration", &mAcceleration)) ||
        ZUtils::failed(result = codec->codeVec4f("color", &mColor)) ||
        ZUtils::failed(result = codec->codeVec4f("endColor", &mEndColor)) ||
        ZUtils::failed(result = codec->codeFloat("rate", &mRate)) ||
        ZUtils::failed(result = codec->codeFloat("radius", &mRadius)) ||
        ZUtils::failed(result = codec->codeFloat("endRadius", &mEndRadius)) ||
        ZUtils::failed(result = codec->codeFloat("lifetime", &mLifetime)) ||
        ZUtils::failed(result = codec->codeFloat("orientation", &mOrientation)) ||
        ZUtils::failed(result = codec->codeFloat("endOrientation", &mEndOrientation)) ||
        ZUtils::failed(result = codec->codeUInt32("textureCellsX", &mCellsX)) ||
        ZUtils::failed(result = codec->codeUInt32("textureCellsY", &mCellsY)) ||
        ZUtils::failed(result = codec->codeUInt32("textureStartCell", &mStartCell)) ||
        ZUtils::failed(result = codec->codeUInt32("textureEndCell", &mEndCell)) ||
        ZUtils::failed(result = codeStoredReference(codec, "radiusI", mRadiusI)) ||
        ZUtils::failed(result = codeStoredReference(codec, "colorI", mColorI)) ||
        ZUtils::failed(result = codeStoredReference(codec, "rotI", mRotI)))
        return result;
    return codeStoredReference(codec, "cellI", mCellI);
}

} // namespace ZScene
