// The run mode: options, draw device, scene-context search and the main loop.
#include "RunModeImpl.h"

#include "DrawDeviceChoice.h"
#include "zdrawstates/States.h"
#include "zscene/SceneContext.h"
#include "zscene/Screen.h"
#include "zshell/Option.h"
#include "zshell/Options.h"
#include "zshell/OptionsOf.h"
#include "zstore/DatabaseManager.h"
#include "zutils/LogSite.h"
#include "zutils/String.h"
#include "zutils/WorkQueue.h"

namespace ZScene {

// All option objects are checked before the first is declared, so a failure leaves no option half
// registered.
ZUtils::Result RunModeImpl::attach(ZShell::Application* application)
{
    ZUtils::Ptr<ZShell::Options> options = ZShell::optionsOf(application);
    if (!options || !mBackground || !mStartNode || !mExtent || !mFullscreen || !mReferenceRasterizer || !mNoVSync ||
        !mFrames)
        return ZUtils::kFailure;
    mBackground->setDefault(ZMath::Vec4f(0.0f, 0.0f, 0.0f, 1.0f));
    ZShell::declareOption(options.get(), mBackground.get(), "b-background", "=r,g,b,a:The screen background color");
    ZShell::declareOption(options.get(), mStartNode.get(), "s-startnode", "=name:The name of the node to start on");
    mExtent->setDefault(ZMath::Vec2<uint32_t>(800, 600));
    ZShell::declareOption(options.get(), mExtent.get(), "-extent", "=x,y:The screen resolution");
    ZShell::declareOption(options.get(), mFullscreen.get(), "-fullscreen", "Whether to start fullscreen");
    ZShell::declareOption(options.get(), mReferenceRasterizer.get(), "-refrast", "Whether to select DX RefRast");
    ZShell::declareOption(options.get(), mNoVSync.get(), "-novsync", "Whether to disable vsync");
    mFrames->setDefault(0);
    ZShell::declareOption(options.get(), mFrames.get(), "-frames",
                          "=count:Quit after drawing this many frames (0: run until the window is closed)");
    return ZUtils::kSuccess;
}

// Looks for something to run without starting it: with false, the search neither adds the start
// node nor changes the Screen.
ZUtils::Result RunModeImpl::handleInput(ZShell::Application*)
{
    ZUtils::Result result = findSceneContext(false);
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

// Makes the device, hands it to the Screen, finds the scene and runs the loop until something
// quits it. Once the Screen has begun, a missing scene only skips the loop, so both outcomes pass
// through the same teardown and the search's result is returned.
ZUtils::Result RunModeImpl::run(ZShell::Application* application)
{
    ZUtils::CBackgroundWorkQueue queue;
    if (queue)
        queue->raisePriority();
    CScreen screen;
    ZUtils::Ptr<ZShell::Options> options = ZShell::optionsOf(application);
    if (!screen || !options)
        return ZUtils::kFailure;

    const ZMath::Vec2<uint32_t> extent = mExtent->getValue();
    DrawDeviceRequest request;
    request.title = options->getProgramName() ? options->getProgramName() : "";
    request.width = extent.x;
    request.height = extent.y;
    request.fullscreen = mFullscreen->getValue();
    request.referenceRasterizer = mReferenceRasterizer->getValue();
    ZUtils::Ptr<ZDraw::Renderer> device = createDrawDevice(request);
    // Nothing has been given to the Screen yet, so there is no begin to undo here.
    if (!device) {
        Z_LOG_ERROR("scene", "Couldn't create renderer");
        return ZUtils::kFailure;
    }
    if (mNoVSync->getValue())
        device->disableState(ZDraw::StateWaitVSync, 0);
    // The Screen keeps its own clear colour unless one was set. This comes before the scene
    // search, which may choose another colour in compatibility mode.
    if (mBackground->isSet())
        screen->setClearColor(mBackground->getValue());
    screen->begin(device.get());

    ZUtils::Result result = findSceneContext(true);
    if (ZUtils::failed(result)) {
        options->setError("No runnable data supplied");
    } else {
        // The count must be in place before the listener is added, because tick counts it down. A
        // count of 0 adds no listener, and the loop runs until something else quits it.
        mFramesLeft = mFrames->getValue();
        ZMessage::CTickBroadcaster ticks;
        const bool counting = mFramesLeft > 0 && ticks;
        if (counting)
            ticks->addListener(this, 0, 0.0f, 0, 0);
        screen->run(device.get());
        // The same condition guards adding and removing, so the broadcaster does not keep this
        // object as a listener after the loop.
        if (counting)
            ticks->removeListener(this);
    }
    // The loop has ended, or never started: the Screen lets go of the device.
    screen->end();
    // Background work is stopped before the device it might still be using is shut down.
    if (queue)
        queue->shutdown();
    device->shutdown();
    return result;
}

ZUtils::Result RunModeImpl::quit()
{
    // CScreen has to reach the Screen that run is driving, which is why no pointer to it is kept.
    CScreen screen;
    return screen ? screen->quit() : ZUtils::kFailure;
}

// Ticked once at the start of each frame step: the frame that quits is still drawn.
ZUtils::Result RunModeImpl::tick(ZMessage::TickBroadcaster*, uint32_t, float)
{
    // With a count of 3, the ticks leave 2, 1 and 0, and the third one quits. The first test keeps
    // later ticks from wrapping the count below zero or quitting again.
    if (mFramesLeft > 0 && --mFramesLeft == 0)
        quit();
    return ZUtils::kSuccess;
}

// Tries three sources in turn: the named start node, the Screen's own context, then a context
// stored in the databases. Only with start set does it change anything.
ZUtils::Result RunModeImpl::findSceneContext(bool start)
{
    CScreen screen;
    ZStore::CDatabaseManager databases;
    if (!screen || !databases)
        return ZUtils::kFailure;
    ZUtils::Ptr<SceneContext> context;
    screen->getSceneContext(context.put());
    // A start node settles the matter: an unknown name fails at once and does not fall back to a
    // stored context.
    if (start && context && mStartNode && mStartNode->isSet()) {
        ZUtils::Ptr<Node> node = ZStore::findNamedObject<Node>(mStartNode->getValue());
        if (!node)
            return ZUtils::kFailure;
        return context->addUpdateNode(node.get());
    }
    // A context that is present but not valid does not count, and the search goes on in the
    // databases.
    if (context && context->isValid())
        return ZUtils::kSuccess;

    ZUtils::Ptr<SceneContext> stored;
    if (ZUtils::failed(databases->getObjectOfClass(CSceneContext::kCLSID, SceneContext::kIID, stored.putVoid())) ||
        !stored)
        return ZUtils::kFailure;
    if (!stored->isValid())
        return ZUtils::kFailure;
    if (start) {
        screen->setSceneContext(stored.get());
        Z_LOG_WARNING("scene", "Starting in compatibility mode");
        ZMath::Vec4f background = mBackground->getValue();
        // The blue part is raised to mark compatibility mode: the default 0,0,0,1 becomes the text
        // "0,0,0.2,1".
        background.z += 0.2f;
        ZUtils::String text;
        text.printf("%g,%g,%g,%g", double(background.x), double(background.y), double(background.z),
                    double(background.w));
        // The colour goes back through the option as text, so that the option and the Screen agree
        // on it.
        mBackground->setValue(nullptr, text.utf8());
        screen->setClearColor(mBackground->getValue());
    }
    return ZUtils::kSuccess;
}

} // namespace ZScene
