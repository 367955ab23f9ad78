// The jovian ("HV::CJovian"): a planet node that passes the planet's operations to its
// render planet, refuses those of terrain it does not have (height, fractal height,
// height-detail noise, colour, detail settings, roads, global renderers), and supplies
// the surface values its render planet's jovian renderer draws with. The surface ramp
// is made at the first scheduling and kept.
#pragma once

#include <stdint.h>

#include "jovian/Jovian.h"
#include "stars/SurfaceBody.h"
#include "zdraw/Resources.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zrender/Renderable.h"
#include "zrender/Texture.h"
#include "zscenehelp/NodeBase.h"
#include "zshell/Attribute.h"
#include "zutils/Implement.h"

namespace HV {

// Two kinds of planet method meet here. The refusals answer with constants and never look at the
// render planet, so they give the same answer whether or not one exists. The rest go through pass
// or value to mRenderPlanet, which is inherited, and hold no copy here. The state the class adds
// is its own: the surface texture and sampler, the seed and noise values, a name symbol and the
// camera distance. When a new Planet method is added, decide first which kind it is; a forwarded
// one should use the helpers so that the null case stays uniform.
class JovianImpl final : public SurfaceBodyExt<ZScene::ChildNodeBaseExt<ZUtils::ImplementAggregatable<
                             Jovian, ZScene::Cloneable, ZIO::Persistent, ZScene::Overlappable, ZRender::Renderable>>> {
public:
    // Hands the outer object down the base chain for aggregation and does nothing else. The fields
    // keep their initialisers, so a new jovian has no surface texture, no sampler and no camera
    // attribute.
    explicit JovianImpl(ZUtils::Unknown* outer) : SurfaceBodyExt(outer) {}

    // Node: the render planet updates first; then the camera distance follows the
    // stored "CameraTransform".
    void update(ZScene::UpdateContext* context, ZScene::UpdateState& state, uint32_t flags) override;
    ZUtils::Result setInput(uint32_t id, uint32_t slot, ZScene::Node* source, uint32_t sourceId,
                            uint32_t sourceSlot) override;
    ZUtils::Result getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix) override;
    void activate() override;
    void deactivate() override;

    // Overlappable: tracking is the render planet's.
    ZUtils::Result trackOverlap(ZScene::Overlappable* other) override;
    ZUtils::Result untrackOverlap(ZScene::Overlappable* other) override;
    // Answers kNotImplemented rather than the kFailure used by the refused planet operations, so a
    // caller can tell the two apart. The matching getter is constantly false.
    ZUtils::Result setOverlaps(bool) override { return ZUtils::kNotImplemented; }
    bool getOverlaps() override { return false; }

    // Renderable: makes the surface, then schedules the render planet; kFailure
    // without one. The render planet's renderer draws: render does nothing.
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override;
    ZUtils::Result render(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*, uint32_t,
                          ZUtils::Unknown*) override
    {
        return ZUtils::kSuccess;
    }

    // Reported with the class by getPersistentInfo. Since persist receives a version number to
    // tell stored layouts apart, a change to what it reads or writes needs a new number here.
    static constexpr uint32_t kVersion = 1;
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kJovianClass, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    // Takes the parent's matrix and attaches the jovian to its render planet.
    ZUtils::Result onLoaded() override;

    // Jovian.
    ZUtils::Result setSurfaceTexture(ZRender::Texture* texture) override;
    // Hands out only the texture that was set. A generated ramp exists as a sampler in
    // mSurfaceSampler and never appears here, so an empty result does not mean that the jovian has
    // no surface.
    ZUtils::Result getSurfaceTexture(ZRender::Texture** out) override { return ZUtils::handOut(mSurfaceTexture, out); }
    // Touches the number alone, not mSurfaceSampler. As the ramp is made once and kept, a seed has
    // to be set before the first scheduling to shape it, and it has no effect on a surface made
    // from a given texture.
    ZUtils::Result setSurfaceTextureSeed(uint32_t seed) override { return setStored(mSurfaceTextureSeed, seed); }
    uint32_t getSurfaceTextureSeed() override { return mSurfaceTextureSeed; }
    ZUtils::Result setNoiseFrequency(float frequency) override { return setStored(mNoiseFrequency, frequency); }
    float getNoiseFrequency() override { return mNoiseFrequency; }
    ZUtils::Result setNoiseAmplitude(float amplitude) override { return setStored(mNoiseAmplitude, amplitude); }
    float getNoiseAmplitude() override { return mNoiseAmplitude; }
    ZUtils::Result setNoiseSpeed(float speed) override { return setStored(mNoiseSpeed, speed); }
    float getNoiseSpeed() override { return mNoiseSpeed; }
    // The reference parameter near carries an answer back to the renderer, which picks its near or
    // simple shader by it. Note the argument order: context before device, the reverse of
    // applyRenderStates.
    ZUtils::Result applySurfaceStates(ZRender::RenderContext* context, ZDraw::Renderer* device, bool& near) override;
    ZUtils::Result setNoiseOctaves(uint32_t octaves) override;
    uint32_t getNoiseOctaves() override { return mNoiseOctaves; }

