// The I/O library's own table of file extensions and MIME types.
#pragma once

#include "zutils/Implement.h"
#include "zio/Media.h"

namespace ZIO {

class StdMimeProviderImpl : public ZUtils::Implement<FileMimeProvider> {
public:
    ZUtils::Result getFileMimeTypes(ZUtils::StringCollector** extensions, ZUtils::StringCollector** mimeTypes) override;
};

} // namespace ZIO
