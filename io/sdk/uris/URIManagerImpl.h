// The URI manager singleton: scheme handlers, the extension-to-MIME map and the
// media handler table, filled by registration and by discovery among the installed
// classes when a look-up misses. Discovery stops at the first class that serves what
// was asked for, and what it finds stays for the manager's life.
#pragma once

#include <mutex>

#include "zio/URIManager.h"
#include "zutils/AVLTree.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/String.h"
#include "zutils/Vector.h"

namespace ZIO {

class URIManagerImpl : public ZUtils::Implement<URIManager> {
public:
    ZUtils::Result registerHandler(const char* scheme, URIHandler* handler) override;
    ZUtils::Result unregisterHandler(const char* scheme, URIHandler* handler) override;
    ZUtils::Result getHandlers(ZUtils::UnknownCollector** handlers) override;
    ZUtils::Result addAlias(const char* scheme, const char* target) override;
    ZUtils::Result removeAlias(const char* scheme, const char* target) override;
    const char* getAlias(const char* scheme) override;
    URIHandler* getHandler(const char* scheme) override;
    ZUtils::Result resolve(const char* uri, MediaObject** object) override;
    ZUtils::Result setRoot(const char* path) override;
    void findRoot(bool enable) override;
    const char* getRoot() override;
    ZUtils::Result setLocalDataFolder(const char* folder) override;
    ZUtils::Result createMediaHandler(MediaObject* object, const ZUtils::UUID& handlerInterface,
                                      void** handler) override;
    ZUtils::Result getMediaTypes(const ZUtils::UUID& handlerInterface, ZUtils::StringCollector** extensions,
                                 ZUtils::StringCollector** mimeTypes) override;
    ZUtils::Result getMimeType(const char* path, const char** mimeType, const char** encoding) override;
    ZUtils::Result getExtensions(const char* mimeType, ZUtils::StringCollector** extensions) override;

    // The installation root of a program file: "\" turned into "/", quotes dropped,
    // "." and ".." folded, then the file name and the folder holding it taken off
    // ("/opt/app/bin/app" gives "/opt/app"); a drive letter is kept.
    static ZUtils::String rootFromProgramPath(const char* programPath);

private:
    struct HandlerEntry {
        ZUtils::String scheme;
        ZUtils::Ptr<URIHandler> handler;
    };
    struct MediaHandlerEntry {
        ZUtils::String mimeType;
        ZUtils::UUID interfaceId{};
        ZUtils::UUID classId{};
    };

    // Registers the installed handler classes, stopping after the one that serves
    // `wantedScheme` (exactly) when it is given.
    void discoverHandlers(const char* wantedScheme);
    // Adds the media handlers of the interface that the registrars list, stopping
    // after the registrar that lists `wantedMimeType` when it is given.
    void discoverMediaHandlers(const char* wantedMimeType, const ZUtils::UUID& handlerInterface);
    // Merges the MIME providers' extensions (a later provider wins), stopping after
    // the provider that lists `wantedExtension` when it is given.
    void discoverMimeTypes(const char* wantedExtension);
    ZUtils::Result createKnownMediaHandler(MediaObject* object, const ZUtils::UUID& handlerInterface, void** handler);

    ZUtils::Vector<HandlerEntry> mHandlers;
    ZUtils::Vector<MediaHandlerEntry> mMediaHandlers;
    // The media handlers' table is looked up and grown from every thread that decodes
    // media; the lock is held only over the table, never while a factory is called.
    std::mutex mMediaHandlersLock;
    ZUtils::AVLMap<ZUtils::String, ZUtils::String> mExtensions;
    // The extensions' map is read and merged into from every thread that opens files.
    std::recursive_mutex mMimeTypesLock;
};

} // namespace ZIO