    // Planet: what a jovian answers itself.
    ZUtils::Result addGlobalRenderer(Renderer*) override { return ZUtils::kFailure; }
    // Only changes to the list are refused. getGlobalRenderers and findGlobalRenderer are
    // forwarded, so reading still shows what the render planet itself holds.
    ZUtils::Result removeGlobalRenderer(Renderer*) override { return ZUtils::kFailure; }
    ZUtils::Result setColor(float, float, float) override { return ZUtils::kFailure; }
    // The three pointers are not written, so the caller's variables keep whatever they held; check
    // the result before using them. getDetailSettings leaves its pointer alone in the same way.
    ZUtils::Result getColor(float*, float*, float*) override { return ZUtils::kFailure; }
    ZUtils::Result setDetailSettings(PlanetDetailSettings*) override { return ZUtils::kFailure; }
    ZUtils::Result getDetailSettings(PlanetDetailSettings**) override { return ZUtils::kFailure; }
    ZUtils::Result setRoadRender(bool) override { return ZUtils::kFailure; }
    // Road drawing is reported as off even though getRoadGrid is forwarded and may still return a
    // grid from the render planet.
    bool isRoadRender() override { return false; }
    uint32_t getNameSymbol() override;
    bool hasDetailSettings() override { return false; }
    ZUtils::Result setApplyHeightDetailNoise(bool) override { return ZUtils::kFailure; }
    bool isApplyHeightDetailNoise() override { return false; }
    ZUtils::Result setHeightDetailNoiseFrequency(float) override { return ZUtils::kFailure; }
    // The zero is a fixed answer, not a stored setting: the setter above refuses every value,
    // including 0. The other noise and fractal getters that return zero follow the same pattern.
    float getHeightDetailNoiseFrequency() override { return 0.0f; }
    ZUtils::Result setHeightDetailNoiseAmplitude(float) override { return ZUtils::kFailure; }
    float getHeightDetailNoiseAmplitude() override { return 0.0f; }
    ZUtils::Result setNoiseHeightRange(float) override { return ZUtils::kFailure; }
    float getNoiseHeightRange() override { return 0.0f; }
    // Switching height off succeeds: a jovian has none.
    ZUtils::Result setHasHeight(bool hasHeight) override { return hasHeight ? ZUtils::kFailure : ZUtils::kSuccess; }
    bool hasHeight() override { return false; }
    // Accepts only the state the jovian is already in: false gives kSuccess and true gives
    // kFailure. Code that applies a full set of planet settings can therefore pass false without
    // seeing an error, and isFractalHeight agrees with both outcomes.
    ZUtils::Result setFractalHeight(bool fractal) override { return fractal ? ZUtils::kFailure : ZUtils::kSuccess; }
    bool isFractalHeight() override { return false; }
    ZUtils::Result setFractalSeed(uint32_t) override { return ZUtils::kFailure; }
    uint32_t getFractalSeed() override { return 0; }
    ZUtils::Result setFractalIterations(uint32_t) override { return ZUtils::kFailure; }
    uint32_t getFractalIterations() override { return 0; }
    ZUtils::Result setFractalBaseNoiseFrequency(float) override { return ZUtils::kFailure; }
    float getFractalBaseNoiseFrequency() override { return 0.0f; }
    ZUtils::Result setFractalBaseNoiseAmplitude(float) override { return ZUtils::kFailure; }
    float getFractalBaseNoiseAmplitude() override { return 0.0f; }
    ZUtils::Result setFractalBaseNoiseHeightRange(float) override { return ZUtils::kFailure; }
    float getFractalBaseNoiseHeightRange() override { return 0.0f; }
    ZUtils::Result getFractalHeightMap(ChunkRuntime*, ZImageTools::Image** map, TaskHandle** task) override;
    ZUtils::Result resetFractalHeight() override { return ZUtils::kFailure; }

