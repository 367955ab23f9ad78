// The drawing behind every scene viewport: one OpenGL device on the window layer's
// offscreen GL context and the process-wide Screen begun on it, both made when a
// viewport first draws. A viewport's scene context is drawn by the Screen's frame step
// into an offscreen render target of the viewport's size and read back as a picture,
// so Qt never shares a GL context with the engine.
#pragma once

#include <stdint.h>

#include <string>

#include <QImage>

#include "zdraw/Renderer.h"
#include "zdraw/Resources.h"
#include "zscene/Screen.h"
#include "zsdescriptions/HostDrawing.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZRender {
class ShaderProfile;
}
namespace ZScene {
class SceneContext;
}
namespace ZStore {
class Database;
}

namespace ZStudioHost {

class ViewportDrawing {
public:
    // The background of every viewport where the scene draws nothing.
    static constexpr float kBackground[4] = {0.15f, 0.16f, 0.2f, 1.0f};

    static ViewportDrawing& shared();

    // Draws the scene context's render node at width x height and reads the picture
    // back (top row first); false with the reason when nothing could be drawn.
    bool draw(ZScene::SceneContext* scene, uint32_t width, uint32_t height, QImage* picture, std::string* problem);
    // The name of the main program's shader profile.
    static constexpr char kProfileName[] = "halvoran-profile-glsl";
    // The main program's shader profile (see SceneViewport::programProfile).
    ZUtils::Ptr<ZRender::ShaderProfile> programProfile();
    // The Screen lets the scene go if it holds it (a viewport shows another or goes).
    void release(ZScene::SceneContext* scene);
    // Ends the Screen and lets the device and the profile's database go (the host's
    // end); a later draw begins again.
    void end();
    // Starts the device and begins the Screen on it unless they run; false with the
    // reason when they cannot (a device that failed is not tried again).
    bool begin(std::string* problem);

private:
    ViewportDrawing() = default;
    bool makeTarget(uint32_t width, uint32_t height);

    ZUtils::Ptr<ZDraw::Renderer> mDevice;
    ZUtils::Ptr<ZScene::Screen> mScreen;
    ZUtils::Ptr<ZDraw::RenderTexture> mColour;
    ZUtils::Ptr<ZDraw::RenderTarget> mTarget;
    ZUtils::Ptr<ZStore::Database> mProfileDatabase;
    ZUtils::Ptr<ZStore::Database> mCreatorsDatabase;
    // The profile of mProfileDatabase with the planet's switches set.
    ZUtils::Ptr<ZRender::ShaderProfile> mProgramProfile;
    // Why the device or the Screen could not begin (empty while none failed).
    std::string mFailure;
    uint32_t mWidth = 0;
    uint32_t mHeight = 0;
};

// The host's drawing service (ZStudio::kDrawingServiceClass): begins the shared
// drawing for the editors' previews.
class DrawingServiceImpl final : public ZUtils::Implement<ZStudio::DrawingService> {
public:
    ZUtils::Result beginDrawing() override;
};

} // namespace ZStudioHost
