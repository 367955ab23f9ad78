// The cloud layer ("HV::CCloudRenderer"): the cloud parameters, their shader states,
// the drawing of a shell over the whole planet from the cloud maps of its texture
// groups' root chunks, and one base cloud map per texture group, made by a
// CloudGenerator task on the cooperative scheduler. Stored form,
// version 1: "shader", "colour", "height", "depth", "noiseMinimum", "noiseFrequency",
// "noiseAmplitude", "noise" (the speed), "noiseOctaves", "permtexture", "gradtexture".
#pragma once

#include <stdint.h>

#include <vector>

#include "CloudShell.h"
#include "clouds/CloudRenderer.h"
#include "planet/FieldSetters.h"
#include "planet/Texture.h"
#include "task/Task.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zmath/Vec4f.h"
#include "zrender/Shader.h"
#include "zrender/Texture.h"
#include "zscenehelp/ResolveNow.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

class CloudRendererImpl final : public ZUtils::ImplementAggregatable<CloudRenderer, ZIO::Persistent> {
public:
    explicit CloudRendererImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

    // Renderable: queued once per phase of the shader while the planet is active; 1
    // (nothing queued) otherwise or when the shader gives no phases.
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override;
    // Renderable: the clouds alpha-blended over every texture group whose root chunk's two
    // cloud maps are ready (asked for at the first frame); the device's blend, write,
    // depth and cull states as they were after.
    ZUtils::Result render(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                          uint32_t phase, ZUtils::Unknown* extra) override;
    // Renderer: none. The layer draws from its texture groups' root chunks, whose maps
    // it asks for itself: no chunk waits for cloud maps of its own.
    ZUtils::Result collectAttributes(AssetSource* source, ZUtils::UnknownCollector* collector) override;
    ZUtils::Result setSource(ZRender::Shader* shader) override;
    ZUtils::Result getSource(ZRender::Shader** out) override;
    ZUtils::Result setPlanet(Planet* planet) override;

    ZUtils::Result setColour(float red, float green, float blue, float alpha) override;
    ZUtils::Result getColour(float& red, float& green, float& blue, float& alpha) override;
    ZUtils::Result setHeight(float height) override { return change(mHeight, height); }
    float getHeight() override { return mHeight; }
    ZUtils::Result setDepth(float depth) override { return change(mDepth, depth); }
    float getDepth() override { return mDepth; }
    ZUtils::Result setNoiseMinimum(float minimum) override { return change(mNoiseMinimum, minimum); }
    float getNoiseMinimum() override { return mNoiseMinimum; }
    ZUtils::Result setNoiseFrequency(float frequency) override { return change(mNoiseFrequency, frequency); }
    float getNoiseFrequency() override { return mNoiseFrequency; }
    ZUtils::Result setNoiseAmplitude(float amplitude) override { return change(mNoiseAmplitude, amplitude); }
    float getNoiseAmplitude() override { return mNoiseAmplitude; }
    ZUtils::Result setNoiseSpeed(float speed) override { return change(mNoiseSpeed, speed); }
    float getNoiseSpeed() override { return mNoiseSpeed; }
    ZUtils::Result setNoiseOctaves(uint32_t octaves) override { return change(mNoiseOctaves, octaves); }
    uint32_t getNoiseOctaves() override { return mNoiseOctaves; }

    ZUtils::Result applyCloudStates(ZDraw::Renderer* device, ZRender::RenderContext* context) override;
    ZUtils::Result setNoiseTextures(ZRender::Texture* permutation, ZRender::Texture* gradient) override;
    ZUtils::Result getNoiseTextures(ZRender::Texture** permutation, ZRender::Texture** gradient) override;
    ZUtils::Result getCloudMap(ChunkRuntime* chunk, Texture** map, TaskHandle** task) override;
    ZUtils::Result setCloudMap(uint32_t group, Texture* map) override;
    ZUtils::Result rebuildCloudMaps() override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kCloudRendererClass, 1);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    template <class T>
    ZUtils::Result change(T& member, T value)
    {
        return storeChanged(member, value, [this] { ZScene::markModified(static_cast<ZIO::Persistent*>(this)); });
    }
    // Brings the time member up to the date service's clock.
    void followDateClock();
    // A device compiles the layer's program for the states it draws with at its first
    // draw: on a software rasteriser a stall of tens of milliseconds, which would come
    // when the first maps are made, seconds after the planet shows. A frame with no
    // group's maps made yet draws the first group's shell once on each device instead,
    // with a stand-in cover of the made maps' kind (a 16-bit render texture) and no
    // opacity: every fragment is dropped, the picture unchanged.
    void prepareProgram(ZDraw::Renderer* device, ZDraw::Shader* drawShader);
    // Binds the texture's device texture to the named sampler entry.
    void bindNoiseTexture(ZRender::Texture* texture, const char* entry, ZDraw::Renderer* device,
                          ZRender::RenderContext* context);

    Planet* mPlanet = nullptr;
    ZUtils::Ptr<ZRender::Shader> mShader;
    ZMath::Vec4f mColour{1.0f, 1.0f, 1.0f, 1.0f};
    float mHeight = 200000.0f;
    float mDepth = 20000.0f;
    float mNoiseMinimum = 0.25f;
    float mNoiseFrequency = 14.5f;
    float mNoiseAmplitude = 1.0f;
    float mNoiseSpeed = 0.0f;
    uint32_t mNoiseOctaves = 6;
    ZUtils::Ptr<ZRender::Texture> mPermutationTexture;
    ZUtils::Ptr<ZRender::Texture> mGradientTexture;
    // One slot per texture group, sized together at the first map request.
    std::vector<ZUtils::Ptr<Texture>> mCloudMaps;
    std::vector<ZUtils::Ptr<TaskHandle>> mGenerators;
    // What "CloudCurrentTime" is fed: whole seconds of the simulated date since the
    // layer's first frame, so that the clouds move as the date service's clock runs (at
    // its speed) and stay precise as floats for years of simulated time.
    uint32_t mTime = 0;
    double mFirstJulianDate = -1.0;
    CloudShell mShell;
    // The device the program was prepared on.
    ZDraw::Renderer* mPreparedOn = nullptr;
};

} // namespace HV
