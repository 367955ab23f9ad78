// Announces the tile image type: extension "kedg", MIME type "image/kedg", and its
// reader and writer.
#pragma once

#include "zio/Media.h"
#include "zutils/Implement.h"

namespace HV {

class KEDGMimeProvider : public ZUtils::Implement<ZIO::FileMimeProvider, ZIO::MediaHandlerRegistrar> {
public:
    ZUtils::Result getFileMimeTypes(ZUtils::StringCollector** extensions, ZUtils::StringCollector** mimeTypes) override;
    ZUtils::Result getMediaHandlers(const ZUtils::UUID& handlerInterface, ZUtils::UUIDCollector** classIds,
                                    ZUtils::StringCollector** mimeTypes) override;
};

} // namespace HV
