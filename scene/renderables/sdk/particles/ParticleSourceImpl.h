// The particle source class ("ZScene::CParticleSource"): the settings and their
// attributes, the simulation and billboards built while it is scheduled, drawing
// through its shader's phases, cloning and the stored form (version 1).
#pragma once

#include <stdint.h>

#include <vector>

#include "zattributes/AttributeProviderBase.h"
#include "zdraw/Geometry.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zrender/Renderable.h"
#include "zrender/Shader.h"
#include "zscenehelp/NodeBase.h"
#include "zscenehelp/ResolveNow.h"
#include "zscenerenderables/ParticleSource.h"
#include "zutils/Implement.h"
#include "zutils/Random.h"

namespace ZScene {

class ParticleSourceImpl final
    : public ZShell::AttributeProviderBase<ChildNodeBaseExt<
          ZUtils::ImplementAggregatable<ParticleSource, Cloneable, ZShell::AttributeProvider, ZShell::AttributeOwner,
                                        ZRender::Renderable, ZIO::Persistent>>> {
public:
    static constexpr uint32_t kVersion = 1;

    // One particle, in world space.
    struct Particle {
        ZMath::Vec4f acceleration;
        ZMath::Vec4f velocity;
        // At birth (w = 1).
        ZMath::Vec4f position;
        float age = 0.0f;
        float life = 0.0f;
    };

    explicit ParticleSourceImpl(ZUtils::Unknown* outer) : AttributeProviderBase(outer) {}

    // Node
    ZUtils::Result getInput(uint32_t id, uint32_t slot, Node** sourceNode, uint32_t* sourceId,
                            uint32_t* sourceSlot) override;
    ZUtils::Result setInput(uint32_t id, uint32_t slot, Node* source, uint32_t sourceId, uint32_t sourceSlot) override;
    // The bound of every particle the settings allow, in world space; always asks for
    // another update and banks the time step for the next drawing.
    void update(UpdateContext* context, UpdateState& state, uint32_t flags) override;
    ZUtils::Result getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix) override;
    // Settings, shader and parent link; no interpolators, bindings or particles.
    ZUtils::Result clone(CloneContext* context, ZUtils::Unknown** copy) override;

    // ParticleSource
    ZUtils::Result setRate(float rate) override { return setField(mRate, rate); }
    float getRate() override { return mRate; }
    ZUtils::Result setShader(ZRender::Shader* shader) override;
    ZUtils::Result getShader(ZRender::Shader** out) override { return ZUtils::handOut(mShader, out); }
    ZUtils::Result setBox(const ZMath::Box3f& box) override;
    ZUtils::Result getBox(ZMath::Box3f& out) override { return copyOut(mBox, out); }
    ZUtils::Result setVelocity(const ZMath::Vec3<float>& velocity) override { return setField(mVelocity, velocity); }
    ZUtils::Result getVelocity(ZMath::Vec3<float>& out) override { return copyOut(mVelocity, out); }
    ZUtils::Result setAcceleration(const ZMath::Vec3<float>& acceleration) override
    {
        return setField(mAcceleration, acceleration);
    }
    ZUtils::Result getAcceleration(ZMath::Vec3<float>& out) override { return copyOut(mAcceleration, out); }
    ZUtils::Result setLifetime(float seconds) override { return setField(mLifetime, seconds); }
    float getLifetime() override { return mLifetime; }
    ZUtils::Result setRadius(float radius) override { return setField(mRadius, radius); }
    float getRadius() override { return mRadius; }
    ZUtils::Result setEndRadius(float radius) override { return setField(mEndRadius, radius); }
    float getEndRadius() override { return mEndRadius; }
    ZUtils::Result setRadiusInterpolator(FloatInterpolator* interpolator) override
    {
        return setReference(mRadiusI, interpolator);
    }
    ZUtils::Result getRadiusInterpolator(FloatInterpolator** out) override { return ZUtils::handOut(mRadiusI, out); }
    ZUtils::Result setColor(const ZMath::Vec4f& color) override { return setField(mColor, color); }
    ZUtils::Result getColor(ZMath::Vec4f& out) override { return copyOut(mColor, out); }
    ZUtils::Result setEndColor(const ZMath::Vec4f& color) override { return setField(mEndColor, color); }
    ZUtils::Result getEndColor(ZMath::Vec4f& out) override { return copyOut(mEndColor, out); }
    ZUtils::Result setColorInterpolator(Vec4fInterpolator* interpolator) override
    {
        return setReference(mColorI, interpolator);
    }
    ZUtils::Result getColorInterpolator(Vec4fInterpolator** out) override { return ZUtils::handOut(mColorI, out); }
    ZUtils::Result setOrientation(float radians) override { return setField(mOrientation, radians); }
    float getOrientation() override { return mOrientation; }
    ZUtils::Result setEndOrientation(float radians) override { return setField(mEndOrientation, radians); }
    float getEndOrientation() override { return mEndOrientation; }
    ZUtils::Result setRotationInterpolator(FloatInterpolator* interpolator) override
    {
        return setReference(mRotI, interpolator);
    }
    ZUtils::Result getRotationInterpolator(FloatInterpolator** out) override { return ZUtils::handOut(mRotI, out); }
    ZUtils::Result setTextureCellsX(uint32_t cells) override;
    uint32_t getTextureCellsX() override { return mCellsX; }
    ZUtils::Result setTextureCellsY(uint32_t cells) override;
    uint32_t getTextureCellsY() override { return mCellsY; }
    ZUtils::Result setTextureStartCell(uint32_t cell) override { return setField(mStartCell, cell); }
    uint32_t getTextureStartCell() override { return mStartCell; }
    ZUtils::Result setTextureEndCell(uint32_t cell) override { return setField(mEndCell, cell); }
    uint32_t getTextureEndCell() override { return mEndCell; }
    ZUtils::Result setCellInterpolator(UIntInterpolator* interpolator) override
    {
        return setReference(mCellI, interpolator);
    }
    ZUtils::Result getCellInterpolator(UIntInterpolator** out) override { return ZUtils::handOut(mCellI, out); }

