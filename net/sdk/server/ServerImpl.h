// The generic network server: listen entries (a URI and the handler of the resources
// under it), one listening socket per address, and one session per accepted
// connection chosen by the entry's scheme. A listening socket that reports a
// connection is accepted from until it has no more; the server's own poll holds its
// sessions' idle time-outs, whether or not the host ticks the engine.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "zio/Media.h"
#include "zio/Streams.h"
#include "znet/Net.h"
#include "znet/Server.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZNet {

class Session;

class ServerImpl : public ZUtils::Implement<Server, ZIO::ReadListener> {
public:
    // Seconds between two looks at the sessions' idle time-outs.
    static constexpr double kIdleCheckPeriod = 0.25;

    ServerImpl();
    ~ServerImpl() override;

    void listen(const char* uri, ZUtils::Unknown* handler) override;
    // A listening socket has a connection pending.
    void readDone(ZIO::ReadStream* stream) override;

    // Opens the resource of an absolute request URI through the handler of the
    // longest entry whose URI contains it on a path-segment boundary; 0x80000003
    // when no entry serves it.
    ZUtils::Result openResource(const std::string& uri, ZIO::MediaObject** object);

    // The sessions alive on the server's connections, told when it goes.
    void remember(Session* session) { mSessions.push_back(session); }
    void forget(Session* session);

    // ANNOUNCE and RECORD on the RTSP sessions from peers other than loopback.
    void allowRemoteRecording(bool allow) { mRemoteRecording = allow; }
    bool remoteRecordingAllowed() const { return mRemoteRecording; }

    // The monotonic seconds the idle time-outs count in; a test may put its own clock
    // in place (null: the engine's).
    static double now();
    static void setClock(double (*clock)());

    // "scheme://authority" of a URI text ("" without an authority).
    static std::string originOf(const std::string& uri);
    // Whether `uri` equals `mount` or continues it after a "/".
    static bool underMount(const std::string& uri, const std::string& mount);

private:
    static int pollCallback(void* context);
    // Ends the sessions that have stayed idle too long.
    void checkIdle();

    struct Entry {
        std::string text;
        std::string scheme;
        std::string origin;
        int port = 0;
        ZUtils::Ptr<ZIO::URIHandler> handler;
    };
    struct Listener {
        ZUtils::Ptr<Socket> socket;
        ZUtils::Ptr<ZIO::ReadStream> stream;
        int port = 0;
    };

    std::vector<Entry> mEntries;
    std::vector<Listener> mListeners;
    std::vector<Session*> mSessions;
    bool mRemoteRecording = false;
    double mNextIdleCheck = 0;
};

} // namespace ZNet
