// The RTSP/1.0 session the generic server starts for each connection on an "rtsp"
// entry, and the relay behind it: a client ANNOUNCEs a presentation (its SDP), sets up
// an RTP socket pair and RECORDs into it; other clients DESCRIBE, SETUP and PLAY it, and
// every RTP payload recorded into the presentation is sent on to every playing client
// with the payload type, marker and timestamps its publisher gave it.
//
// Against untrusted peers: request heads are bounded, bodies at most 1024 bytes (413
// and close beyond, 400 for a length that is not a number), presentations and sessions
// are limited in number (sessions also per connection), session ids hold 64 random
// bits and serve only the connection that made them (its sessions end with it), RTP
// goes only to the requesting host, and ANNOUNCE and RECORD are taken only from
// loopback peers unless the server allows more. A presentation lives while the
// connection that made it lives or a session uses it (set up for it, playing it or
// recording into it); then it is removed and its place is free again.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "RTPSocket.h"
#include "message/RequestHead.h"
#include "server/Session.h"
#include "zutils/Implement.h"

namespace ZNet {

class RTSPServer;

class RTSPPresentation : public ZUtils::Implement<ZIO::ReadListener> {
public:
    RTSPPresentation(std::string name, RTSPServer* creator) : mName(std::move(name)), mCreator(creator) {}
    const std::string& name() const { return mName; }
    const std::string& description() const { return mDescription; }
    void setDescription(std::string text) { mDescription = std::move(text); }
    void addSink(RTPSocket* sink);
    void removeSink(RTPSocket* sink);
    size_t sinkCount() const { return mSinks.size(); }
    // The connection that made it, while that connection lives.
    RTSPServer* creator() const { return mCreator; }
    void creatorGone() { mCreator = nullptr; }
    // The recording RTP socket has a packet: its whole payload goes to every sink.
    void readDone(ZIO::ReadStream* stream) override;

private:
    std::string mName;
    std::string mDescription;
    std::vector<ZUtils::Ptr<RTPSocket>> mSinks;
    RTSPServer* mCreator;
};

class RTSPServer : public ZUtils::Implement<ZIO::ReadListener, ZIO::WriteListener>, public Session {
public:
    enum State { Init, Ready, Playing, Recording };

    static constexpr size_t kMaxBody = 1024;
    static constexpr size_t kMaxPresentations = 64;
    static constexpr size_t kMaxSessions = 256;
    static constexpr size_t kMaxSessionsPerConnection = 8;
    // Answer bytes kept for a peer that does not read them; beyond that the session ends.
    static constexpr size_t kMaxPending = 64 * 1024;

    // A session owning itself for the accepted connection.
    static void start(ServerImpl* server, Socket* connection, const std::string& origin);
    RTSPServer(ServerImpl* server, Socket* connection, const std::string& origin);
    ~RTSPServer() override;

    void readDone(ZIO::ReadStream* stream) override;
    // The connection takes bytes again.
    void writeDone(ZIO::WriteStream* stream) override;

    // The process-wide presentation of that exact URI text, or null.
    static RTSPPresentation* findPresentation(const std::string& uri);
    // Every presentation and session record is forgotten (tests).
    static void resetRegistries();
    static size_t sessionCount();
    static size_t presentationCount();

private:
    struct Record;

    // Handles the complete requests in the buffer; false when the session ended.
    bool parseRequests();
    void handle(const RequestHead& request, const std::string& body, Reply& reply, bool& closeAfter);
    void setup(const RequestHead& request, Reply& reply);
    Record* findRecord(const std::string& id);
    void tearDown(Record* record);
    // Removes the presentations that nothing uses any more.
    static void removeUnused();
    void end();
    void send(Reply& reply, const std::string& body);
    // Writes the pending answers without waiting; false when the connection failed.
    bool flush();

    State mState = Init;
    std::string mBuffer;
    std::string mPending;
    bool mWriteRegistered = false;
    bool mEnded = false;
};

} // namespace ZNet