    // AttributeOwner: the provider's handling, then the container hears of the change.
    ZUtils::Result attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute) override;

    // Renderable: simulates the banked time, builds the billboards and queues the
    // source once per phase of its shader (1 when there is nothing to queue).
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override;
    ZUtils::Result render(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                          uint32_t phase, ZUtils::Unknown* extra) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CParticleSource::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

    // The live particles (for tests and tools).
    const std::vector<Particle>& particles() const { return mParticles; }
    // The vertices drawn (six per live particle), and the vertex array's capacity.
    uint32_t drawnVertexCount() const;
    ZDraw::VertexArray* vertexArray() const { return mVertexArray.get(); }

protected:
    void declareAttributes() override;

private:
    template <class T>
    ZUtils::Result setField(T& field, const T& value)
    {
        if (!(field == value)) {
            field = value;
            markModified(static_cast<ParticleSource*>(this));
        }
        return ZUtils::kSuccess;
    }
    template <class T>
    ZUtils::Result setReference(ZUtils::Ptr<T>& held, T* value)
    {
        if (held.get() != value) {
            held = value;
            markModified(static_cast<ParticleSource*>(this));
        }
        return ZUtils::kSuccess;
    }
    template <class T>
    static ZUtils::Result copyOut(const T& field, T& out)
    {
        out = field;
        return ZUtils::kSuccess;
    }
    ZUtils::Result setCells(uint32_t& field, uint32_t cells, const char* zeroText);
    void tellContainer();
    // The next float in [0, 1) of the process-wide pseudo-random sequence.
    float nextRandom() { return mRandom ? mRandom->nextFloat() : 0.0f; }

    // Appends `count` particles born in the emission box.
    void emit(uint32_t count);
    // Makes room for the particles' vertices; the failure after dropping them all.
    ZUtils::Result prepareVertexStorage(ZDraw::Renderer* device);
    // Ages the particles by dt (the ones born from `firstNew` on by a random share of
    // it), drops the dead ones and writes six vertices per live particle facing the
    // camera of the device's view; the vertices written.
    uint32_t writeBillboards(ZDraw::Renderer* device, float dt, size_t firstNew);

    // Stored settings.
    ZUtils::Ptr<ZRender::Shader> mShader;
    ZMath::Box3f mBox{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    ZMath::Vec3<float> mVelocity{0.0f, 0.0f, 0.0f};
    ZMath::Vec3<float> mAcceleration{0.0f, 0.0f, 0.0f};
    ZMath::Vec4f mColor{1.0f, 1.0f, 1.0f, 1.0f};
    ZMath::Vec4f mEndColor{1.0f, 1.0f, 1.0f, 1.0f};
    float mRate = 1.0f;
    float mRadius = 0.1f;
    float mEndRadius = 0.1f;
    float mLifetime = 1.0f;
    float mOrientation = 0.0f;
    float mEndOrientation = 0.0f;
    uint32_t mCellsX = 1;
    uint32_t mCellsY = 1;
    uint32_t mStartCell = 0;
    uint32_t mEndCell = 0;
    ZUtils::Ptr<FloatInterpolator> mRadiusI;
    ZUtils::Ptr<Vec4fInterpolator> mColorI;
    ZUtils::Ptr<FloatInterpolator> mRotI;
    ZUtils::Ptr<UIntInterpolator> mCellI;

    // Run-time state.
    ZUtils::Ptr<ZUtils::Unknown> mShaderCache;
    ZMath::Box3f mWorldBox{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    float mPendingTime = 0.0f;
    float mEmitCarry = 0.0f;
    ZUtils::Ptr<ZDraw::VertexArray> mVertexArray;
    ZUtils::Ptr<ZDraw::Model> mModel;
    std::vector<Particle> mParticles;
    ZUtils::CPseudoRandomGenerator mRandom;
};

} // namespace ZScene
