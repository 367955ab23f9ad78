// The host's screen manager (kScreenManagerClass, one for the host's lifetime) and its
// one screen, the main window's: every scene viewport made is on it, in the order
// made, and the one last pressed in is its active viewport. At each periodic refresh
// of the host (when the shown viewports draw) the screen tells its listeners that it
// has been drawn. The dock area is the host's.
#pragma once

#include <stdint.h>

#include <vector>

#include <QPointer>

#include "zmessage/Receiver.h"
#include "zsdescriptions/HostScreens.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStudioHost {

class SceneViewport;

// The viewports of the moment a list was asked for.
class ViewportListImpl final : public ZUtils::Implement<ZStudio::ViewportList> {
public:
    ViewportListImpl(std::vector<QPointer<SceneViewport>> viewports, int32_t active);

    uint32_t getCount() override { return static_cast<uint32_t>(mViewports.size()); }
    ZUtils::Result getViewport(uint32_t index, ZStudio::Viewport** out) override;
    int32_t getActiveIndex() override { return mActive; }
    ZUtils::Result getContentAt(const ZMath::Vec2<int32_t>& position, ZUtils::Unknown** out) override;

private:
    std::vector<QPointer<SceneViewport>> mViewports;
    int32_t mActive;
};

class ScreenImpl final : public ZUtils::Implement<ZStudio::Screen, ZMessage::Receiver> {
public:
    ZUtils::Result getViewports(ZStudio::ViewportList** out) override;
    ZUtils::Result setListener(ZStudio::ScreenListener* listener, bool listen) override;
    // The periodic refresh: the listeners are told.
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown* sender, ZMessage::Message* message) override;

    // The viewports still there, in the order made.
    std::vector<SceneViewport*> viewports() const;
    void add(SceneViewport* viewport);
    void remove(SceneViewport* viewport);
    void setActive(SceneViewport* viewport);

private:
    std::vector<QPointer<SceneViewport>> mViewports;
    QPointer<SceneViewport> mActive;
    std::vector<ZUtils::Ptr<ZStudio::ScreenListener>> mListeners;
};

class ScreenManagerImpl final : public ZUtils::Implement<ZStudio::ScreenManager> {
public:
    ScreenManagerImpl();
    ~ScreenManagerImpl() override;

    ZUtils::Result getCurrentScreen(ZStudio::Screen** out) override;
    ZUtils::Result getDockArea(ZStudio::DockArea** out) override;
    ZUtils::Result findDockItem(const char* name, ZStudio::DockItem** out) override;

    ScreenImpl* screen() const { return mScreen.get(); }

private:
    ZUtils::Ptr<ScreenImpl> mScreen;
};

// The host's screen manager; null once the host's classes are gone.
ScreenManagerImpl* hostScreens();

} // namespace ZStudioHost
