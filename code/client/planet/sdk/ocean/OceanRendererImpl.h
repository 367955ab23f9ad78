// The ocean renderer: the bases' chunk-slot drawing with one of two ocean shaders (the
// second once the sea level rose above the level the planet was loaded with), each
// chunk's height map (and type map) bound with the wave maps, the environment cube and
// the ocean's optical constants as draw states. Scheduling with the application's main
// profile makes the wave maps once a frame (a new render context user value; only their
// first layers, which the sea reads) unless the profile freezes them, and draws one
// face of the environment map, before any pass of the frame; on a device that queues
// its drawing the normal layers and the cube are copied for the sea to read, and the
// passes before the sea's are handed on before its chunks are prepared. A profile that
// does not draw the ocean queues nothing. The renderer is the scene container of its
// environment-map node, which draws it with the environment-map profile: then it
// draws the map's pass instead of the sea.
#pragma once

#include <stdint.h>

#include "OceanEnvironmentMap.h"
#include "OceanReadCopies.h"
#include "OceanWaveMaps.h"
#include "PlanetRendererBase.h"
#include "planet/FieldSetters.h"
#include "planet/OceanRenderer.h"
#include "zattributes/AttributeProviderBase.h"
#include "zio/StoredVersion.h"
#include "zmath/Vector.h"
#include "zscenehelp/ContainerBase.h"

