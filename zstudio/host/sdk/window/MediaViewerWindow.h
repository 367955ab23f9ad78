// A window of its own that shows one media object through a viewer plug-in's media
// handler: the handler's control makes the widget inside. The window holds the handler
// and the control's handler while it is open and is deleted when it is closed.
#pragma once

#include <QWidget>

#include "zio/Media.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostMedia.h"
#include "zutils/Ptr.h"

namespace ZStudioHost {

class MediaViewerWindow final : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kObjectName = "mediaViewer";

    // A new window showing the media with the plug-in's handler; null when the plug-in
    // makes no handler, the handler takes no media or makes no widget.
    static MediaViewerWindow* open(ZStudio::MediaViewerPlugin* plugin, ZIO::MediaObject* media);
    ~MediaViewerWindow() override;

private:
    MediaViewerWindow() = default;

    ZUtils::Ptr<ZIO::MediaHandler> mHandler;
    ZUtils::Ptr<ZStudio::ControlHandler> mView;
};

} // namespace ZStudioHost
