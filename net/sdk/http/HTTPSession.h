// HTTP/1.1 on one connection accepted by the generic server: GET and HEAD answered
// from the server's resources, persistent connections and pipelined requests answered
// in order, the body sent in pieces without waiting as the connection takes them.
//
// Every request comes from an untrusted peer: the head is bounded (431 and close
// beyond kMaxRequestHead), only origin-form targets (or absolute ones naming the
// entry's own authority) are served, the path is percent-decoded and its dot segments
// removed before the resource URI is built from the listen entry (never from Host),
// and a request carrying a body is answered and the connection closed.
#pragma once

#include <stdint.h>

#include <string>

#include "message/RequestHead.h"
#include "server/Session.h"
#include "zio/Media.h"
#include "zmessage/CallbackQueue.h"
#include "zmessage/TickBroadcaster.h"
#include "zutils/Implement.h"

namespace ZNet {

class HTTPSession
    : public ZUtils::Implement<ZIO::ReadListener, ZIO::WriteListener, ZMessage::TickListener, ZMessage::Callback>,
      public Session {
public:
    enum State { Waiting, Handling, Sending, WaitWrite, WaitBody, Ended };

    // Seconds a connection may stay silent between requests.
    static constexpr float kIdleSeconds = 15.0f;
    static constexpr uint32_t kPiece = 2048;
    // Received bytes kept while an answer goes out; beyond that the session ends.
    static constexpr size_t kMaxBuffered = 4 * kMaxRequestHead;

    // A session owning itself for the accepted connection.
    static void start(ServerImpl* server, Socket* connection, const std::string& origin);

    HTTPSession(ServerImpl* server, Socket* connection, const std::string& origin);
    ~HTTPSession() override;

    void readDone(ZIO::ReadStream* stream) override;
    void writeDone(ZIO::WriteStream* stream) override;
    ZUtils::Result tick(ZMessage::TickBroadcaster* broadcaster, uint32_t tag, float seconds) override;
    ZUtils::Result invoke() override;
    // Ends the session when it has waited for a request for kIdleSeconds.
    void checkIdle(double now) override;

    State state() const { return mState; }

    // The path of a request target made safe: origin form (or absolute form naming
    // `origin`), percent-decoded, dot segments removed, no query. False when it
    // cannot be served.
    static bool resourcePath(const std::string& target, const std::string& origin, std::string& path);

private:
    // The body stream's listener: data for the body have arrived.
    class BodyListener : public ZUtils::Implement<ZIO::ReadListener> {
    public:
        explicit BodyListener(HTTPSession& owner) : mOwner(owner) {}
        void readDone(ZIO::ReadStream*) override { mOwner.pump(); }

    private:
        HTTPSession& mOwner;
    };

    void parseRequests();
    void handleRequest(const RequestHead& request);
    // Answers with the status and no body, then ends the session.
    void refuse(uint32_t status, const char* reason);
    void setState(State state);
    void pump();
    // Whether the answer's body has bytes or its last chunk still to send.
    bool bodyLeft() const;
    // Reads the next piece of the body into the pending bytes (framed as a chunk when
    // chunked); kNotYet when the body has nothing yet. A failed read ends the body.
    ZUtils::Result readBodyPiece();
    // Writes what is pending without waiting; false when the connection failed.
    bool writePending();
    void finishBody();
    void armIdle();
    void disarmIdle();

    State mState = Waiting;
    ZUtils::Ptr<BodyListener> mBodyListener;
    std::string mBuffer;
    ZUtils::Ptr<ZIO::ReadStream> mBody;
    bool mCloseAfter = false;
    uint64_t mRemaining = 0;
    bool mChunked = false;
    bool mLastChunk = false;
    std::string mPending;
    size_t mPendingAt = 0;
    // The engine's tick broadcaster, asked once per session rather than once per request.
    ZMessage::CTickBroadcaster mTicks;
    bool mIdleArmed = false;
    // When the session began to wait for a request (the server's clock), while it waits.
    double mIdleSince = -1;
    bool mWriteRegistered = false;
    bool mBodyRegistered = false;
    bool mReleased = false;
};

} // namespace ZNet
