// A search-path handler: finds a resource by name along an ordered list of folders,
// given as URIs, the way a program looks for a file along a search path. It serves
// no scheme of its own; callers hold it and call open directly:
//
//     ZUtils::Ptr<ZIO::SearchPathHandler> search(ZIO::SearchPathHandler::kCLSID);
//     search->addPath("root:");                      // stored as "root:/"
//     search->addPath("root:/win32");
//     search->open("app.zap", file.put());           // root:/app.zap, root:/win32/app.zap
#pragma once

#include <stdint.h>

#include "zio/Media.h"

namespace ZIO {

class SearchPathHandler : public URIHandler {
public:
    Z_INTERFACE(SearchPathHandler, URIHandler, "{68B387E6-0B60-11DB-8F00-000FEA25C2F5}");
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{68B387E7-0B60-11DB-8F00-000FEA25C2F5}");

    // Appends a folder ("/" is added when missing).
    virtual ZUtils::Result addPath(const char* folder) = 0;
    // Inserts a folder before the index (at the end when the index is past it).
    virtual ZUtils::Result insertPath(uint32_t index, const char* folder) = 0;
    // Removes the first entry equal to the folder; kFailure when there is none.
    virtual ZUtils::Result removePath(const char* folder) = 0;
    virtual uint32_t numPaths() = 0;
    // The folder at the index, with its "/"; null past the end.
    virtual const char* getPath(uint32_t index) = 0;
    // The folder tried last, by plain concatenation with the URI ("" for none).
    virtual ZUtils::Result setBase(const char* folder) = 0;
    virtual const char* getBase() = 0;
};

} // namespace ZIO
