// What the editors use of the editor host's media: the media-handler registry
// (kMediaHandlerRegistryClass) knows, for each MIME type, the viewer plug-in that shows
// media of that type and the file extensions of the type; the media-viewer registry
// (kMediaViewerRegistryClass) gives the viewer that opens media of a MIME type in a
// window of its own, and the syntax highlighter that colours text of a MIME type in a
// text edit. A plug-in registers its viewer plug-in by class id; the registry
// makes the plug-in when it is asked for one.
//
//     ZUtils::Ptr<ZStudio::MediaHandlerRegistry> media(ZStudio::kMediaHandlerRegistryClass);
//     media->registerViewer("image/png", "png", kPngViewerPluginClass);
//     ZUtils::Ptr<ZStudio::MediaViewerPlugin> plugin;
//     ZUtils::Ptr<ZIO::MediaHandler> handler;
//     if (ZUtils::succeeded(media->getViewerPlugin(clip->mimeType(), plugin.put())) &&
//         ZUtils::succeeded(plugin->createMediaHandler(handler.put())))
//         handler->setMediaObject(clip);   // the handler answers Control: page->addControl
#pragma once

#include <stdint.h>

#include "zutils/UUID.h"
#include "zutils/Unknown.h"

class QSyntaxHighlighter;
class QTextEdit;

namespace ZIO {
class MediaHandler;
class MediaObject;
} // namespace ZIO

namespace ZStudio {

class Entry;

// Makes the handlers that show media of its types: each new handler is a
// ZIO::MediaHandler that answers Control, whose widget shows the media object given to
// the handler.
class MediaViewerPlugin : public ZUtils::Unknown {
public:
    Z_INTERFACE(MediaViewerPlugin, ZUtils::Unknown, "{E4921B2A-634A-458A-92EE-B29EFB1DB497}");
    virtual ZUtils::Result createMediaHandler(ZIO::MediaHandler** out) = 0;
};

class MediaHandlerRegistry : public ZUtils::Unknown {
public:
    Z_INTERFACE(MediaHandlerRegistry, ZUtils::Unknown, "{9F535030-1048-11DD-A3E9-00FFF7E4FA55}");
    // The viewer plug-in class of the MIME type and its file extensions (each without
    // the dot, separated by spaces; null or empty for none). A later registration of the
    // same MIME type takes its place; 0x80000003 for an empty MIME type.
    virtual ZUtils::Result registerViewer(const char* mimeType, const char* extensions,
                                          const ZUtils::UUID& pluginClass) = 0;
    // A new viewer plug-in of the MIME type (compared exactly), made by its class id;
    // kFailure (out null) when none is registered or it cannot be made.
    virtual ZUtils::Result getViewerPlugin(const char* mimeType, MediaViewerPlugin** out) = 0;
    // The MIME type registered with the file extension (without the dot, compared
    // without regard to case); null for an unknown one.
    virtual const char* getMimeType(const char* extension) = 0;
    // The entry of the open database that stands for the media object, with a
    // reference; kFailure (out null) when there is none.
    virtual ZUtils::Result findEntry(ZIO::MediaObject* media, Entry** out) = 0;
};

// Opens media of one MIME type; `action` is the command the user chose on it (the
// host's viewers open the same window for every action).
class MediaViewer : public ZUtils::Unknown {
public:
    Z_INTERFACE(MediaViewer, ZUtils::Unknown, "{BF649E47-9976-42F6-A68D-EDC2B8E8C67D}");
    // The media is an object answering ZIO::MediaObject (a stored clip); kFailure for
    // another or for media the viewer cannot show.
    virtual ZUtils::Result run(int32_t action, ZUtils::Unknown* media) = 0;
};

class MediaViewerRegistry : public ZUtils::Unknown {
public:
    Z_INTERFACE(MediaViewerRegistry, ZUtils::Unknown, "{3684BF19-4032-411A-A66F-B9AAAEC3D2F2}");
    // The viewer of the MIME type, with a reference: one that shows the media with the
    // viewer plug-in the media-handler registry holds for the type; kFailure (out null)
    // when it holds none.
    virtual ZUtils::Result getViewer(const char* mimeType, MediaViewer** out) = 0;
    // Opens the media object of the entry in a viewer of its MIME type; kFailure when
    // the entry holds no media object or no viewer shows its type.
    virtual ZUtils::Result openViewer(Entry* entry, int32_t action) = 0;
    // A new syntax highlighter for text of the MIME type on the edit's document, owned
    // by the caller (a child of the document, it goes with it unless deleted before);
    // null for a type the host does not colour or without an edit.
    virtual QSyntaxHighlighter* createHighlighter(const char* mimeType, QTextEdit* edit) = 0;
};

inline constexpr ZUtils::UUID kMediaHandlerRegistryClass =
    ZUtils::UUID::literal("{CA5A7B00-1048-11DD-A3E9-00FFF7E4FA55}");
inline constexpr ZUtils::UUID kMediaViewerRegistryClass =
    ZUtils::UUID::literal("{7E19F42A-57E6-41FD-800B-0F12E3343189}");

} // namespace ZStudio
