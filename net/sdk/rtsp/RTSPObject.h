// The media object of one "rtsp" URI and the "rtsp" scheme handler. Requests travel
// over connections of the connection cache, one request and its answer at a time;
// the object keeps the sequence counter, the session id and the RTP socket.
#pragma once

#include <stdint.h>

#include <string>
#include <utility>
#include <vector>

#include "RTPSocket.h"
#include "message/Response.h"
#include "zio/Media.h"
#include "zio/ReadOnlyMedia.h"
#include "zio/URI.h"
#include "znet/RTSP.h"
#include "zutils/Implement.h"

namespace ZNet {

class RTSPObject : public ZIO::ReadOnlyMedia<ZIO::MediaObject, RTSPConnection> {
public:
    RTSPObject() = default;
    explicit RTSPObject(const char* uri) : mURI(uri) {}

    uint64_t size() override { return UINT64_MAX; }
    const char* mimeType() override { return ""; }
    const char* encoding() override { return ""; }
    const char* uri() override { return mURI.getText(); }
    const char* path() override { return mURI.getText(); }
    uint64_t lastModified() override;
    ZUtils::Result openRead(uint64_t offset, uint64_t length, ZIO::ReadStream** stream) override;
    ZUtils::Result openWrite(uint64_t offset, ZIO::WriteStream** stream) override;
    ZUtils::Result notifyReady(ZIO::MediaObjectListener* listener) override;

    ZUtils::Result setup(const char* uri) override;
    ZUtils::Result describe(void* buffer, uint32_t* size) override;
    ZUtils::Result announce(const void* data, uint32_t length) override;
    ZUtils::Result play(ZIO::ReadStream** stream) override;
    ZUtils::Result record(ZIO::WriteStream** stream) override;

    const std::string& session() const { return mSession; }
    int32_t nextSequence() const { return mSequence; }

private:
    using Headers = std::vector<std::pair<std::string, std::string>>;

    // A connection to the server: one of the connection cache, or with `own` a new one
    // that no other object shares (the server binds sessions to their connection).
    ZUtils::Result connection(ZUtils::Ptr<Socket>& socket, bool own = false);
    // One request and the head of its answer; a failure for a status other than 2xx.
    ZUtils::Result transaction(Socket* socket, const char* method, const std::string& body, const Headers& headers,
                               ZUtils::Ptr<Response>& response);
    // SETUP on the connection: a new RTP socket connected to the server's ports.
    ZUtils::Result setupOn(Socket* socket, ZUtils::Ptr<RTPSocket>& rtp, std::string& session);
    // A stream of its own: a new connection, SETUP on it and `method` (PLAY or RECORD) in
    // the session; the connection lives with the object and the stream holds the object.
    ZUtils::Result openStream(const char* method, ZUtils::Ptr<RTPSocket>& rtp);
    ZUtils::Result simple(const char* method, const Headers& headers, const std::string& body = std::string());

    ZIO::URI mURI;
    int32_t mSequence = 1;
    std::string mSession;
    ZUtils::Ptr<RTPSocket> mRTP;
    std::vector<ZUtils::Ptr<Socket>> mStreamConnections;
};

class RTSPProtocol : public ZUtils::Implement<ZIO::URIHandler> {
public:
    const char* scheme() override { return "rtsp"; }
    const char* description() override { return "RTSP: Real Time Streaming Protocol"; }
    ZUtils::Result open(const char* uri, ZIO::MediaObject** object) override;
};

} // namespace ZNet
