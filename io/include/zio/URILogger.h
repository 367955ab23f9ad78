// A log output that writes the log's lines to any URI the URI manager can open for
// writing, usually a file. The log makes one from the class id configured as
// "ZSDK.Log"/"Logger"; on its first line it opens "ZSDK.Log"/"Filename", appending
// when "FileOpenMode" is "append" and emptying the target otherwise. It can also be
// opened on a URI directly:
//
//     ZIO::CURILogger logger;
//     logger->open("localdata:/app.log", true);
//     ZUtils::CLog()->setDefaultLogger(logger.get());
#pragma once

#include "zutils/Logger.h"
#include "zutils/Ptr.h"

namespace ZIO {

class URILogger : public ZUtils::Logger {
public:
    Z_INTERFACE(URILogger, ZUtils::Logger, "{70381B92-3F4C-11DB-8F00-000FEAE922AD}");

    // Opens the URI for the lines to come, after its present contents when
    // `append` is set, else emptied first. A file is created private to the user
    // (mode 0600) and never through a symbolic link.
    virtual ZUtils::Result open(const char* uri, bool append) = 0;
    virtual bool isOpen() = 0;
};

class CURILogger : public ZUtils::Ptr<URILogger> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{84F5B080-3F4C-11DB-8F00-000FEAE922AD}");
    CURILogger() : Ptr(kCLSID) {}
};

} // namespace ZIO
