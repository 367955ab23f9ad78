// A TCP socket: the engine's non-blocking socket (POSIX, polled by its socket manager)
// behind the application's socket and stream interfaces. The listeners registered here
// are told through a bridge that the engine's socket manager calls.
#pragma once

#include <stdint.h>

#include "hvnet/Net.h"
#include "hvnet/Streams.h"
#include "zio/Streams.h"
#include "znet/Net.h"
#include "zutils/Implement.h"
#include "zutils/Uncounted.h"

namespace HVNet {

class SocketImpl : public ZUtils::Implement<Socket, HVIO::ReadStream, HVIO::WriteStream> {
public:
    SocketImpl();
    // An accepted connection.
    explicit SocketImpl(ZNet::Socket* socket);
    ~SocketImpl() override;

    ZUtils::Result getRemoteAddress(Address** address) override { return ZUtils::handOut(mRemote.get(), address); }
    ZUtils::Result getLocalAddress(Address** address) override;
    void setRemoteAddress(Address* address) override;
    void setAddresses(Address* local, Address* remote) override;
    void setLocalAddress(Address* address) override;
    bool isAlive() override { return mSocket && mSocket->isAlive(); }
    void setReuseAddress(bool reuse) override;
    ZUtils::Result connect(bool wait) override;
    bool isConnected() override { return mSocket && mSocket->isConnected(); }
    ZUtils::Result listen() override;
    ZUtils::Result accept(Socket** socket) override;
    void close() override;
    void shutdown() override;

    ZUtils::Result read(void* buffer, uint32_t size, uint32_t* count, bool wait) override;
    ZUtils::Result setReadListener(HVIO::ReadListener* listener) override;
    ZUtils::Result write(const void* data, uint32_t size, uint32_t* count, bool wait) override;
    ZUtils::Result setWriteListener(HVIO::WriteListener* listener) override;

private:
    // Passes the engine socket's readiness on to this socket's listeners. Lives inside
    // the socket, which removes it from the engine's socket before it goes.
    class Bridge : public ZUtils::Uncounted<ZIO::ReadListener, ZIO::WriteListener> {
    public:
        explicit Bridge(SocketImpl& owner) : mOwner(owner) {}
        void readDone(ZIO::ReadStream*) override;
        void writeDone(ZIO::WriteStream*) override;

    private:
        SocketImpl& mOwner;
    };

    // The engine's result as ours: not yet is would block, a failure is kFailure.
    static ZUtils::Result streamResult(ZUtils::Result result);
    // Makes `listener` the one held in `held`, with the bridge registered in its place
    // on the engine's stream (through `set`), or with null unregisters the held one; a
    // second listener fails with `heldAlready`.
    template <class Stream, class EngineListener, class Listener>
    ZUtils::Result replaceListener(Listener* listener, Listener*& held, Stream* stream,
                                   ZUtils::Result (Stream::*set)(EngineListener*), const char* heldAlready);

    ZUtils::Ptr<ZNet::Socket> mSocket;
    ZUtils::Ptr<ZIO::ReadStream> mIn;
    ZUtils::Ptr<ZIO::WriteStream> mOut;
    ZUtils::Ptr<Address> mLocal;
    ZUtils::Ptr<Address> mRemote;
    HVIO::ReadListener* mReadListener = nullptr;
    HVIO::WriteListener* mWriteListener = nullptr;
    Bridge mBridge{*this};
};

} // namespace HVNet