    // Planet: passed to the render planet (kFailure, or a zero value, without one).
    ZUtils::Result setChunkStore(Store* store) override { return pass(&Planet::setChunkStore, store); }
    // Nothing is remembered on this side. A sun set while there is no render planet is dropped
    // with kFailure and is not applied later, so the caller has to set it again once one exists.
    // This holds for all the forwarded setters.
    ZUtils::Result setSun(Star* sun) override { return pass(&Planet::setSun, sun); }
    ZUtils::Result getSun(Star** out) override { return pass(&Planet::getSun, out); }
    ZUtils::Result setAtmosphere(Atmosphere* atmosphere) override { return pass(&Planet::setAtmosphere, atmosphere); }
    ZUtils::Result getAtmosphere(Atmosphere** out) override { return pass(&Planet::getAtmosphere, out); }
    ZUtils::Result setTopographyMode(uint32_t mode) override { return pass(&Planet::setTopographyMode, mode); }
    ZUtils::Result getTopographyMode(uint32_t* out) override { return pass(&Planet::getTopographyMode, out); }
    ZUtils::Result getGlobalRenderers(ZUtils::UnknownCollector** out) override
    {
        return pass(&Planet::getGlobalRenderers, out);
    }
    // Displacement range and height scale are forwarded although setHasHeight(true) is refused, so
    // these values are the render planet's and say nothing about hasHeight, which stays false.
    ZUtils::Result setDisplacementRange(float minimum, float maximum) override
    {
        return pass(&Planet::setDisplacementRange, minimum, maximum);
    }
    ZUtils::Result getDisplacementRange(float* minimum, float* maximum) override
    {
        return pass(&Planet::getDisplacementRange, minimum, maximum);
    }
    ZUtils::Result setHeightScale(float scale) override { return pass(&Planet::setHeightScale, scale); }
    ZUtils::Result getScaledDisplacementRange(float* minimum, float* maximum) override
    {
        return pass(&Planet::getScaledDisplacementRange, minimum, maximum);
    }
    float getHeightScale() override { return value(&Planet::getHeightScale); }
    ZUtils::Result setBaseRadius(float fraction) override { return pass(&Planet::setBaseRadius, fraction); }
    float getBaseRadius() override { return value(&Planet::getBaseRadius); }
    float getInitialBaseRadius() override { return value(&Planet::getInitialBaseRadius); }
    // A radius of 0 can mean that there is no render planet. Test for that before dividing by it
    // or by any other forwarded length.
    float getRadius() override { return value(&Planet::getRadius); }
    float getInitialRadius() override { return value(&Planet::getInitialRadius); }
    float getScaledDisplacementMin() override { return value(&Planet::getScaledDisplacementMin); }
    float getScaledDisplacementMax() override { return value(&Planet::getScaledDisplacementMax); }
    uint32_t getGroupCount() override { return value(&Planet::getGroupCount); }
    ZUtils::Result getSpherePoint(const ZMath::Vec2<float>& point, const ChunkKey& key, ZMath::Vec4f* out) override
    {
        return pass(&Planet::getSpherePoint, point, key, out);
    }
    // Four of the arguments are outputs, and without a render planet none of them is written. Only
    // a successful result makes positions, texCoords, lines and face usable.
    ZUtils::Result locateBaseFace(uint32_t group, const ZMath::Vec2<float>& point, ZMath::Vec4f* positions,
                                  ZMath::Vec2<float>* texCoords, ZMath::Vec4f* lines, uint32_t* face) override
    {
        return pass(&Planet::locateBaseFace, group, point, positions, texCoords, lines, face);
    }
    ZUtils::Result getCamera(ZScene::Node** out) override { return pass(&Planet::getCamera, out); }
    // A zero vector without a render planet.
    const ZMath::Vec3<float>* getCameraPosition() override;
    ZUtils::Result getTransforms(ZMath::Matrix4f* world, ZMath::Matrix4f* view, ZMath::Matrix4f* projection) override
    {
        return pass(&Planet::getTransforms, world, view, projection);
    }
    ZUtils::Result getPosition(ZMath::Vec3<float>* out) override { return pass(&Planet::getPosition, out); }
    bool isActive() override { return value(&Planet::isActive); }
    ZUtils::Result setSatellite(bool satellite) override { return pass(&Planet::setSatellite, satellite); }
    bool isSatellite() override { return value(&Planet::isSatellite); }
    ZUtils::Result setActiveCameraDistance(float distance) override
    {
        return pass(&Planet::setActiveCameraDistance, distance);
    }
    // This is the render planet's distance, set through setActiveCameraDistance. It is separate
    // from mCameraDistance, which the jovian keeps for itself and returns from getCameraDistance.
    float getActiveCameraDistance() override { return value(&Planet::getActiveCameraDistance); }
    ZUtils::Result getBounds(ZMath::Box3f* box, ZMath::Matrix4f* matrix) override
    {
        return pass(&Planet::getBounds, box, matrix);
    }
    ZUtils::Result setClipRadius(float radius) override { return pass(&Planet::setClipRadius, radius); }
    float getClipRadius() override { return value(&Planet::getClipRadius); }
    ZUtils::Result getNeighbour(uint32_t group, const ZMath::Vec2<int32_t>& offset, uint32_t* neighbour,
                                ZMath::Matrix4f* flip, uint8_t* swapped) override
    {
        return pass(&Planet::getNeighbour, group, offset, neighbour, flip, swapped);
    }
    ZUtils::Result getGroupMatrix(uint32_t group, ZMath::Matrix4f* out) override
    {
        return pass(&Planet::getGroupMatrix, group, out);
    }
    float getChunkEdgeLength(uint32_t group, uint32_t level) override
    {
        return value(&Planet::getChunkEdgeLength, group, level);
    }
    ZUtils::Result setDynamicSceneCentreProvider(bool provider) override
    {
        return pass(&Planet::setDynamicSceneCentreProvider, provider);
    }
    bool isDynamicSceneCentreProvider() override { return value(&Planet::isDynamicSceneCentreProvider); }
    uint32_t getTextureSpaceLevel() override { return value(&Planet::getTextureSpaceLevel); }
    uint32_t getLevelLimit() override { return value(&Planet::getLevelLimit); }
    ZUtils::Result setTextureSpaceLevel(uint32_t level) override { return pass(&Planet::setTextureSpaceLevel, level); }
    uint32_t getShapeGroupCount() override { return value(&Planet::getShapeGroupCount); }
    ZUtils::Result addClipStore(ClipStore* store) override { return pass(&Planet::addClipStore, store); }
    ZUtils::Result findGlobalRenderer(const ZUtils::UUID& iid, ZUtils::Unknown** out) override
    {
        return pass(&Planet::findGlobalRenderer, iid, out);
    }
    // Without a render planet both this and hasChunksLoading are false. A wait that ends as soon
    // as nothing is loading would then stop at once, so "finished" has to be judged by isReady.
    bool isReady() override { return value(&Planet::isReady); }
    bool hasChunksLoading() override { return value(&Planet::hasChunksLoading); }
    ZUtils::Result setTessellation(int32_t tessellation) override
    {
        return pass(&Planet::setTessellation, tessellation);
    }
    int32_t getTessellation() override { return value(&Planet::getTessellation); }
    // The case with no arguments: both packs of pass are empty, and the call becomes a plain
    // rebuild on the render planet.
    ZUtils::Result rebuild() override { return pass(&Planet::rebuild); }
    float getLowerRadius() override { return value(&Planet::getLowerRadius); }
    ZUtils::Result findChunkRuntime(const ChunkKey& key, ChunkRuntime** out) override
    {
        return pass(&Planet::findChunkRuntime, key, out);
    }
    ZUtils::Result getChunkRuntimeAt(uint32_t slot, ChunkRuntime** out) override
    {
        return pass(&Planet::getChunkRuntimeAt, slot, out);
    }
    ZUtils::Result getChunkRuntime(const ChunkKey& key, ChunkRuntime** out) override
    {
        return pass(&Planet::getChunkRuntime, key, out);
    }
    // Returns a plain pointer instead of a result, so it goes through value and a missing render
    // planet shows as null. Callers have to test the pointer. The second argument is passed on
    // because a call through a member pointer must supply every parameter.
    ChunkRuntime* getSlotRuntime(uint32_t slot, uint32_t unused) override
    {
        return value(&Planet::getSlotRuntime, slot, unused);
    }
    ZUtils::Result getRoadGrid(uint32_t width, uint32_t height, ZDraw::Model** out) override
    {
        return pass(&Planet::getRoadGrid, width, height, out);
    }
    ZUtils::Result getDefaultChunkRenderer(Renderer** out) override
    {
        return pass(&Planet::getDefaultChunkRenderer, out);
    }
    // The distance is left unwritten when there is no render planet, and the kFailure returned
    // then comes from pass, not from a ray that missed.
    ZUtils::Result intersect(const ZMath::Vec3<float>& direction, float* distance) override
    {
        return pass(&Planet::intersect, direction, distance);
    }
    ZUtils::Result getFirstExtrapolatedMap(PlanetFirstExtrapolatedMap** out) override
    {
        return pass(&Planet::getFirstExtrapolatedMap, out);
    }
    ZUtils::Result applyRenderStates(ZDraw::Renderer* device, ZRender::RenderContext* context,
                                     ZRender::ShaderProfile* profile) override
    {
        return pass(&Planet::applyRenderStates, device, context, profile);
    }
    ZUtils::Result applyWorldMatrix(ZDraw::Renderer* device) override
    {
        return pass(&Planet::applyWorldMatrix, device);
    }
    ZUtils::Result applyTopographyMode(ZDraw::Renderer* device) override
    {
        return pass(&Planet::applyTopographyMode, device);
    }
    // Zero without a render planet, so a loop over the visible slots simply does not run, and
    // neither getVisibleNodeCount nor drawChunkSlot is reached from it.
    uint32_t getVisibleSlotCount(ZUtils::Unknown* view) override { return value(&Planet::getVisibleSlotCount, view); }
    uint32_t getVisibleNodeCount(ZUtils::Unknown* view, uint32_t slot) override
    {
        return value(&Planet::getVisibleNodeCount, view, slot);
    }
    ZUtils::Result drawChunkSlot(ZDraw::Renderer* device, ZUtils::Unknown* unused, ZUtils::Unknown* view, uint32_t slot,
                                 ZDraw::Shader* shader, int64_t minimum, int64_t maximum) override
    {
        return pass(&Planet::drawChunkSlot, device, unused, view, slot, shader, minimum, maximum);
    }

