/*
 * Keeps the scene viewports and hands them out as snapshots. Widgets are held through QPointer, so
 * one destroyed elsewhere reads as null and is skipped or refused instead of followed. ScreenImpl
 * copies its live entries and the active one's index into a ViewportListImpl, which later
 * additions and removals leave unchanged. The manager has its screen follow the central messages
 * from construction to destruction, and the screen passes the periodic one on to its listeners.
 */
#include "ScreenManagerImpl.h"

#include <algorithm>

#include "MessageServiceImpl.h"
#include "zmessage/Message.h"
#include "zsdescriptions/DescriptionServices.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/StudioServices.h"
#include "zstudiohost/SceneViewport.h"

namespace ZStudioHost {

ViewportListImpl::ViewportListImpl(std::vector<QPointer<SceneViewport>> viewports, int32_t active)
    : mViewports(std::move(viewports)), mActive(active)
{}

ZUtils::Result ViewportListImpl::getViewport(uint32_t index, ZStudio::Viewport** out)
{
    *out = nullptr;
    // A widget can go after the list was made, so an index below getCount can still end in an
    // index error.
    if (index >= mViewports.size() || !mViewports[index])
        return ZStudio::raiseIndexError();
    *out = mViewports[index]->viewportObject();
    (*out)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result ViewportListImpl::getContentAt(const ZMath::Vec2<int32_t>& position, ZUtils::Unknown** out)
{
    *out = nullptr;
    const QPoint at(position.x, position.y);
    for (const QPointer<SceneViewport>& viewport : mViewports) {
        if (!viewport || !viewport->isVisible() || !viewport->rect().contains(viewport->mapFromGlobal(at)))
            continue;
        // The first visible viewport under the point decides: when it has no content the search
        // fails and does not try the next one.
        viewport->viewportObject()->getContent(out);
        return *out ? ZUtils::kSuccess : ZUtils::kFailure;
    }
    return ZUtils::kFailure;
}

std::vector<SceneViewport*> ScreenImpl::viewports() const
{
    std::vector<SceneViewport*> listed;
    for (const QPointer<SceneViewport>& viewport : mViewports) {
        if (viewport)
            listed.push_back(viewport.data());
    }
    return listed;
}

ZUtils::Result ScreenImpl::getViewports(ZStudio::ViewportList** out)
{
    std::vector<QPointer<SceneViewport>> listed;
    for (const QPointer<SceneViewport>& viewport : mViewports) {
        if (viewport)
            listed.push_back(viewport);
    }
    const auto active = std::find(listed.begin(), listed.end(), mActive);
    // Counted in the filtered copy, before it is moved from: with A, a null entry and an active B
    // held, the copy is A, B and the index 1, not 2. An active viewport that is unset or not on
    // the screen gives -1.
    const int32_t index = mActive && active != listed.end() ? static_cast<int32_t>(active - listed.begin()) : -1;
    *out = ZUtils::make<ViewportListImpl>(std::move(listed), index).detach();
    return *out ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result ScreenImpl::setListener(ZStudio::ScreenListener* listener, bool listen)
{
    auto found = std::find_if(mListeners.begin(), mListeners.end(),
                              [&](const ZUtils::Ptr<ZStudio::ScreenListener>& held) { return held.get() == listener; });
    // Adding a listener already held fails, and so does removing one that is not, so none is held
    // twice and erase gets a valid position.
    if (!listener || listen == (found != mListeners.end()))
        return ZUtils::kFailure;
    if (listen)
        mListeners.emplace_back(listener);
    else
        mListeners.erase(found);
    return ZUtils::kSuccess;
}

ZUtils::Result ScreenImpl::receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message)
{
    if (!message || message->getType() != ZStudio::kPeriodicMessage)
        return ZUtils::kSuccess;
    // A listener may stop listening while it is told.
    std::vector<ZUtils::Ptr<ZStudio::ScreenListener>> listeners = mListeners;
    // Walking the copy means a listener removed meanwhile is still told this time, and one added
    // waits for the next message.
    for (const ZUtils::Ptr<ZStudio::ScreenListener>& listener : listeners)
        listener->screenUpdated(true);
    return ZUtils::kSuccess;
}

void ScreenImpl::add(SceneViewport* viewport)
{
    mViewports.emplace_back(viewport);
}

void ScreenImpl::remove(SceneViewport* viewport)
{
    // Entries whose widget has gone are swept out too, as nothing else shrinks the vector.
    mViewports.erase(std::remove_if(mViewports.begin(), mViewports.end(),
                                    [&](const QPointer<SceneViewport>& held) { return !held || held == viewport; }),
                     mViewports.end());
    // No other viewport takes over: the active index is -1 until setActive is called again.
    if (mActive == viewport)
        mActive = nullptr;
}

void ScreenImpl::setActive(SceneViewport* viewport)
{
    mActive = viewport;
}

ScreenManagerImpl::ScreenManagerImpl() : mScreen(ZUtils::make<ScreenImpl>())
{
    followCentral(mScreen.get(), true);
}

ScreenManagerImpl::~ScreenManagerImpl()
{
    // The screen is still held here, since members are released only after this body.
    followCentral(mScreen.get(), false);
}

ZUtils::Result ScreenManagerImpl::getCurrentScreen(ZStudio::Screen** out)
{
    *out = ZUtils::Ptr<ZStudio::Screen>(mScreen.get()).detach();
    return *out ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result ScreenManagerImpl::getDockArea(ZStudio::DockArea** out)
{
    ZUtils::Ptr<ZStudio::DockArea> area(ZStudio::kDockAreaClass);
    *out = area.detach();
    return *out ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result ScreenManagerImpl::findDockItem(const char* name, ZStudio::DockItem** out)
{
    *out = nullptr;
    ZUtils::Ptr<ZStudio::DockArea> area(ZStudio::kDockAreaClass);
    ZUtils::Ptr<ZStudio::DockPane> pane;
    // A null pane counts as a failure even when findPane reports success.
    if (!area || ZUtils::failed(area->findPane(name, pane.put())) || !pane)
        return ZUtils::kFailure;
    *out = pane.detach();
    return ZUtils::kSuccess;
}

ScreenManagerImpl* hostScreens()
{
    ZUtils::Ptr<ZStudio::ScreenManager> screens(ZStudio::kScreenManagerClass);
    // The reference is dropped on return, so callers get a borrowed pointer that relies on the
    // manager living on elsewhere. The cast holds only while the class makes a ScreenManagerImpl.
    return static_cast<ScreenManagerImpl*>(screens.get());
}

} // namespace ZStudioHost
