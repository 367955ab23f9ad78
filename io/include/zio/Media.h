// Media objects and the components around them: scheme handlers that open URIs,
// media handlers that interpret contents, and the registrars and MIME providers
// through which libraries make their handlers and file types known.
//
//     ZIO::CURIManager uris;
//     ZUtils::Ptr<ZIO::MediaObject> media;
//     if (ZUtils::succeeded(uris->resolve("root:/data/ui.z2", media.put())) && media->exists()) {
//         ZUtils::Ptr<ZIO::ReadStream> in;
//         media->openRead(0, 0, in.put());         // the whole resource
//         ...
//     }
#pragma once

#include <stdint.h>

#include "zio/Streams.h"
#include "zutils/Collectors.h"
#include "zutils/Enumerators.h"
#include "zutils/Unknown.h"

namespace ZIO {

class MediaObject;

// Told when a media object is ready.
class MediaObjectListener : public ZUtils::Unknown {
public:
    Z_INTERFACE(MediaObjectListener, ZUtils::Unknown, "{15FC608F-04CF-437D-A148-429E5A5B0506}");

    virtual void mediaReady(MediaObject* object) = 0;
};

// One resource: a file, a standard stream, a stored clip, an HTTP resource.
class MediaObject : public ZUtils::Unknown {
public:
    Z_INTERFACE(MediaObject, ZUtils::Unknown, "{41816AE0-6396-11D7-9C53-0050DADF7A2A}");

    // Size in bytes (0 when unknown).
    virtual uint64_t size() = 0;
    virtual const char* mimeType() = 0;
    // The content encoding ("gzip" for a ".gz" file), or "".
    virtual const char* encoding() = 0;
    // The URI text by which it was opened.
    virtual const char* uri() = 0;
    // Its local name, where it has one.
    virtual const char* path() = 0;
    // Seconds since 1 January 1970 of the last change, or all bits set when unknown.
    virtual uint64_t lastModified() = 0;
    // A read stream from `offset`; a length of 0 reads to the end.
    virtual ZUtils::Result openRead(uint64_t offset, uint64_t length, ReadStream** stream) = 0;
    virtual ZUtils::Result openWrite(uint64_t offset, WriteStream** stream) = 0;
    // The entries of a folder resource.
    virtual ZUtils::Result list(ZUtils::EnumString** entries) = 0;
    // Creates the resource empty; with `failIfExists` it fails when the resource
    // exists, otherwise an existing one is emptied.
    virtual ZUtils::Result create(bool failIfExists) = 0;
    virtual bool exists() = 0;
    virtual ZUtils::Result remove() = 0;
    // Writes buffered data out.
    virtual ZUtils::Result flush() = 0;
    // The listener's mediaReady is called once the object is ready (at once when it
    // already is); null cancels.
    virtual ZUtils::Result notifyReady(MediaObjectListener* listener) = 0;
};

// An interpreter of a media object's contents (a database, an image, a persisted
// object). Handler classes also implement the interface a caller asks for.
class MediaHandler : public ZUtils::Unknown {
public:
    Z_INTERFACE(MediaHandler, ZUtils::Unknown, "{BE05C1DD-1546-11DA-93F5-0003C923BD89}");

    // The object it reads or writes (a reference is kept).
    virtual ZUtils::Result setMediaObject(MediaObject* object) = 0;
    // That object with a reference for the caller.
    virtual ZUtils::Result getMediaObject(MediaObject** object) = 0;
};

// How a library tells the URI manager which media handler classes it has.
class MediaHandlerRegistrar : public ZUtils::Unknown {
public:
    Z_INTERFACE(MediaHandlerRegistrar, ZUtils::Unknown, "{7175C4AE-31CE-11DA-93F5-0003C923BD89}");

    // For a handler interface, two new parallel lists: the class ids of handler
    // classes and the MIME type each serves. A failure when it serves nothing for
    // the interface.
    virtual ZUtils::Result getMediaHandlers(const ZUtils::UUID& handlerInterface, ZUtils::UUIDCollector** classIds,
                                            ZUtils::StringCollector** mimeTypes) = 0;
};

// How a library tells the URI manager the MIME types of its file extensions.
class FileMimeProvider : public ZUtils::Unknown {
public:
    Z_INTERFACE(FileMimeProvider, ZUtils::Unknown, "{41816AFD-6396-11D7-9C53-0050DADF7A2A}");

    // Two new parallel lists: extensions (without ".") and their MIME types.
    virtual ZUtils::Result getFileMimeTypes(ZUtils::StringCollector** extensions,
                                            ZUtils::StringCollector** mimeTypes) = 0;
};

// A scheme handler: makes the media objects of the URIs of one scheme.
class URIHandler : public ZUtils::Unknown {
public:
    Z_INTERFACE(URIHandler, ZUtils::Unknown, "{41816AE8-6396-11D7-9C53-0050DADF7A2A}");

    // The scheme served (without ":"), or null when it serves none yet.
    virtual const char* scheme() = 0;
    virtual const char* description() = 0;
    // The media object of a URI of its scheme, with one reference.
    virtual ZUtils::Result open(const char* uri, MediaObject** object) = 0;
};

} // namespace ZIO
