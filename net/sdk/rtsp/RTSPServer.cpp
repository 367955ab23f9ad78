/*
 * Answers RTSP requests on an accepted connection and relays recorded RTP packets to the players.
 * Bytes go from readDone() into mBuffer, parseRequests() cuts out whole requests, handle() acts on
 * them, send() queues the answers in mPending and flush() writes them. Media takes another path: a
 * recording RTPSocket calls its RTSPPresentation, which passes the packet to its sinks. The
 * presentations and session records are registries shared by the connections of the process, so
 * end() has to take a connection's entries out before it releases the object.
 */
#include "RTSPServer.h"

#include <stdio.h>
#include <time.h>

#include <algorithm>
#include <memory>

#include "NetLog.h"
#include "RTSPTransport.h"
#include "message/HTTPDate.h"
#include "server/ServerImpl.h"
#include "zutils/Random.h"

namespace ZNet {

// One session made by SETUP. The counted references keep the socket and both presentations alive,
// while owner is a plain pointer: it stays valid because end() tears down the records of a
// connection before releasing it.
struct RTSPServer::Record {
    ZUtils::Ptr<RTSPPresentation> presentation;
    std::string id;
    ZUtils::Ptr<RTPSocket> rtp;
    RTSPServer* owner;
    // The presentation the RTP socket records into (its reader), when recording.
    ZUtils::Ptr<RTSPPresentation> recording;
};

namespace {

// The registry holds a reference to each presentation; findPresentation() and presentationFor()
// hand out plain pointers that are good only while the entry stays here or someone else holds a
// reference.
std::vector<ZUtils::Ptr<RTSPPresentation>>& presentations()
{
    static std::vector<ZUtils::Ptr<RTSPPresentation>> sPresentations;
    return sPresentations;
}

// A template because Record is a private type of RTSPServer: a free function cannot name it, but
// the members of the class can pass it in as the argument.
template <class Record>
std::vector<std::unique_ptr<Record>>& records()
{
    static std::vector<std::unique_ptr<Record>> sRecords;
    return sRecords;
}

const char* allowText(RTSPServer::State state)
{
    switch (state) {
    case RTSPServer::Init:
        return "DESCRIBE, SETUP, TEARDOWN";
    case RTSPServer::Ready:
        return "DESCRIBE, PLAY, SETUP, TEARDOWN, RECORD";
    case RTSPServer::Playing:
        return "DESCRIBE, PLAY, PAUSE, TEARDOWN, SETUP";
    case RTSPServer::Recording:
        return "DESCRIBE, RECORD, PAUSE, TEARDOWN, SETUP";
    }
    return "";
}

// A new session identifier: 64 random bits in hexadecimal.
std::string newSessionId()
{
    char text[20];
    snprintf(text, sizeof text, "%08X%08X", ZUtils::random32(), ZUtils::random32());
    return text;
}

// A CSeq value: a decimal number (sign allowed), or -1 when there is none.
long sequenceOf(const std::string* text)
{
    // The length limit keeps the number short enough to echo, and text left after the digits
    // rejects the value: "42" gives 42, "42a" and "abc" give -1.
    if (!text || text->empty() || text->size() > 10)
        return -1;
    char* end = nullptr;
    long value = strtol(text->c_str(), &end, 10);
    return *end ? -1 : value;
}

// The presentation of the URI, made for `creator` when there is none and there is room.
RTSPPresentation* presentationFor(const std::string& uri, RTSPServer* creator)
{
    // A presentation that exists keeps its first creator, whoever asks for it now. Only a new one
    // counts against the limit, so known URIs still work when the registry is full.
    if (RTSPPresentation* found = RTSPServer::findPresentation(uri))
        return found;
    if (presentations().size() >= RTSPServer::kMaxPresentations)
        return nullptr;
    presentations().push_back(ZUtils::make<RTSPPresentation>(uri, creator));
    return presentations().back().get();
}

} // namespace

// Adding a socket twice has no effect; otherwise a repeated PLAY would send that client each
// packet twice. The list holds a reference to the socket.
void RTSPPresentation::addSink(RTPSocket* sink)
{
    for (const ZUtils::Ptr<RTPSocket>& known : mSinks)
        if (known.get() == sink)
            return;
    mSinks.emplace_back(sink);
}

void RTSPPresentation::removeSink(RTPSocket* sink)
{
    mSinks.erase(std::remove_if(mSinks.begin(), mSinks.end(), [&](const auto& known) { return known.get() == sink; }),
                 mSinks.end());
}

void RTSPPresentation::readDone(ZIO::ReadStream* stream)
{
    // Holds the presentation until the call is over, even if its registry entry goes meanwhile.
    ZUtils::Ptr<RTSPPresentation> self(this);
    auto* recording = dynamic_cast<RTPSocket*>(stream);
    if (!recording)
        return;
    char payload[kMaxRTPPayload];
    uint32_t count = 0;
    RTPHeader header;
    ZUtils::Result result = recording->readPacket(payload, sizeof payload, &count, false, header);
    // A read that failed, has nothing yet or brought an empty payload is dropped without ending
    // the recording; the next packet brings a new call.
    if (ZUtils::failed(result) || result == ZIO::kNotYet || count == 0)
        return;
    // Players tell the codec by the payload type and frames by the marker and the
    // timestamps: they go on as the publisher sent them.
    std::vector<ZUtils::Ptr<RTPSocket>> sinks = mSinks;
    // The loop runs over a copy that holds its own references, so a sink removed during relay()
    // neither upsets the iteration nor disappears under it.
    for (const ZUtils::Ptr<RTPSocket>& sink : sinks)
        sink->relay(payload, count, header);
}

RTSPPresentation* RTSPServer::findPresentation(const std::string& uri)
{
    for (const ZUtils::Ptr<RTSPPresentation>& presentation : presentations())
        if (presentation->name() == uri)
            return presentation.get();
    return nullptr;
}

void RTSPServer::resetRegistries()
{
    records<Record>().clear();
    presentations().clear();
}

size_t RTSPServer::sessionCount()
{
    return records<Record>().size();
}

size_t RTSPServer::presentationCount()
{
    return presentations().size();
}

// Call this after the records, sinks or creator have been cleared, since any of them still keeps a
// presentation. The recording reference is checked apart from the one of SETUP because RECORD may
// name another URI than SETUP did.
void RTSPServer::removeUnused()
{
    auto used = [](const RTSPPresentation* presentation) {
        if (presentation->creator() || presentation->sinkCount() > 0)
            return true;
        for (const std::unique_ptr<Record>& record : records<Record>())
            if (record->presentation.get() == presentation || record->recording.get() == presentation)
                return true;
        return false;
    };
    auto& all = presentations();
    all.erase(
        std::remove_if(all.begin(), all.end(), [&](const auto& presentation) { return !used(presentation.get()); }),
        all.end());
}

// The pointer is not kept here: the new object holds itself until end() gives up that reference
// with release().
void RTSPServer::start(ServerImpl* server, Socket* connection, const std::string& origin)
{
    new (ZUtils::CAllocator::theAllocator()) RTSPServer(server, connection, origin);
}

RTSPServer::RTSPServer(ServerImpl* server, Socket* connection, const std::string& origin)
{
    attach(server, connection, origin);
    // A static setting of RTPSocket, so it applies to the sockets of all sessions and has to be in
    // place before the first SETUP connects one.
    RTPSocket::setPortRange(20000, 30000);
    // mRegistered is set only when the connection accepted the listener; the destructor relies on
    // it to decide whether there is one to take back.
    if (connectionIn() && ZUtils::succeeded(connectionIn()->setReadListener(this)))
        mRegistered = this;
}

// The connection may outlive this object, so it must not keep a listener pointer to it.
RTSPServer::~RTSPServer()
{
    if (mWriteRegistered && mConnection.out)
        mConnection.out->setWriteListener(nullptr);
    if (mConnection.in && mRegistered)
        mConnection.in->setReadListener(nullptr);
    mRegistered = nullptr;
}

// Ends the connection's part in the shared registries and then the object itself. mEnded makes a
// second call do nothing, so release() runs once. Since release() may destroy the object, it comes
// last, and readDone() and writeDone() hold a reference of their own across the call.
void RTSPServer::end()
{
    if (mEnded)
        return;
    mEnded = true;
    auto& all = records<Record>();
    // tearDown() erases the record from this same vector. Counting down keeps the indexes still to
    // visit valid: erasing entry 2 moves only the entries after it, which have been seen.
    for (size_t i = all.size(); i-- > 0;)
        if (all[i]->owner == this)
            tearDown(all[i].get());
    // With the records gone, dropping the creator removes this connection's last claim, so
    // removeUnused() can now free the presentations that nobody else uses.
    for (const ZUtils::Ptr<RTSPPresentation>& presentation : presentations())
        if (presentation->creator() == this)
            presentation->creatorGone();
    removeUnused();
    if (mWriteRegistered && mConnection.out)
        mConnection.out->setWriteListener(nullptr);
    mWriteRegistered = false;
    close(this);
    release();
}

// Writes until the peer takes no more and keeps the rest. With 300 bytes pending and 200 taken,
// 100 stay in mPending and a write listener is set, so writeDone() calls here again. The listener
// is taken off once nothing is left. A remainder above kMaxPending returns false, which makes the
// callers end the session.
bool RTSPServer::flush()
{
    size_t at = 0;
    while (at < mPending.size() && connectionOut()) {
        uint32_t written = 0;
        ZUtils::Result result =
            connectionOut()->write(mPending.data() + at, uint32_t(mPending.size() - at), &written, false);
        if (result == ZIO::kNotYet || (ZUtils::succeeded(result) && written == 0))
            break;
        if (ZUtils::failed(result))
            return false;
        at += written;
    }
    mPending.erase(0, at);
    if (!mPending.empty() && !mWriteRegistered && connectionOut())
        mWriteRegistered = ZUtils::succeeded(connectionOut()->setWriteListener(this));
    else if (mPending.empty() && mWriteRegistered) {
        connectionOut()->setWriteListener(nullptr);
        mWriteRegistered = false;
    }
    return connectionOut() && mPending.size() <= kMaxPending;
}

void RTSPServer::writeDone(ZIO::WriteStream*)
{
    // end() may release the last other reference, so this one keeps the object valid until the
    // method returns.
    ZUtils::Ptr<RTSPServer> self(this);
    if (!mEnded && !flush())
        end();
}

void RTSPServer::readDone(ZIO::ReadStream*)
{
    ZUtils::Ptr<RTSPServer> self(this);
    if (mEnded || !connectionIn())
        return;
    const Received received = receiveInto(mBuffer);
    if (received == Received::NotYet)
        return;
    if (received == Received::Ended) {
        end();
        return;
    }
    bool keep = parseRequests();
    // Answers go out first, also the last one before a close.
    if (!flush() || !keep)
        end();
}

// Takes as many complete requests as the buffer holds, so requests sent back to back are answered
// in order. True means wait for more bytes; false makes readDone() end the session after the
// queued answers were tried.
bool RTSPServer::parseRequests()
{
    while (!mBuffer.empty()) {
        RequestHead request;
        size_t consumed = 0;
        RequestHead::Status status = request.parse(mBuffer, consumed);
        // An unfinished head may wait for more bytes only up to this size, which bounds what a
        // peer can make the buffer hold.
        if (status == RequestHead::Incomplete)
            return mBuffer.size() <= kMaxRequestHead + kMaxBody;
        Reply reply("RTSP", 1, 0, 400, "Bad Request");
        // After a head that cannot be parsed there is no telling where the next request starts, so
        // the connection ends. CSeq is -1 because no number could be read.
        if (status != RequestHead::Complete) {
            reply.setHeader("CSeq", "-1");
            send(reply, std::string());
            return false;
        }
        int64_t length = request.contentLength();
        reply.setHeader("CSeq", std::to_string(sequenceOf(request.findHeader("CSeq"))));
        // The reply still says 400 from its construction, which is the answer for -2; a length of
        // 1025 or more changes it to 413.
        if (length == -2 || length > int64_t(kMaxBody)) {
            // A body that cannot be taken: its bytes would be read as requests.
            if (length > 0)
                reply.setStatus(413, "Request Entity Too Large");
            send(reply, std::string());
            return false;
        }
        size_t bodyLength = length > 0 ? size_t(length) : 0;
        // Nothing is consumed until the body is whole, and the head is parsed again on the next
        // read. A head of 120 bytes with a Content-Length of 300 waits for 420 bytes.
        if (mBuffer.size() < consumed + bodyLength)
            return true;
        std::string body = mBuffer.substr(consumed, bodyLength);
        mBuffer.erase(0, consumed + bodyLength);
        reply.setStatus(200, "OK");
        bool closeAfter = false;
        handle(request, body, reply, closeAfter);
        if (closeAfter || mEnded)
            return false;
    }
    return true;
}

// Only queues the answer; flush() does the writing. Content-Length is left out for an empty body.
void RTSPServer::send(Reply& reply, const std::string& body)
{
    reply.setHeader("Server", "ZServer/0.1");
    reply.setHeader("Date", formatHTTPDate(time(nullptr)));
    if (!body.empty())
        reply.setHeader("Content-Length", std::to_string(body.size()));
    mPending += reply.text();
    mPending += body;
}

RTSPServer::Record* RTSPServer::findRecord(const std::string& id)
{
    for (const std::unique_ptr<Record>& record : records<Record>())
        if (record->id == id)
            return record.get();
    return nullptr;
}

// Destroys the record, so the caller must not use the pointer afterwards. The listener goes first
// to stop packets reaching the presentation, and the socket is removed from every presentation
// because PLAY does not note in the record which one it joined.
void RTSPServer::tearDown(Record* record)
{
    record->rtp->setReadListener(nullptr);
    for (const ZUtils::Ptr<RTSPPresentation>& presentation : presentations())
        presentation->removeSink(record->rtp.get());
    auto& all = records<Record>();
    all.erase(std::remove_if(all.begin(), all.end(), [&](const auto& r) { return r.get() == record; }), all.end());
}

// Sends exactly one reply on each path. The checks run from version to session to CSeq before the
// method is looked at, so a request failing them changes no state, and the early returns leave
// closeAfter as the caller set it.
void RTSPServer::handle(const RequestHead& request, const std::string& body, Reply& reply, bool& closeAfter)
{
    const std::string& method = request.method();
    const std::string& uri = request.target();
    std::string responseBody;
    Record* record = nullptr;
    const std::string* sessionHeader = request.findHeader("Session");
    if (request.protocol() != "RTSP" || request.major() != 1 || request.minor() != 0) {
        reply.setStatus(505, "RTSP Version Not Supported");
        send(reply, responseBody);
        return;
    }
    // An empty value names no session (the client sends one before its first SETUP).
    if (sessionHeader && !sessionHeader->empty()) {
        // Parameters after the id are cut off: "0123456789ABCDEF;timeout=60" looks up the part
        // before the semicolon. A session of another connection gets the same answer as an unknown
        // one.
        record = findRecord(sessionHeader->substr(0, sessionHeader->find(';')));
        // Sessions serve only the connection that set them up.
        if (!record || record->owner != this) {
            reply.setStatus(454, "Session Not Found");
            send(reply, responseBody);
            return;
        }
    }
    // Set before the method runs, so the list belongs to the state before this request: a first
    // successful SETUP still answers with the methods of Init.
    reply.setHeader("Allow", allowText(mState));
    if (!request.findHeader("CSeq")) {
        reply.setStatus(400, "Bad Request");
        send(reply, responseBody);
        return;
    }
    bool recordingAllowed = peerIsLoopback() || (mServer && mServer->remoteRecordingAllowed());
    if (method == "OPTIONS") {
        reply.setHeader("Public", "DESCRIBE, SETUP, TEARDOWN, PLAY, ANNOUNCE, RECORD, OPTIONS");
    } else if (method == "ANNOUNCE") {
        // The tests are ordered so that presentationFor() is reached, and may create an entry,
        // only for a permitted request with a length. Another ANNOUNCE of the URI replaces the
        // description.
        RTSPPresentation* presentation = nullptr;
        if (!recordingAllowed)
            reply.setStatus(403, "Forbidden");
        else if (!request.findHeader("Content-Length"))
            reply.setStatus(411, "Length Required");
        else if (!(presentation = presentationFor(uri, this)))
            reply.setStatus(503, "Service Unavailable");
        else
            presentation->setDescription(body);
    } else if (method == "DESCRIBE") {
        RTSPPresentation* presentation = findPresentation(uri);
        if (!presentation) {
            reply.setStatus(404, "Not Found");
        } else {
            reply.setHeader("Content-Type", "application/sdp");
            responseBody = presentation->description();
        }
    } else if (method == "SETUP") {
        setup(request, reply);
    } else if (method == "TEARDOWN") {
        if (!record) {
            reply.setStatus(454, "Session Not Found");
        } else {
            tearDown(record);
            removeUnused();
            mState = Init;
        }
    } else if (method == "PLAY") {
        RTSPPresentation* presentation = findPresentation(uri);
        if (!record) {
            reply.setStatus(454, "Session Not Found");
        } else if (!presentation) {
            reply.setStatus(404, "Not Found");
        } else {
            // The presentation comes from the request URI, not from the record. Being listed as a
            // sink is what keeps it from removeUnused() while this client plays.
            presentation->addSink(record->rtp.get());
            record->rtp->setSending(true);
            reply.setHeader("Session", record->id);
            mState = Playing;
        }
    } else if (method == "RECORD") {
        RTSPPresentation* presentation = findPresentation(uri);
        if (!recordingAllowed) {
            reply.setStatus(403, "Forbidden");
        } else if (!record) {
            reply.setStatus(454, "Session Not Found");
        } else if (!presentation) {
            reply.setStatus(404, "Not Found");
        } else {
            // A second reader is refused by the socket; the answer stays 200.
            record->rtp->setSending(false);
            if (ZUtils::succeeded(record->rtp->setReadListener(presentation)))
                record->recording = presentation;
            reply.setHeader("Session", record->id);
            mState = Recording;
        }
    } else {
        reply.setStatus(501, "Not Implemented");
    }
    send(reply, responseBody);
    // A refusal with 403, also one set by setup(), closes the connection; other error statuses
    // leave it open for another request.
    closeAfter = reply.status() == 403;
}

// Creates a session or sets an error status; handle() sends the reply in both cases. The record
// and the new state come last, so a refused request leaves no session behind.
void RTSPServer::setup(const RequestHead& request, Reply& reply)
{
    const std::string* transportText = request.findHeader("Transport");
    TransportSpec transport;
    int low = 0;
    int high = 0;
    if (mState == Playing || mState == Recording) {
        reply.setStatus(455, "Method Not Valid in This State");
        return;
    }
    if (!transportText) {
        Z_LOG_ERROR("network", "no transport header");
        reply.setStatus(400, "Bad Request");
        return;
    }
    transport.parse(*transportText);
    if (!transport.range("client_port", low, high)) {
        Z_LOG_ERROR("network", "client ports not specified");
        reply.setStatus(400, "Bad Request");
        return;
    }
    ZUtils::Ptr<Address> peer;
    mConnection.socket->getRemoteAddress(peer.put());
    // Without a known peer address the host is empty, and the test below refuses the request. A
    // client_port without digits reads as 0 and is refused there too.
    std::string host = peer ? peer->getHost(true) : "";
    // RTP goes to the requester only, and never to a privileged port.
    if ((transport.has("destination") && transport.value("destination") != host) || low < 1024 || high < 1024 ||
        host.empty()) {
        reply.setStatus(403, "Forbidden");
        return;
    }
    size_t own = 0;
    for (const std::unique_ptr<Record>& record : records<Record>())
        own += record->owner == this ? 1 : 0;
    RTSPPresentation* presentation = presentationFor(request.target(), this);
    // A connection that already owns 8 records gets 503 for the ninth, even when the process still
    // has room.
    if (!presentation || records<Record>().size() >= kMaxSessions || own >= kMaxSessionsPerConnection) {
        reply.setStatus(503, "Service Unavailable");
        return;
    }
    auto rtp = ZUtils::make<RTPSocket>(peer.get());
    if (ZUtils::failed(rtp->connect(host.c_str(), low, high))) {
        reply.setStatus(500, "Internal Server Error");
        return;
    }
    rtp->setCNAME(request.target());
    auto record = std::make_unique<Record>(Record{presentation, newSessionId(), rtp, this, nullptr});
    // The client's own parameters are returned with the server's ports added, for example
    // ";server_port=20000-20001" at the end.
    transport.addRange("server_port", rtp->dataPort(), rtp->controlPort());
    reply.setHeader("Transport", transport.text());
    reply.setHeader("Session", record->id);
    // The move leaves the local pointer null, so the Session header has to be filled in before it.
    records<Record>().push_back(std::move(record));
    mState = Ready;
}

} // namespace ZNet
