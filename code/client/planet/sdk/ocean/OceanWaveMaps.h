// The ocean's wave maps, drawn on the draw device once a frame: four displacement
// layers and four normal layers of 256 x 256 texels in two texture arrays, each layer
// covering twice the area of the one before. A displacement layer adds up the wave
// textures (fewer for the larger layers in detail mode 0) with the generator
// "ocean-displacementmap-gen"; a normal layer is made from the displacement layer of
// its index by "ocean-normalmap-gen". The area grows with the logarithm of the
// camera's height, and the maps shift as the camera travels over the sphere, so that
// the waves stay fixed to the surface.
//
//     HV::OceanWaveMaps maps;                  // a member of the ocean renderer
//     maps.initialise();                       // once the shader databases are open
//     maps.update(cameraInPlanet, radius, device, context, profile);   // once a frame
//     ... bind maps.displacementMaps()'s device array, set maps.waveMapScale() ...
#pragma once

#include <stdint.h>

#include "DirectionBase.h"
#include "OceanWaves.h"
#include "planet/SpriteRenderer.h"
#include "planet/Texture.h"
#include "zdraw/Renderer.h"
#include "zimagetools/ImageTools.h"
#include "zmath/Matrix.h"
#include "zmath/Vector.h"
#include "zrender/RenderContext.h"
#include "zrender/Shader.h"
#include "zutils/Ptr.h"

namespace HV {

class OceanWaveMaps {
public:
    static constexpr uint32_t kLayers = 4;
    static constexpr uint32_t kExtent = 256;
    // The pixel formats of the displacement and of the normal layers. The normals are
    // half floats, not 8-bit: at the large layer scales the waves tilt them by no more
    // than a few 8-bit steps from one texel to the next, and a device that filters 8-bit
    // texels to 8-bit results (as llvmpipe does) would draw the sea's glint in flat
    // squares of one texel, where half floats filter smoothly.
    static constexpr ZUtils::UUID kFormats[2] = {ZImageTools::kFormatRGBA16F, ZImageTools::kFormatRGBA16F};

    OceanWaveMaps();

    // Sets the wave time to 0 and looks the two generators up by name in the open
    // databases (a missing one stays empty).
    void initialise();

    // The wave time moves on by 8 / 30; the scale, the camera's tangent frame and the
    // shift follow the camera (its position in the planet's own space, above the
    // radius); then the maps are drawn. The device's render target is current again
    // afterwards, also after a failure, which is returned.
    ZUtils::Result update(const ZMath::Vec3<float>& camera, float radius, ZDraw::Renderer* device,
                          ZRender::RenderContext* context, ZRender::ShaderProfile* profile);

    // 0, 1 and 2 select 32, 64 and 128 waves and how many wave textures each layer sums.
    void setDetailMode(uint32_t mode);
    // How many layers of each kind update draws, from the first on (1 to kLayers, all of
    // them unless set): a reader of the first layers only leaves the others undrawn,
    // as they were.
    void setDrawnLayers(uint32_t count);
    uint32_t drawnLayers() const { return mDrawnLayers; }
    uint32_t detailMode() const { return mDetailMode; }
    OceanWaveShape& shape() { return mShape; }
    const OceanWaveShape& shape() const { return mShape; }
    OceanWaves& waves() { return mWaves; }

    TextureArray* displacementMaps() const { return mMaps[0].get(); }
    TextureArray* normalMaps() const { return mMaps[1].get(); }
    float waveTime() const { return mTime; }
    float waveMapScale() const { return mScale; }
    // Rows (a.x, b.x, u.x, 0), (a.y, b.y, u.y, 0), (a.z, b.z, u.z, 0), 0: a direction
    // in the planet's space to the camera's tangent frame.
    const ZMath::Matrix4f& cameraFrame() const { return mCameraFrame; }

private:
    ZUtils::Result renderMaps(ZDraw::Renderer* device, ZRender::RenderContext* context,
                              ZRender::ShaderProfile* profile);
    void setLayerStates(uint32_t layer, ZDraw::Renderer* device);
    ZUtils::Result renderDisplacement(uint32_t layer, ZDraw::Renderer* device, ZRender::RenderContext* context,
                                      ZRender::ShaderProfile* profile);
    ZUtils::Result renderNormals(uint32_t layer, ZDraw::Renderer* device, ZRender::RenderContext* context,
                                 ZRender::ShaderProfile* profile);

    uint32_t mDetailMode = 1;
    uint32_t mDrawnLayers = kLayers;
    OceanWaveShape mShape;
    OceanWaves mWaves;
    ZUtils::Ptr<ZRender::Shader> mGenerators[2];
    ZUtils::Ptr<TextureArray> mMaps[2];
    ZUtils::Ptr<SpriteRenderer> mSprites;
    float mTime = 0.0f;
    float mScale = 0.0f;
    ZMath::Vec4f mOffset{0.0f, 0.0f, 0.0f, 1.0f};
    DirectionBase mTracker;
    ZMath::Matrix4f mCameraFrame;
};

} // namespace HV
