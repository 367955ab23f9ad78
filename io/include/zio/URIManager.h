// The URI manager: the process-wide table of scheme handlers through which every
// resource is reached, the map from file extensions to MIME types, and the table of
// media handler classes by MIME type and interface. Missing handlers, MIME types and
// media handlers are found on demand among the installed classes (those that report
// URIHandler, FileMimeProvider or MediaHandlerRegistrar).
//
//     ZIO::CURIManager uris;                         // the singleton, by class id
//     const char* mime = nullptr;
//     const char* encoding = nullptr;
//     uris->getMimeType("scene.xml.gz", &mime, &encoding);   // "text/xml", "gzip"
//
// The manager takes no lock: it is used from the cooperative tasks.
#pragma once

#include <stdint.h>

#include "zio/Media.h"
#include "zutils/Collectors.h"
#include "zutils/Ptr.h"

namespace ZIO {

class URIManager : public ZUtils::Unknown {
public:
    Z_INTERFACE(URIManager, ZUtils::Unknown, "{41816AEA-6396-11D7-9C53-0050DADF7A2A}");

    // Appends {scheme, handler} (one reference kept); kFailure when exactly that
    // scheme text is registered already.
    virtual ZUtils::Result registerHandler(const char* scheme, URIHandler* handler) = 0;
    // Removes the first entry holding the handler (the scheme is not looked at);
    // kFailure when no entry holds it.
    virtual ZUtils::Result unregisterHandler(const char* scheme, URIHandler* handler) = 0;
    // Every handler, after finding all installed handler classes.
    virtual ZUtils::Result getHandlers(ZUtils::UnknownCollector** handlers) = 0;
    // Registers a plain alias scheme whose URIs stand for `target` followed by the
    // rest of the URI; 0 even when the scheme has a handler already (which stays).
    virtual ZUtils::Result addAlias(const char* scheme, const char* target) = 0;
    // Unregisters the alias of the scheme when its target text equals `target`;
    // kFailure otherwise.
    virtual ZUtils::Result removeAlias(const char* scheme, const char* target) = 0;
    // The target of the scheme's alias handler, or null.
    virtual const char* getAlias(const char* scheme) = 0;
    // The last registered handler of the scheme (ignoring case), without a
    // reference and without searching the installed classes; null when none.
    virtual URIHandler* getHandler(const char* scheme) = 0;
    // Opens the URI through its scheme's handler (found among the installed classes
    // when needed); kFailure when no handler serves the scheme.
    virtual ZUtils::Result resolve(const char* uri, MediaObject** object) = 0;
    // Points the "root" scheme at a folder.
    virtual ZUtils::Result setRoot(const char* path) = 0;
    // With `enable`, points the root at the folder two levels above the program file.
    virtual void findRoot(bool enable) = 0;
    // The folder the "root" scheme stands for, or null when it is not available.
    virtual const char* getRoot() = 0;
    // Points the "localdata" scheme at a folder below the user's data folder.
    virtual ZUtils::Result setLocalDataFolder(const char* folder) = 0;
    // Creates the media handler of the object's MIME type for the interface, gives
    // it the object and stores it (as that interface) in *handler. kInvalidData for a
    // null object, kNoMediaHandler when no class serves the pair.
    virtual ZUtils::Result createMediaHandler(MediaObject* object, const ZUtils::UUID& handlerInterface,
                                              void** handler) = 0;
    // Parallel lists of the extensions and MIME types served by media handlers of the
    // interface (a MIME type without extension once, with ""); kFailure when none.
    virtual ZUtils::Result getMediaTypes(const ZUtils::UUID& handlerInterface, ZUtils::StringCollector** extensions,
                                         ZUtils::StringCollector** mimeTypes) = 0;
    // The MIME type and encoding of a path by its lower-cased extension (".gz" gives
    // the encoding "gzip" and the extension before it). kFailure, with
    // "application/octet-stream", when it has no extension or an unknown one. The
    // texts belong to the manager.
    virtual ZUtils::Result getMimeType(const char* path, const char** mimeType, const char** encoding) = 0;
    // The extensions mapped to the MIME type, in extension order.
    virtual ZUtils::Result getExtensions(const char* mimeType, ZUtils::StringCollector** extensions) = 0;
};

// No media handler class serves a MIME type for an interface.
inline constexpr ZUtils::Result kNoMediaHandler = ZUtils::resultCode(0x80040A03);

// A handle on the URI manager singleton.
class CURIManager : public ZUtils::Ptr<URIManager> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{7A2B9353-6397-11D7-9C53-0050DADF7A2A}");
    CURIManager() : Ptr(kCLSID) {}
};

} // namespace ZIO
