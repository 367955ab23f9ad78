// The demo planet opened on a draw device from its scene database, which the database
// console built from the edit script and the scene kept with the demo: the planet
// "DemoPlanet" with everything it holds (its colour clips fetched by the planet's clip
// store from the chunk server the application's settings name and unpacked into the
// chunks' colour maps, its fractal heights made by the threaded task scheduler, which
// the caller ticks, with normal maps drawn from them, all drawn by the planet renderer;
// a sea halfway up the height range drawn by the ocean renderer where the ground lies
// below it, reflecting the sky of its environment map; its atmosphere, laid over the
// drawn scene), its sun linked to "DemoSunPlace" far behind the planet, and the descent
// navigator's camera. The application's main profile ("halvoran-profile-glsl", for
// which the ocean draws), the ocean's environment-map profile and the data creators'
// profile ("datacreators-profile-glsl") come from the same database.
//
//     DemoPlanet::PlanetView view(device, 1280, 720);
//     if (view.open(sceneDatabase))
//         for (int i = 0; i < frames; ++i) { view.frame(float(i) / frames); device->present(); }
#pragma once

#include <stdint.h>

#include <string>

#include "demoplanet/DescentNavigator.h"
#include "planet/Atmosphere.h"
#include "planet/ChunkRuntime.h"
#include "planet/OceanRenderer.h"
#include "planet/Planet.h"
#include "planet/PlanetManager.h"
#include "zdraw/Renderer.h"
#include "zrender/RenderContext.h"
#include "zrender/ShaderProfile.h"
#include "zscene/Transform.h"
#include "zstore/Database.h"
#include "zstore/Index.h"

namespace DemoPlanet {

class PlanetView {
public:
    PlanetView(ZDraw::Renderer* device, uint32_t width, uint32_t height);
    ~PlanetView();
    PlanetView(const PlanetView&) = delete;
    PlanetView& operator=(const PlanetView&) = delete;

    // Opens the scene database and the planet in it; false when the database, the
    // profile, the planet, its atmosphere, its sun or the sun's place is missing.
    bool open(const std::string& sceneDatabase);
    // One frame with the camera at the descent's progress (0 orbit, 1 surface), counted
    // in the render context's user value as the Screen counts its frames where the
    // camera has moved since the last (the sea's waves move with the descent: frames
    // drawn again at one place, while the planet loads or settles, keep them still):
    // the planet's update, the planet drawn into the scene texture, then the atmosphere
    // over the scene onto the device's window. The caller presents it. A frame nobody
    // sees (drawn only so that the planet asks for and makes what its view needs) leaves
    // the sea and the atmosphere's pass out, over a third of a frame's time on a
    // software rasteriser: the window keeps what it showed.
    ZUtils::Result frame(float progress, bool shown = true);
    bool isReady();
    // Whether a chunk the last frame's update wanted drawn is still on its way.
    bool hasChunksLoading();
    // Whether the frames draw the sea and lay the atmosphere over the scene (they do
    // from the start); without them the planet is drawn straight onto the window.
    void drawAtmosphereAndSea(bool drawn);

    // What the last frame drew: its visible nodes, the live chunks they belong to, the
    // deepest level among those, and the widest height range of the height maps of the
    // chunks of that level (thousandths of a metre; 0 while none has a height map).
    struct Detail {
        uint32_t nodes = 0;
        uint32_t chunks = 0;
        uint32_t deepestLevel = 0;
        int64_t relief = 0;
    };
    Detail detail();
    DescentNavigator* navigator() { return mNavigator.get(); }
    // Turns the descent over another place (DescentNavigator::descendOver) and the sun's
    // place with it, so that the place lies in the same light as the planet's -z point
    // does without the turn.
    bool descendOver(const ZMath::Quat4f& turn);

private:
    bool makeSceneTarget();
    // Links the planet's sun to its place in the scene database.
    bool placeSun(ZStore::Index* names);
    // The height range of the chunk's height map once made, else 0.
    static int64_t heightRangeOf(HV::ChunkRuntime* runtime);

    ZDraw::Renderer* mDevice;
    uint32_t mWidth;
    uint32_t mHeight;
    ZUtils::Ptr<ZStore::Database> mDatabase;
    ZUtils::Ptr<ZRender::ShaderProfile> mProfile;
    ZUtils::Ptr<HV::Planet> mPlanet;
    ZUtils::Ptr<HV::Atmosphere> mAtmosphere;
    ZUtils::Ptr<HV::OceanRenderer> mOcean;
    bool mAtmosphereAndSea = true;
    // The progress of the last frame drawn; below 0 before the first.
    float mProgress = -1.0f;
    ZUtils::Ptr<ZScene::Transform> mSunPlace;
    // Where the sun's place stands in the scene database, before any turn.
    ZMath::Vec3<float> mSunPosition;
    ZUtils::Ptr<HV::PlanetManager> mManager;
    ZUtils::Ptr<DescentNavigator> mNavigator;
    ZUtils::Ptr<ZRender::RenderContext> mContext;
    ZUtils::Ptr<ZDraw::RenderTexture> mSceneColour;
    ZUtils::Ptr<ZDraw::RenderTarget> mSceneTarget;
    ZUtils::Ptr<ZDraw::Sampler> mSceneSampler;
};

} // namespace DemoPlanet
