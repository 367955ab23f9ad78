// The cloud layer: one of a planet's global renderers, drawing a shell of clouds over
// the whole planet with its cloud shader, from the cloud maps of the texture groups'
// root chunks. It feeds the cloud parameters to
// the draw device as shader states and owns one generated base cloud map per texture
// group of the planet (512 x 512, one 16-bit channel), made on the draw device by a
// task of the cooperative scheduler; the planet's data creators derive the chunks' cloud
// maps from them.
//
//     ZUtils::Ptr<HV::CloudRenderer> clouds(HV::kCloudRendererClass);
//     clouds->setSource(cloudShader);
//     clouds->setNoiseTextures(permutation, gradient);
//     planet->addGlobalRenderer(clouds.get());
//     clouds->setHeight(150000.0f);              // marks the stored layer modified
#pragma once

#include <stdint.h>

#include "planet/PlanetParts.h"
#include "zutils/UUID.h"

namespace ZDraw {
class Renderer;
}
namespace ZRender {
class RenderContext;
class Texture;
} // namespace ZRender

namespace HV {

class ChunkRuntime;
class Texture;
class TaskHandle;

class CloudRenderer : public Renderer {
public:
    Z_INTERFACE(CloudRenderer, Renderer, "{33F5ABC8-474F-11E1-B251-90FBA6984601}");

    // Every setter stores a value that differs from the held one and marks the stored
    // layer modified; an equal value changes nothing. The colour's components run 0..1.
    virtual ZUtils::Result setColour(float red, float green, float blue, float alpha) = 0;
    virtual ZUtils::Result getColour(float& red, float& green, float& blue, float& alpha) = 0;
    virtual ZUtils::Result setHeight(float height) = 0;
    virtual float getHeight() = 0;
    // The layer's thickness: its top ("CloudMaxHeight") is height + depth.
    virtual ZUtils::Result setDepth(float depth) = 0;
    virtual float getDepth() = 0;
    virtual ZUtils::Result setNoiseMinimum(float minimum) = 0;
    virtual float getNoiseMinimum() = 0;
    virtual ZUtils::Result setNoiseFrequency(float frequency) = 0;
    virtual float getNoiseFrequency() = 0;
    virtual ZUtils::Result setNoiseAmplitude(float amplitude) = 0;
    virtual float getNoiseAmplitude() = 0;
    virtual ZUtils::Result setNoiseSpeed(float speed) = 0;
    virtual float getNoiseSpeed() = 0;
    virtual ZUtils::Result setNoiseOctaves(uint32_t octaves) = 0;
    virtual uint32_t getNoiseOctaves() = 0;

    // Sets the cloud parameters' states on the device and binds the noise textures to
    // "permsampler" and "gradsampler". 0.
    virtual ZUtils::Result applyCloudStates(ZDraw::Renderer* device, ZRender::RenderContext* context) = 0;
    // The noise textures are given once: kFailure raised (nothing changed) while either
    // is held.
    virtual ZUtils::Result setNoiseTextures(ZRender::Texture* permutation, ZRender::Texture* gradient) = 0;
    // Both with a reference; kFailure (nothing raised) unless both are held.
    virtual ZUtils::Result getNoiseTextures(ZRender::Texture** permutation, ZRender::Texture** gradient) = 0;
    // The base cloud map of the level-0 chunk's texture group: 0 with the map; or
    // kTaskNotFinished with the handle of the task making it (started by the first
    // request). kFailure raised for a group not below the planet's group count and when
    // the map's texture cannot be made.
    virtual ZUtils::Result getCloudMap(ChunkRuntime* chunk, Texture** map, TaskHandle** task) = 0;
    // Holds the group's map and drops its task. 0; kFailure raised for a group no map
    // request has made room for.
    virtual ZUtils::Result setCloudMap(uint32_t group, Texture* map) = 0;
    // Cancels the tasks making maps and drops every map; the next request makes it anew.
    virtual ZUtils::Result rebuildCloudMaps() = 0;
};

inline constexpr ZUtils::UUID kCloudRendererClass = ZUtils::UUID::literal("{33F5ABC9-474F-11E1-B251-90FBA6984601}");
inline constexpr ZUtils::UUID kCLOUDSymbolProviderClass =
    ZUtils::UUID::literal("{673C5AD4-474F-11E1-B251-90FBA6984601}");

// The CLOUD symbols: the names of the clouds' shader values at their fixed ids.
inline constexpr uint32_t kCloudColour = 0x5000001;
inline constexpr uint32_t kCloudHeight = 0x5000002;
inline constexpr uint32_t kCloudMaxHeight = 0x5000003;
inline constexpr uint32_t kCloudNoiseMinimum = 0x5000004;
inline constexpr uint32_t kCloudCurrentTime = 0x5000005;
inline constexpr uint32_t kCloudNoiseFrequency = 0x5000006;
inline constexpr uint32_t kCloudNoiseAmplitude = 0x5000007;
inline constexpr uint32_t kCloudNoiseSpeed = 0x5000008;
inline constexpr uint32_t kCloudPermSampler = 0x5000009;
inline constexpr uint32_t kCloudGradSampler = 0x500000a;
inline constexpr uint32_t kCloudNoiseOctaves = 0x500000b;
inline constexpr uint32_t kCloudsLightViewAdjProjMat = 0x500000c;
inline constexpr uint32_t kCloudsMap = 0x500000d;
inline constexpr uint32_t kCloudTransparency = 0x500000e;
inline constexpr uint32_t kSourceCloudMap = 0x500000f;
inline constexpr uint32_t kCloudSampleSettings = 0x5000010;
inline constexpr uint32_t kCloudNoiseLevel = 0x5000011;
inline constexpr uint32_t kCloudHeightMap = 0x5000012;
inline constexpr uint32_t kCloudNormalMapUncompressed = 0x5000013;
inline constexpr uint32_t kCloudNormalMap = 0x5000014;
inline constexpr uint32_t kCloudDetailScale = 0x5000015;
inline constexpr uint32_t kCloudShadowOffset = 0x5000016;

} // namespace HV