namespace HV {

class OceanRendererImpl
    : public ZShell::AttributeProviderBase<ZScene::ContainerBase<SimplePlanetRendererBaseExt<
          OceanRenderer, ZScene::Container, ZScene::Cloneable, ZShell::AttributeProvider, ZShell::AttributeOwner>>> {
public:
    // The environment-map pass's queue phase.
    static constexpr uint32_t kEnvironmentPhase = 0x40000;
    // The wave layers the sea's shader reads (the first normal layer, made from the
    // first displacement layer): the only ones drawn each frame.
    static constexpr uint32_t kSeaNormalLayers = 1;

    explicit OceanRendererImpl(ZUtils::Unknown* outer = nullptr) : AttributeProviderBase(outer) {}

    // 1 when disabled or when the profile does not draw the ocean; 0 for a profile
    // other than the main one, queueing only the environment pass for the
    // environment-map profile.
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override;
    // The environment pass for the environment-map profile; otherwise the sea.
    ZUtils::Result render(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                          uint32_t phase, ZUtils::Unknown* extra) override;

    // Container: the renderer keeps no children.
    ZUtils::Result getNodes(ZUtils::UnknownCollector** out) override;
    ZUtils::Result addNode(ZScene::Node*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result addTransientNode(ZScene::Node*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result removeNode(ZScene::Node*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result findDependentNodes(ZScene::Node*, ZUtils::UnknownCollector** out) override;
    ZUtils::Result getRoot(ZScene::Node** out) override;
    ZUtils::Result releaseRenderable(ZScene::Node*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result refreshRenderable(ZScene::Node*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result releaseIntersectable(ZScene::Node*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result refreshIntersectable(ZScene::Node*) override { return ZUtils::kNotImplemented; }

    ZUtils::Result setHasTypeData(bool value) override { return store(mHasTypeData, value); }
    bool hasTypeData() override { return mHasTypeData; }
    ZUtils::Result setFalloff(float start, float end) override;
    ZUtils::Result getFalloff(float& start, float& end) override;
    ZUtils::Result setOpacity(float value) override { return store(mOpacity, value); }
    float getOpacity() override { return mOpacity; }
    ZUtils::Result setRefractionIndex(float value) override { return store(mRefractionIndex, value); }
    float getRefractionIndex() override { return mRefractionIndex; }
    ZUtils::Result setSpecular(float modulation, float shininess) override;
    ZUtils::Result getSpecular(float& modulation, float& shininess) override;
    ZUtils::Result setColours(const ZMath::Vec3<float>& blue, const ZMath::Vec3<float>& green) override;
    ZUtils::Result getColours(ZMath::Vec3<float>& blue, ZMath::Vec3<float>& green) override;
    ZUtils::Result setOceanShaders(ZRender::Shader* first, ZRender::Shader* second) override;
    ZUtils::Result setWaveReduction(float factor, float depthStart, float minimumSize) override;
    ZUtils::Result getWaveReduction(float& factor, float& depthStart, float& minimumSize) override;
    ZUtils::Result setWaveBaseSize(float value) override { return storeShape(mWaveMaps.shape().baseSize, value); }
    float getWaveBaseSize() override { return mWaveMaps.shape().baseSize; }
    ZUtils::Result setWaveSizeDecay(float value) override { return storeShape(mWaveMaps.shape().sizeDecay, value); }
    float getWaveSizeDecay() override { return mWaveMaps.shape().sizeDecay; }
    ZUtils::Result setWaveLengthScale(float value) override { return storeShape(mWaveMaps.shape().lengthScale, value); }
    float getWaveLengthScale() override { return mWaveMaps.shape().lengthScale; }
    ZUtils::Result setEnabled(bool value) override { return store(mEnabled, value); }
    bool isEnabled() override { return mEnabled; }
    ZUtils::Result setShadows(bool value) override { return store(mShadows, value); }
    bool hasShadows() override { return mShadows; }

    // The wave detail attribute makes the wave count 32, 64 or 128 for 0, 1 and 2.
    ZUtils::Result attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kOceanRendererClass, 8);
    }
    // Versions 0 and 1 hold only the shader; 2 an ocean height, read and dropped; below
    // 4 both ocean shaders are the stored shader; from 8 on the wave shape follows (the
    // base size, size decay and length scale), which older forms leave at its defaults.
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    // A loaded renderer is initialised at once.
    ZUtils::Result onLoaded() override { return ensureInitialised(); }

    // The height map (and the type map with type data) as "heightmap" and "typemap".
    ZUtils::Result initialise() override;
    // The wave maps' and the environment cube's samplers, then the bases' chunk maps.
    ZUtils::Result bindChunkMaps(AssetSource* runtime, ZDraw::Shader* drawShader, ZDraw::Renderer* device,
                                 ZRender::ShaderProfile* profile, ZRender::RenderContext* context, int64_t& minimum,
                                 int64_t& maximum) override;
    // The sea is drawn only where the ground lies below it (the shader drops the rest):
    // a chunk whose lowest ground lies above the sea draws none.
    bool drawsChunkSlot(int64_t minimum, int64_t maximum) override;
    // The sea lies on the sphere of the sea level raised by half the wave base size, as
    // its shader places it: the planet draws it through its nodes' coarser grids whose
    // triangles dip at most that half size, so that the sea keeps above the sea level
    // and hides the same ground as over the full patches. Far from the eye the shader
    // raises each vertex further, by a share of a pixel at its distance, and a node's
    // triangles may dip as much as its nearest point is raised: far nodes take their
    // coarsest grids, and the raise moves the sea's edges on the screen by less than that
    // share of a pixel.
    void drawSlot(ZDraw::Renderer* device, ZUtils::Unknown* view, uint32_t slot, ZDraw::Shader* drawShader,
                  int64_t minimum, int64_t maximum) override;
    // The ocean's states, then the bases' own.
    ZUtils::Result applyChunkStates(ChunkRuntime* runtime, ZDraw::Shader* drawShader, ZDraw::Renderer* device,
                                    ZRender::ShaderProfile* profile) override;

    uint32_t waveCount() const { return mWaveMaps.shape().count; }
    const OceanWaveMaps& waveMaps() const { return mWaveMaps; }
    const OceanEnvironmentMap& environmentMap() const { return mEnvironment; }
    // What the sea reads for the normal layers and the environment cube: the copies,
    // where the device copies, or the drawn textures' samplers (null before the first
    // frame).
    ZDraw::Sampler* seaNormalMaps() const
    {
        return mReadCopies.sampler(OceanReadCopies::kNormals, mWaveSamplers[1].get());
    }
    ZDraw::Sampler* seaEnvironmentMap() const
    {
        return mReadCopies.sampler(OceanReadCopies::kEnvironment, mEnvironmentSampler.get());
    }

protected:
    void declareAttributes() override;
    void updateNodeHere(ZScene::Node*) override {}

private:
    // A field, or fields tied with std::tie, taking the values given.
    template <class Fields, class Values>
    ZUtils::Result store(Fields&& fields, const Values& values)
    {
        return storeChanged(std::forward<Fields>(fields), values,
                            [this] { markModified(static_cast<OceanRenderer*>(this)); });
    }
    // The samplers of the wave maps' device arrays, once the arrays exist.
    ZUtils::Result makeWaveSamplers(ZDraw::Renderer* device);
    // A wave shape value: a change makes the wave table again.
    ZUtils::Result storeShape(float& field, float value);
    // The wave shape's stored values; reading them makes the wave table again.
    ZUtils::Result persistWaveShape(ZIO::Codec* codec);

    bool mHasTypeData = true;
    float mFalloffStart = 10000.0f;
    float mFalloffEnd = 5000000.0f;
    float mOpacity = 0.05f;
    float mRefractionIndex = 0.75f;
    float mSpecularModulation = 5.0f;
    float mSpecularShininess = 50.0f;
    ZMath::Vec3<float> mBlue{0.0f, 0.05f, 0.5f};
    ZMath::Vec3<float> mGreen{0.0f, 0.6f, 0.7f};
    float mWaveReductionFactor = 0.1f;
    float mWaveDepthStart = 10.0f;
    float mWaveMinimumSize = 0.01f;
    ZUtils::Ptr<ZRender::Shader> mOceanShaders[2];
    bool mEnabled = false;
    bool mShadows = false;
    uint32_t mWaveDetailMode = 1;
    int32_t mLastWaveFrame = -1;
    OceanWaveMaps mWaveMaps;
    ZUtils::Ptr<ZDraw::Sampler> mWaveSamplers[2];
    OceanEnvironmentMap mEnvironment;
    ZUtils::Ptr<ZDraw::Sampler> mEnvironmentSampler;
    OceanReadCopies mReadCopies;
    // The device the ocean's states were last declared on (not held).
    ZDraw::Renderer* mDeclaredOn = nullptr;
};

} // namespace HV
