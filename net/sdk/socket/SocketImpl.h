// A TCP or UDP socket over a non-blocking POSIX handle; also the read and write
// stream of its connection. Waiting calls wait on a cooperative event that the
// socket manager sets when the handle becomes ready.
#pragma once

#include <stdint.h>

#include "zio/Streams.h"
#include "znet/Net.h"
#include "zutils/Implement.h"
#include "zutils/Uncounted.h"

namespace ZNet {

class SocketManager;

class SocketImpl : public ZUtils::Implement<Socket, ZIO::ReadStream, ZIO::WriteStream> {
public:
    SocketImpl();
    // A connected socket for an accepted handle.
    explicit SocketImpl(int handle);
    ~SocketImpl() override;

    ZUtils::Result getRemoteAddress(Address** address) override { return ZUtils::handOut(mRemote.get(), address); }
    ZUtils::Result getLocalAddress(Address** address) override { return ZUtils::handOut(mLocal.get(), address); }
    void setRemoteAddress(Address* address) override;
    void setAddresses(Address* local, Address* remote) override;
    void setLocalAddress(Address* address) override;
    bool isAlive() override;
    void setReuseAddress(bool reuse) override { mReuseAddress = reuse; }
    ZUtils::Result connect(bool wait) override;
    bool isConnected() override { return mState == Connected; }
    ZUtils::Result bind() override;
    ZUtils::Result accept(Socket** socket) override;
    void close() override;
    int shutdown() override;
    State getState() override { return mState; }

    ZUtils::Result read(void* buffer, uint32_t size, uint32_t* count, bool wait) override;
    ZUtils::Result advance(uint32_t, const void**, uint32_t*, bool) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setReadListener(ZIO::ReadListener* listener) override;
    ZUtils::Result write(const void* data, uint32_t size, uint32_t* written, bool wait) override;
    ZUtils::Result setWriteListener(ZIO::WriteListener* listener) override;

    // Ends a pending connect: connected, the next address tried, or Closed.
    void completeConnect();
    ZIO::ReadStream* readStream() { return this; }
    ZIO::WriteStream* writeStream() { return this; }

private:
    // The socket's own listener for its waits: sets the wait event. Lives inside the socket.
    class Waker : public ZUtils::Uncounted<ZIO::ReadListener, ZIO::WriteListener> {
    public:
        explicit Waker(SocketImpl& owner) : mOwner(owner) {}
        void readDone(ZIO::ReadStream*) override;
        void writeDone(ZIO::WriteStream*) override;

    private:
        SocketImpl& mOwner;
    };

    // Waits until the handle is readable (or writable) or the time has passed.
    void waitReady(bool forWrite, double seconds);
    // Runs `attempt` (one recv or send on the handle, the bytes moved or -1 with errno)
    // until it moves bytes or fails: again when interrupted and, with wait, once the
    // handle is ready; ZIO::kNotYet when it would block without wait. The bytes go to
    // *moved.
    template <class Transfer>
    ZUtils::Result transfer(bool forWrite, bool wait, uint32_t* moved, Transfer attempt);
    ZUtils::Result tryEntries(bool wait);
    // Waits until a pending connect has ended; its error (0: connected).
    int waitConnected();
    void makeNonBlocking();
    void setNoDelay();
    // Hands the manager `listener` (through `add`) as the one held in `held`, or with
    // null takes the held one back (through `remove`); a second listener fails.
    template <class Listener>
    ZUtils::Result replaceListener(Listener* listener, Listener*& held, const char* heldAlready,
                                   void (SocketManager::*add)(SocketImpl*, Listener*, int),
                                   void (SocketManager::*remove)(SocketImpl*, Listener*, int));

    ZUtils::Ptr<SocketManager> mManager;
    State mState = Closed;
    ZUtils::Ptr<Address> mLocal;
    ZUtils::Ptr<Address> mRemote;
    const addrinfo* mCursor = nullptr;
    bool mReuseAddress = false;
    int mHandle = -1;
    ZIO::ReadListener* mReadListener = nullptr;
    ZIO::WriteListener* mWriteListener = nullptr;
    int32_t mWaitEvent = -1;
    Waker mWaker{*this};
};

} // namespace ZNet
