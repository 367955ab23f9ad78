// Feeds arbitrary bytes to the HTTP request parser as a server receives them, then the
// parsed target to the path check that builds resource URIs, and the length header to
// its number check.
#include <stddef.h>
#include <stdint.h>

#include <string>
#include <string_view>

#include "http/HTTPSession.h"
#include "message/RequestHead.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    size_t at = 0;
    // Pipelined heads, as the session parses them one after the other.
    for (int i = 0; i < 64 && at < bytes.size(); ++i) {
        ZNet::RequestHead request;
        size_t consumed = 0;
        if (request.parse(bytes.substr(at), consumed) != ZNet::RequestHead::Complete)
            break;
        std::string path;
        if (ZNet::HTTPSession::resourcePath(request.target(), "http://h:1", path) &&
            (path.find("/../") != std::string::npos || path.find('\\') != std::string::npos || path[0] != '/'))
            __builtin_trap();
        request.contentLength();
        at += consumed;
    }
    return 0;
}
