// The I/O library's own table of file extensions and MIME types.
#pragma once

#include "zio/Media.h"
#include "zutils/Implement.h"

namespace ZIO {

class StdMimeProviderImpl : public ZUtils::Implement<FileMimeProvider> {
public:
    ZUtils::Result getFileMimeTypes(ZUtils::StringCollector** extensions, ZUtils::StringCollector** mimeTypes) override;
};

} // namespace ZIO
