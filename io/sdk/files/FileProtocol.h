// The "file" scheme: file URIs and plain paths name files of the local file system.
#pragma once

#include "zio/Media.h"
#include "zutils/Implement.h"

namespace ZIO {

class FileProtocol : public ZUtils::Implement<URIHandler> {
public:
    const char* scheme() override { return "file"; }
    const char* description() override { return "File protocol, for files on local or network drives"; }
    // The file object of the URI's path, made whether or not the file exists.
    ZUtils::Result open(const char* uri, MediaObject** object) override;
};

} // namespace ZIO