    // What the tests read.
    float getCameraDistance() const { return mCameraDistance; }

private:
    // A planet operation of the render planet, or kFailure without one.
    template <class... Parameters, class... Arguments>
    ZUtils::Result pass(ZUtils::Result (Planet::*operation)(Parameters...), Arguments&&... arguments)
    {
        // The member pointer names a virtual of Planet, so the call runs the render planet's
        // override, not the jovian's. The render planet must therefore be another object: if it
        // were this one, setSun would call pass and pass would call setSun without end. Parameters
        // and Arguments are deduced separately, which lets an argument convert to the parameter
        // type at the call. On the null path the arguments are not touched, so output pointers
        // keep their old contents.
        return mRenderPlanet ? (mRenderPlanet.get()->*operation)(std::forward<Arguments>(arguments)...)
                             : ZUtils::kFailure;
    }
    // A planet value of the render planet, or zero without one.
    template <class Value, class... Parameters, class... Arguments>
    Value value(Value (Planet::*operation)(Parameters...), Arguments&&... arguments)
    {
        // Value{} is 0 for numbers, false for bool and null for pointers: getRadius gives 0.0f,
        // isActive gives false, getSlotRuntime gives null. The caller cannot tell such a zero from
        // a real one. getCameraPosition does not use this helper, because its promise is a zero
        // vector and Value{} would be a null pointer.
        return mRenderPlanet ? (mRenderPlanet.get()->*operation)(std::forward<Arguments>(arguments)...) : Value{};
    }

