// The sky the sea reflects: a cube map of 256 texels per edge (four 16-bit floats a
// texel, one level) that shows the planet's sun and atmosphere as seen from a point 50
// above the planet's radius straight under the camera. An environment-map node draws
// one face of it per update with the profile "ocean-envmap-profile"; the node draws
// its container, the ocean renderer, which then runs this map's pass: the sun into a
// private target, then the atmosphere over the face with that image as its scene.
//
//     environment.setUp(ocean);                                    // the ocean's initialisation
//     environment.update(planet, device, context);                 // once a frame: one face
//     if (environment.isProfile(profile))                          // the ocean drawn for the map
//         environment.pass(planet, context, device, profile, phase);
#pragma once

#include <stdint.h>

#include "planet/Planet.h"
#include "zdraw/Renderer.h"
#include "zrender/RenderContext.h"
#include "zrender/ShaderProfile.h"
#include "zrender/Texture.h"
#include "zscene/Node.h"
#include "zscene/Transform.h"
#include "zscenerenderables/EnvMapRenderer.h"
#include "zstore/Database.h"
#include "zutils/Ptr.h"

namespace HV {

class OceanEnvironmentMap {
public:
    static constexpr uint16_t kEdge = 256;
    // The viewpoint's height above the planet's radius.
    static constexpr float kViewpointHeight = 50.0f;

    // Makes the private in-memory database that holds the cube.
    OceanEnvironmentMap();
    ~OceanEnvironmentMap();
    OceanEnvironmentMap(const OceanEnvironmentMap&) = delete;
    OceanEnvironmentMap& operator=(const OceanEnvironmentMap&) = delete;

    // Makes the cube, the viewpoint's transform and the environment-map node that draws
    // `owner` into the cube, once. Results are not checked: a missing part leaves the
    // map undrawn.
    void setUp(ZScene::Container* owner);
    // Places the viewpoint under the planet's camera and draws the next face of the cube;
    // kFailure when the planet's node has no parent transform.
    ZUtils::Result update(Planet* planet, ZDraw::Renderer* device, ZRender::RenderContext* context);
    // Whether the profile is the one the faces are drawn with.
    bool isProfile(ZRender::ShaderProfile* profile) const { return profile && profile == mProfile.get(); }
    // The pass over one face: the sun drawn into the private target, then the planet's
    // atmosphere, when enabled, over the face with the sun's image as its scene.
    void pass(Planet* planet, ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
              uint32_t phase);

    ZRender::RenderCubeTexture* cube() const { return mCube.get(); }
    ZScene::Transform* viewpoint() const { return mViewpoint.get(); }

private:
    // The colour and depth targets the sun is drawn into; false when one could not be
    // made (all three are dropped then, to be made again at the next pass).
    bool makePassTarget(ZDraw::Renderer* device);

    ZUtils::Ptr<ZStore::Database> mDatabase;
    ZUtils::Ptr<ZRender::RenderCubeTexture> mCube;
    ZUtils::Ptr<ZScene::Transform> mViewpoint;
    ZUtils::Ptr<ZScene::EnvMapRenderer> mNode;
    ZUtils::Ptr<ZRender::ShaderProfile> mProfile;
    ZUtils::Ptr<ZDraw::RenderTarget> mPassTarget;
    ZUtils::Ptr<ZDraw::Sampler> mPassColour;
    ZUtils::Ptr<ZDraw::Sampler> mPassDepth;
};

} // namespace HV
