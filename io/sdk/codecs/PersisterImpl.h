// The object persister ("ZIO::ObjectPersisterImpl"), its own media handler
// registrar: the URI manager finds it by discovery for ObjectPersister.
//
// The file is a binary persistence stream whose top level holds one object field,
// "root object".
#pragma once

#include "zio/Persister.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZIO {

class ObjectPersisterImpl : public ZUtils::Implement<MediaHandlerRegistrar, ObjectPersister> {
public:
    // Serves ObjectPersister only; kFailure for any other interface.
    ZUtils::Result getMediaHandlers(const ZUtils::UUID& handlerInterface, ZUtils::UUIDCollector** classIds,
                                    ZUtils::StringCollector** mimeTypes) override;
    ZUtils::Result setMediaObject(MediaObject* object) override;
    ZUtils::Result getMediaObject(MediaObject** object) override;
    ZUtils::Result load(Persistent** object) override;
    ZUtils::Result save(Persistent* object) override;

private:
    ZUtils::Ptr<MediaObject> mMedia;
};

} // namespace ZIO
