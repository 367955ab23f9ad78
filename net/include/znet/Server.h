// The generic network server: accepts TCP connections on addresses given as URIs and
// starts one session per connection by the URI's scheme ("http" or "rtsp").
//
//     ZNet::CServer server;
//     server->listen("http://127.0.0.1:8080/data", folderHandler);   // a ZIO::URIHandler
//
// The handler of an entry serves the resources whose URI lies under the entry's URI
// (on path-segment boundaries); the longest such entry wins.
#pragma once

#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZNet {

class Server : public ZUtils::Unknown {
public:
    Z_INTERFACE(Server, ZUtils::Unknown, "{B9BC1A8E-D8B8-4AC8-AF8C-D41A2B3B2BBF}");

    // Adds a listen entry and opens a listening socket for the URI's address (one per
    // address; later entries on the same address share it). Nothing is reported: a
    // socket that cannot be bound is simply not kept.
    virtual void listen(const char* uri, ZUtils::Unknown* handler) = 0;
};

class CServer : public ZUtils::Ptr<Server> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{5F6A5E8C-59AF-4318-A472-9DB85AD46B95}");
    CServer() : Ptr(kCLSID) {}
};

} // namespace ZNet
