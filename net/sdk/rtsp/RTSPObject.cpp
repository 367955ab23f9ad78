#include "RTSPObject.h"

#include <string.h>
#include <time.h>

#include "NetLog.h"
#include "RTSPTransport.h"
#include "ccache/ConnectionCache.h"
#include "message/Message.h"
#include "zio/WriteAll.h"

namespace ZNet {

uint64_t RTSPObject::lastModified()
{
    return uint64_t(time(nullptr));
}

ZUtils::Result RTSPObject::notifyReady(ZIO::MediaObjectListener* listener)
{
    if (listener)
        listener->mediaReady(this);
    return ZUtils::kSuccess;
}

ZUtils::Result RTSPObject::connection(ZUtils::Ptr<Socket>& socket, bool own)
{
    CAddress address;
    if (!address)
        return ZUtils::kFailure;
    ZUtils::Result result = address->resolveURI(mURI.getText(), nullptr);
    if (ZUtils::failed(result))
        return result;
    if (!own)
        return ConnectionCache::instance().getConnection(address.get(), socket.put(), true);
    socket = CSocket();
    if (!socket)
        return ZUtils::kFailure;
    socket->setRemoteAddress(address.get());
    return socket->connect(true);
}

ZUtils::Result RTSPObject::transaction(Socket* socket, const char* method, const std::string& body,
                                       const Headers& headers, ZUtils::Ptr<Response>& response)
{
    Request request("RTSP", 1, 0, method, mURI, true);
    request.setHeader("User-Agent", "ZNet/0.1");
    request.setHeader("CSeq", std::to_string(mSequence++));
    for (const auto& [name, value] : headers)
        request.setHeader(name, value);
    if (!body.empty())
        request.setHeader("Content-Length", std::to_string(body.size()));
    ZUtils::Ptr<ZIO::WriteStream> out;
    ZUtils::Ptr<ZIO::ReadStream> in;
    if (ZUtils::failed(out.query(socket)) || ZUtils::failed(in.query(socket)))
        return ZUtils::kFailure;
    ZUtils::Result result = request.write(out.get());
    if (ZUtils::succeeded(result) && !body.empty())
        result = ZIO::writeAll(out.get(), body.data(), body.size());
    if (ZUtils::failed(result))
        return result;
    response = ZUtils::make<Response>(in.get());
    result = response->readHeaders(false, true);
    if (ZUtils::failed(result))
        return result;
    if (response->status() < 200 || response->status() > 299)
        return ZUtils::raiseErrorf(kRefusedByServer, netCategory(), "RTSP %s answered %u %s", method,
                                   response->status(), response->reason().c_str());
    return ZUtils::kSuccess;
}

ZUtils::Result RTSPObject::setupOn(Socket* socket, ZUtils::Ptr<RTPSocket>& rtp, std::string& session)
{
    RTPSocket::setPortRange(10000, 20000);
    ZUtils::Ptr<Address> remote;
    socket->getRemoteAddress(remote.put());
    rtp = ZUtils::make<RTPSocket>(remote.get());
    TransportSpec transport;
    transport.setProtocol("RTP", "X-Z-WORLD");
    transport.add("unicast");
    transport.addRange("client_port", rtp->dataPort(), rtp->controlPort());
    ZUtils::Ptr<Response> response;
    ZUtils::Result result = transaction(socket, "SETUP", std::string(), {{"Transport", transport.text()}}, response);
    if (ZUtils::failed(result))
        return result;
    const std::string* id = response->findHeader("Session");
    session = id ? id->substr(0, id->find(';')) : std::string();
    const std::string* answer = response->findHeader("Transport");
    TransportSpec chosen(answer ? *answer : std::string());
    int low = 0;
    int high = 0;
    // RTP goes to the server's own host; a "source" naming another host is not followed.
    if (chosen.range("server_port", low, high) && low > 0 && high > 0 && remote)
        return rtp->connect(remote->getHost(true), low, high);
    return ZUtils::kSuccess;
}

ZUtils::Result RTSPObject::setup(const char* uri)
{
    mURI = ZIO::URI(uri ? uri : "");
    ZUtils::Ptr<Socket> socket;
    ZUtils::Result result = connection(socket);
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<RTPSocket> rtp;
    std::string session;
    result = setupOn(socket.get(), rtp, session);
    mRTP = rtp;
    if (ZUtils::failed(result))
        return result;
    mSession = session;
    ConnectionCache::instance().put(socket.get());
    return ZUtils::kSuccess;
}

ZUtils::Result RTSPObject::simple(const char* method, const Headers& headers, const std::string& body)
{
    ZUtils::Ptr<Socket> socket;
    ZUtils::Result result = connection(socket);
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<Response> response;
    result = transaction(socket.get(), method, body, headers, response);
    if (ZUtils::failed(result))
        return result;
    ConnectionCache::instance().put(socket.get());
    return ZUtils::kSuccess;
}

ZUtils::Result RTSPObject::describe(void* buffer, uint32_t* size)
{
    uint32_t wanted = *size;
    *size = 0;
    ZUtils::Ptr<Socket> socket;
    ZUtils::Result result = connection(socket);
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<Response> response;
    result = transaction(socket.get(), "DESCRIBE", std::string(),
                         {{"Session", mSession}, {"Accept", "application/sdp"}}, response);
    if (ZUtils::failed(result))
        return result;
    // An RTSP answer without Content-Length has no body.
    bool whole = true;
    if (response->findHeader("Content-Length")) {
        char* out = static_cast<char*>(buffer);
        while (*size < wanted) {
            uint32_t count = 0;
            if (ZUtils::failed(response->read(out + *size, wanted - *size, &count, true)) || count == 0)
                break;
            *size += count;
        }
        whole = response->bodyState() == Response::None;
    }
    // Unread body bytes would be taken for the next answer.
    if (whole)
        ConnectionCache::instance().put(socket.get());
    return ZUtils::kSuccess;
}

ZUtils::Result RTSPObject::announce(const void* data, uint32_t length)
{
    return simple("ANNOUNCE", {{"Session", mSession}, {"Content-Type", "application/sdp"}},
                  std::string(static_cast<const char*>(data), length));
}

ZUtils::Result RTSPObject::play(ZIO::ReadStream** stream)
{
    *stream = nullptr;
    if (!mRTP)
        return ZUtils::raiseError(ZUtils::kFailure, "no RTSP session set up", netCategory());
    ZUtils::Result result = simple("PLAY", {{"Session", mSession}});
    if (ZUtils::failed(result))
        return result;
    mRTP->setSending(false);
    *stream = mRTP.get();
    mRTP->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result RTSPObject::record(ZIO::WriteStream** stream)
{
    *stream = nullptr;
    if (!mRTP)
        return ZUtils::raiseError(ZUtils::kFailure, "no RTSP session set up", netCategory());
    ZUtils::Result result = simple("RECORD", {{"Session", mSession}});
    if (ZUtils::failed(result))
        return result;
    mRTP->setSending(true);
    *stream = mRTP.get();
    mRTP->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result RTSPObject::openStream(const char* method, ZUtils::Ptr<RTPSocket>& rtp)
{
    ZUtils::Ptr<Socket> socket;
    ZUtils::Result result = connection(socket, true);
    if (ZUtils::failed(result))
        return result;
    std::string session;
    result = setupOn(socket.get(), rtp, session);
    ZUtils::Ptr<Response> response;
    if (ZUtils::succeeded(result))
        result = transaction(socket.get(), method, std::string(), {{"Session", session}}, response);
    if (ZUtils::failed(result))
        return result;
    // The server's session lives as long as its connection: both live with the stream.
    mStreamConnections.push_back(socket);
    rtp->holdConnection(static_cast<RTSPConnection*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result RTSPObject::openRead(uint64_t, uint64_t, ZIO::ReadStream** stream)
{
    *stream = nullptr;
    ZUtils::Ptr<RTPSocket> rtp;
    ZUtils::Result result = openStream("PLAY", rtp);
    if (ZUtils::succeeded(result))
        *stream = rtp.detach();
    return result;
}

ZUtils::Result RTSPObject::openWrite(uint64_t, ZIO::WriteStream** stream)
{
    *stream = nullptr;
    ZUtils::Ptr<RTPSocket> rtp;
    ZUtils::Result result = openStream("RECORD", rtp);
    if (ZUtils::succeeded(result))
        *stream = rtp.detach();
    return result;
}

ZUtils::Result RTSPProtocol::open(const char* uri, ZIO::MediaObject** object)
{
    *object = new (ZUtils::CAllocator::theAllocator()) RTSPObject(uri);
    return ZUtils::kSuccess;
}

} // namespace ZNet
