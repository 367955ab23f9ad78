// The demo planet as a whole: its chunk server started on the generated clips, the
// application's chunk-server setting pointed at it, an OpenGL device (a window, or
// SDL's offscreen driver without a display) and the planet opened on it. The clips'
// cache is the clip loader's own, below the installation root in force. The setting
// ("ChunkServers") is written into the configuration in force and read once per
// process by the server manager: run the demo with a configuration folder of its own
// (zdemoplanet sets XDG_CONFIG_HOME), and once per process.
//
//     DemoPlanet::Demo demo({clipFolder, accessLog, sceneDatabase, 1280, 720});
//     std::string problem;
//     if (!demo.open(&problem)) ... report problem ...
//     while (!demo.view().isReady()) demo.frame(0.0f);
//     for (int i = 0; i <= frames; ++i) demo.frame(float(i) / frames);
#pragma once

#include <stdint.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "demoplanet/DemoChunkServer.h"
#include "demoplanet/FrameCapture.h"
#include "demoplanet/PlanetView.h"
#include "zdraw/Renderer.h"
#include "zmessage/MessageManager.h"
#include "zmessage/TickBroadcaster.h"
#include "zscene/Screen.h"

namespace DemoPlanet {

class CloseWatch;

struct DemoSettings {
    std::string clipFolder;
    std::string accessLog;
    std::string sceneDatabase;
    uint32_t width = 1280;
    uint32_t height = 720;
};

class Demo {
public:
    explicit Demo(DemoSettings settings);
    ~Demo();
    Demo(const Demo&) = delete;
    Demo& operator=(const Demo&) = delete;

    // False, with what failed, when the server, the device or the planet cannot be had.
    bool open(std::string* problem);
    // Ticks the threaded task scheduler (which hands on finished work, such as the
    // planet's fractal heights), draws one frame with the camera at the descent's
    // progress, calls `drawn` (when given) while the frame is still in the back buffer,
    // presents it and lets the cooperative tasks (clip loading, the server) run.
    ZUtils::Result frame(float progress, const std::function<void()>& drawn = {});
    // The frame at the progress drawn again until it stays the same for `quietFrames`
    // frames a fiftieth of a second apart (the planet has loaded what the view wants;
    // the sea's waves stand still meanwhile), at most 1500 frames: the same picture at
    // every run of the same extent. Its pixels, top row first (empty once the window is
    // closed). A loaded machine may take longer than the default's 0.4 s for a clip.
    std::vector<Rgba> settledFrame(float progress, uint32_t quietFrames = 20);
    // The same, with only frames drawn while no work is pending and no chunk the
    // planet draws is on its way counted as the same: however long a loaded machine
    // takes for a clip, the frame is taken once nothing is left to load or make and the
    // picture has stood still for a few frames.
    std::vector<Rgba> loadedFrame(float progress, uint32_t quietFrames);
    // Whether a scheduler holds a task or the background work queue an item: a clip
    // download, its unpacking, a chunk's maps or heights under way or queued.
    static bool hasWorkPending();
    // Runs frames at orbit until the planet is ready, at most `limit` or until the
    // window is closed; whether it is ready.
    bool waitUntilReady(uint32_t limit);
    // Whether the user has asked to close the device's window: nothing more is drawn.
    bool isClosed() const { return mClosed; }
    PlanetView& view() { return *mView; }
    ZDraw::Renderer* device() { return mDevice.get(); }

private:
    // One frame as frame() draws it; one not shown leaves the sea and the atmosphere's
    // pass out (PlanetView::frame).
    ZUtils::Result drawFrame(float progress, const std::function<void()>& drawn, bool shown);
    std::vector<Rgba> settle(float progress, uint32_t quietFrames, bool untilIdle);
    // Whether work is pending or a chunk the planet draws is on its way.
    bool isLoading();

    DemoSettings mSettings;
    ChunkServer mServer;
    ZScene::CScreen mScreen;
    ZUtils::Ptr<ZDraw::Renderer> mDevice;
    std::unique_ptr<PlanetView> mView;
    ZMessage::CMessageManager mMessages;
    ZUtils::Ptr<ZMessage::TickListener> mThreadedTasks;
    ZUtils::Ptr<CloseWatch> mCloseWatch;
    bool mClosed = false;
};

} // namespace DemoPlanet
