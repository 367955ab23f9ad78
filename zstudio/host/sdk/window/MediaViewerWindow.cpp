/*
 * Builds the viewer from the inside out: the media handler is made and given its media, its
 * control then makes a widget inside a new window, and the window takes over both references just
 * before it is shown.
 */
#include "MediaViewerWindow.h"

#include <QVBoxLayout>

#include "HostDescriptions.h"

namespace ZStudioHost {

MediaViewerWindow* MediaViewerWindow::open(ZStudio::MediaViewerPlugin* plugin, ZIO::MediaObject* media)
{
    ZUtils::Ptr<ZIO::MediaHandler> handler;
    ZUtils::Ptr<ZStudio::Control> control;
    // The checks run left to right, so no step is tried unless the one before it succeeded.
    if (!plugin || !media || ZUtils::failed(plugin->createMediaHandler(handler.put())) || !handler ||
        ZUtils::failed(handler->setMediaObject(media)) || ZUtils::failed(control.query(handler.get())))
        return nullptr;
    auto* window = new MediaViewerWindow;
    window->setObjectName(kObjectName);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QString::fromUtf8(media->uri()));
    auto* layout = new QVBoxLayout(window);
    ZUtils::Ptr<ZStudio::ControlHandler> view;
    ZUtils::Ptr<WidgetParent> inside = widgetParent(window);
    auto* shown = ZUtils::succeeded(control->createHandler(inside.get(), view.put())) && view
                      ? static_cast<QWidget*>(view->getWidget())
                      : nullptr;
    // WA_DeleteOnClose acts only on a close, so a window that was never shown has to be deleted
    // here.
    if (!shown) {
        delete window;
        return nullptr;
    }
    layout->addWidget(shown);
    window->mHandler = handler;
    window->mView = view;
    window->show();
    return window;
}

MediaViewerWindow::~MediaViewerWindow()
{
    // The control's handler goes before the media handler whose control made it.
    mView = nullptr;
    mHandler = nullptr;
}

} // namespace ZStudioHost
