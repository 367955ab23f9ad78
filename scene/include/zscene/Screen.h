// The Screen: the process-wide object that owns the application main loop.
//
//     ZScene::CScreen screen;
//     screen->setSceneContext(context);
//     screen->run(device);          // begin, frame steps while running, end
//
// Each frame step ticks the tick listeners, updates the scene context's update nodes,
// draws its render node through a render context, presents, and paces the loop. quit()
// ends the loop at the start of the next step and posts the quit message (type 1 about
// Screen::kIID, the Screen as sender).
#pragma once

#include <stdint.h>

#include "zmath/Vec4f.h"
#include "zscene/Node.h"
#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZDraw {
class Renderer;
}
namespace ZRender {
class RenderContext;
}

namespace ZScene {

class SceneContext;
class FrameInterceptorSet;

// Takes over whole frames: asked in order of descending priority at each frame step.
class FrameInterceptor : public ZUtils::Unknown {
public:
    Z_INTERFACE_WITHOUT_ID(FrameInterceptor, ZUtils::Unknown);

    // Priorities compare as unsigned numbers; larger is asked first.
    virtual uint32_t getPriority() = 0;
    // Whether the interceptor takes the frame now.
    virtual bool wantsFrame(FrameInterceptorSet* set) = 0;
};

// Draws a frame that an interceptor took.
class InterceptDrawer : public ZUtils::Unknown {
public:
    Z_INTERFACE_WITHOUT_ID(InterceptDrawer, ZUtils::Unknown);

    virtual ZUtils::Result draw(FrameInterceptorSet* set, ZRender::RenderContext* context, ZDraw::Renderer* device) = 0;
};

class Screen : public ZUtils::Unknown {
public:
    Z_INTERFACE(Screen, ZUtils::Unknown, "{C4E63876-E1C8-4505-AC4B-B3A6F713B86D}");

    // Frames per second; 0 does not pace.
    virtual ZUtils::Result setTargetFrameRate(float rate) = 0;
    virtual float getTargetFrameRate() = 0;
    // The least sleep per frame while the work queue holds entries, in seconds.
    virtual ZUtils::Result setLoaderSlice(float seconds) = 0;
    virtual float getLoaderSlice() = 0;
    virtual ZUtils::Result setMinTimeStep(float seconds) = 0;
    virtual float getMinTimeStep() = 0;
    virtual ZUtils::Result setMaxTimeStep(float seconds) = 0;
    virtual float getMaxTimeStep() = 0;
    virtual ZUtils::Result setTimeScale(float scale) = 0;
    virtual float getTimeScale() = 0;
    // begin, frame steps while running, end; end's result.
    virtual ZUtils::Result run(ZDraw::Renderer* device) = 0;
    virtual ZUtils::Result begin(ZDraw::Renderer* device) = 0;
    virtual ZUtils::Result end() = 0;
    virtual ZUtils::Result frame() = 0;
    // Updates the node (null: every loaded update node) now, with a forced context.
    virtual ZUtils::Result updateNodesNow(Node* node) = 0;
    virtual ZUtils::Result quit() = 0;
    virtual ZUtils::Result getRenderer(ZDraw::Renderer** out) = 0;
    // 0, or kFalse (refused) while locked and no quit was asked.
    virtual ZUtils::Result setSceneContext(SceneContext* context) = 0;
    virtual ZUtils::Result getSceneContext(SceneContext** out) = 0;
    virtual ZUtils::Result setSceneContextLocked(bool locked) = 0;
    // 1 colour, 2 depth, 4 stencil: cleared after every present.
    virtual ZUtils::Result setClearFlags(int32_t flags) = 0;
    virtual int32_t getClearFlags() = 0;
    virtual ZUtils::Result setClearColor(const ZMath::Vec4f& color) = 0;
    // kFailure while no colour was set.
    virtual ZUtils::Result getClearColor(ZMath::Vec4f& color) = 0;
    virtual ZUtils::Result getPairTracker(ZUtils::Unknown** out) = 0;
    virtual ZUtils::Result setInputManager(ZUtils::Unknown* manager) = 0;
    virtual ZUtils::Result getInputManager(ZUtils::Unknown** out) = 0;
    virtual ZUtils::Result getAudioManager(ZUtils::Unknown** out) = 0;
    // kFailure when the interceptor is listed already.
    virtual ZUtils::Result addFrameInterceptor(FrameInterceptor* interceptor) = 0;
    virtual ZUtils::Result setInterceptDrawer(InterceptDrawer* drawer) = 0;
};

class CScreen : public ZUtils::Ptr<Screen> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{96181653-E824-47AA-A2D4-ED187FA5C195}");
    CScreen() : Ptr(kCLSID) {}
};

// The input manager the Screen makes when none was set.
inline constexpr ZUtils::UUID kInputManagerClass = ZUtils::UUID::literal("{B31E7CAF-ED1C-4511-946A-D4710CE76F0C}");
inline constexpr ZUtils::UUID kInputManagerInterface = ZUtils::UUID::literal("{B5F438F2-B4F1-4741-8530-1829C57AAFC9}");

} // namespace ZScene