    // Makes the surface sampler from the given texture or a generated ramp.
    ZUtils::Result makeSurface(ZDraw::Renderer* device, ZRender::RenderContext* context);
    // Binds the render planet to the jovian's transform source and attaches the jovian
    // to the render planet's jovian renderer.
    void attachRenderPlanet();
    // The stored "CameraTransform"'s matrix attribute, once it can be found.
    void findCameraMatrix();

    // The texture given through setSurfaceTexture, null by default. It takes the place of the
    // generated ramp as the source of the sampler.
    ZUtils::Ptr<ZRender::Texture> mSurfaceTexture;
    // Null until the surface is made. It carries either the given texture or the ramp of
    // mSurfaceTextureSeed.
    ZUtils::Ptr<ZDraw::Sampler> mSurfaceSampler;
    uint32_t mSurfaceTextureSeed = 0;
    // The noise defaults, which hold until a setter or loaded data replaces them: frequency 8,
    // amplitude 1.5, speed 0.01 and, further down, 3 octaves.
    float mNoiseFrequency = 8.0f;
    float mNoiseAmplitude = 1.5f;
    float mNoiseSpeed = 0.01f;
    uint32_t mNameSymbol = 0;
    // Stays 0 until an update works it out from the camera matrix, so an early 0 does not mean
    // that the camera is at the jovian.
    float mCameraDistance = 0.0f;
    // Kept after findCameraMatrix has found it, and null before then, so each use has to allow for
    // null.
    ZUtils::Ptr<ZShell::Attribute> mCameraMatrix;
    uint32_t mNoiseOctaves = 3;
};

} // namespace HV
