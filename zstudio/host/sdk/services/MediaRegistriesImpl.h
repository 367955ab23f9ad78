// The host's media registries: the viewer plug-ins by MIME type with their file
// extensions (MediaHandlerRegistryImpl, kMediaHandlerRegistryClass), and the viewers
// that open media in a window of their own with those plug-ins, with the highlighters
// of script text (MediaViewerRegistryImpl, kMediaViewerRegistryClass). Both are
// singletons of the host; the viewer windows open go with the viewer registry.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include <QPointer>

#include "zsdescriptions/HostMedia.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStudioHost {

class MediaViewerWindow;

class MediaHandlerRegistryImpl final : public ZUtils::Implement<ZStudio::MediaHandlerRegistry> {
public:
    ZUtils::Result registerViewer(const char* mimeType, const char* extensions,
                                  const ZUtils::UUID& pluginClass) override;
    ZUtils::Result getViewerPlugin(const char* mimeType, ZStudio::MediaViewerPlugin** out) override;
    const char* getMimeType(const char* extension) override;
    ZUtils::Result findEntry(ZIO::MediaObject* media, ZStudio::Entry** out) override;

private:
    struct Viewer {
        std::string mimeType;
        std::vector<std::string> extensions; // in lower case
        ZUtils::UUID pluginClass{};
    };
    std::vector<Viewer> mViewers; // in registration order
};

class MediaViewerRegistryImpl final : public ZUtils::Implement<ZStudio::MediaViewerRegistry> {
public:
    ~MediaViewerRegistryImpl() override;
    ZUtils::Result getViewer(const char* mimeType, ZStudio::MediaViewer** out) override;
    ZUtils::Result openViewer(ZStudio::Entry* entry, int32_t action) override;
    // Scripts ("text/x-script.zscript") only.
    QSyntaxHighlighter* createHighlighter(const char* mimeType, QTextEdit* edit) override;

    // Keeps a window that a viewer opened, to close it with the registry.
    void keep(MediaViewerWindow* window);
    // Closes the viewer windows still open (before the host closes the database).
    void closeAll();

private:
    std::vector<QPointer<MediaViewerWindow>> mWindows;
};

} // namespace ZStudioHost
