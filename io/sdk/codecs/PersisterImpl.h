// The object persister ("ZIO::ObjectPersisterImpl"), its own media handler
// registrar: the URI manager finds it by discovery for ObjectPersister.
//
// The file is a binary persistence stream whose top level holds one object field,
// "root object".
#pragma once

#include "zio/MediaHandlerOf.h"
#include "zio/Persister.h"

namespace ZIO {

class ObjectPersisterImpl : public MediaHandlerOf<MediaHandlerRegistrar, ObjectPersister> {
public:
    // Serves ObjectPersister only; kFailure for any other interface.
    ZUtils::Result getMediaHandlers(const ZUtils::UUID& handlerInterface, ZUtils::UUIDCollector** classIds,
                                    ZUtils::StringCollector** mimeTypes) override;
    ZUtils::Result load(Persistent** object) override;
    ZUtils::Result save(Persistent* object) override;
};

} // namespace ZIO
