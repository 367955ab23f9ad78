// Announces the image file types and the sources and destinations that serve them.
#pragma once

#include "zio/Media.h"
#include "zutils/Implement.h"

namespace ZImageTools {

class MimeProviderImpl : public ZUtils::Implement<ZIO::FileMimeProvider, ZIO::MediaHandlerRegistrar> {
public:
    ZUtils::Result getFileMimeTypes(ZUtils::StringCollector** extensions, ZUtils::StringCollector** mimeTypes) override;
    ZUtils::Result getMediaHandlers(const ZUtils::UUID& handlerInterface, ZUtils::UUIDCollector** classIds,
                                    ZUtils::StringCollector** mimeTypes) override;
};

inline constexpr ZUtils::UUID kCLSIDMimeProvider = ZUtils::UUID::literal("{3C6F1B52-8E0A-4D7B-9A61-5E2F0C1D7A16}");

} // namespace ZImageTools
