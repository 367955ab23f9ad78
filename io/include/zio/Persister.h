// The object persister: saves one persistent object, with everything it refers to,
// into a media object as a binary persistence stream, and loads it back. It is the
// media handler of "application/x-z-binary-object-dump" (files ending ".zbod"):
//
//     ZIO::CURIManager uris;
//     ZUtils::Ptr<ZIO::MediaObject> file;
//     uris->resolve("root:/dump.zbod", file.put());
//     ZUtils::Ptr<ZIO::ObjectPersister> persister;
//     uris->createMediaHandler(file.get(), ZIO::ObjectPersister::kIID, persister.putVoid());
//     persister->save(object);
#pragma once

#include "zio/Media.h"
#include "zio/Persistent.h"

namespace ZIO {

class ObjectPersister : public MediaHandler {
public:
    Z_INTERFACE(ObjectPersister, MediaHandler, "{8B2D935E-AE51-11E0-947A-00FF361665FD}");
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{1A97192C-AE64-11E0-947A-00FF361665FD}");

    // The stored object, created by class id, with a reference for the caller.
    virtual ZUtils::Result load(Persistent** object) = 0;
    // Replaces the media object's contents with the object.
    virtual ZUtils::Result save(Persistent* object) = 0;
};

inline constexpr const char* kObjectDumpMimeType = "application/x-z-binary-object-dump";

} // namespace ZIO
