/*
 * Registers the start-up service as a singleton whose one piece of state, the developer flag,
 * gates the window caption. The flag starts off, so setDeveloperMode must come before any caption
 * that is to show. A caption travels from the Screen to its renderer and on to the window.
 */
#include "StartupServiceImpl.h"

#include "zdraw/Renderer.h"
#include "zscene/Screen.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/LogSite.h"
#include "zwindow/Window.h"

namespace HV {

namespace {

const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<StartupServiceImpl>> sStartupService(
    kStartupServiceClass, "HV::CStartupService", "The main program's start-up service");

} // namespace

ZUtils::Result StartupServiceImpl::setDeveloperCaption(const char* text)
{
    if (!mDeveloperMode)
        return ZUtils::kSuccess;
    ZScene::CScreen screen;
    ZUtils::Ptr<ZDraw::Renderer> device;
    // Without a Screen or device the caption is dropped, not kept for later, and the call still
    // succeeds.
    if (!screen || ZUtils::failed(screen->getRenderer(device.put())) || !device)
        return ZUtils::kSuccess;
    const std::string title = text && *text ? std::string(kTitle) + " - " + text : std::string(kTitle);
    // The lambda captures nothing: the title reaches it through the void argument and is only read
    // there.
    return device->visitWindow(
        [](void* window, void* argument) {
            if (window)
                static_cast<ZWindow::Window*>(window)->setTitle(*static_cast<const std::string*>(argument));
            return ZUtils::kSuccess;
        },
        const_cast<std::string*>(&title));
}

ZUtils::Result StartupServiceImpl::setDeveloperMode(bool on)
{
    mDeveloperMode = on;
    return ZUtils::kSuccess;
}

ZUtils::Result StartupServiceImpl::enablePixProfile()
{
    Z_LOG_INFO("misc", "PIX profile mode: no Direct3D profiler to drive on this platform");
    return ZUtils::kSuccess;
}

} // namespace HV
