// The memory data stream ("ZIO::CDataStream"): a growable buffer written through the
// WriteStream side and read, in order, through the ReadStream side.
//
// A read that waits blocks the calling cooperative task on an event that is set while
// unread data exist or the stream is closed. A registered read listener is told
// through the engine's callback queue, outside the call that wrote or closed.
#pragma once

#include <stdint.h>

#include "streams/WriteRoom.h"
#include "zio/MemoryStream.h"
#include "zio/Streams.h"
#include "zmessage/CallbackQueue.h"
#include "zutils/Implement.h"

namespace ZIO {

class DataStreamImpl : public ZUtils::Implement<DataStream, ReadStream, WriteStream>,
                       public WriteRoom,
                       private ZMessage::Callback {
public:
    DataStreamImpl();
    ~DataStreamImpl() override;

    // The callback face is not answered by queryInterface; it shares the count.
    ZUtils::Result queryInterface(const ZUtils::UUID& id, void** out) override
    {
        return Implement::queryInterface(id, out);
    }
    uint32_t addRef() override { return Implement::addRef(); }
    uint32_t release() override { return Implement::release(); }

    // DataStream
    uint8_t byteAt(uint32_t index) override;
    uint32_t available() override { return mWritePosition - mReadPosition; }
    ZUtils::Result close() override;
    ZUtils::Result setCapacity(uint32_t capacity) override;
    uint8_t* data() override { return mBuffer ? mBuffer + mReadPosition : nullptr; }

    // ReadStream
    ZUtils::Result read(void* buffer, uint32_t size, uint32_t* count, bool wait) override;
    ZUtils::Result advance(uint32_t skip, const void** data, uint32_t* size, bool wait) override;
    ZUtils::Result setReadListener(ReadListener* listener) override;

    // WriteStream
    ZUtils::Result write(const void* data, uint32_t size, uint32_t* written, bool wait) override;
    ZUtils::Result setWriteListener(WriteListener* listener) override;
    // WriteRoom
    void reserveRoom(uint32_t bytes) override { makeRoom(bytes); }

private:
    // Callback: tells the listener while it stays registered and there is something
    // to tell.
    ZUtils::Result invoke() override;

    bool hasNews() const { return mWritePosition > mReadPosition || mEnded; }
    // Posts the callback when a listener is registered and there is something to tell.
    void notifyListener();
    // Makes room for n more bytes behind the write position.
    ZUtils::Result makeRoom(uint32_t n);

    int32_t mEvent;
    // Readers waiting inside read, and whether the event was set since its last reset.
    uint32_t mWaiters = 0;
    bool mSignalled = false;
    ReadListener* mListener = nullptr;
    uint8_t* mBuffer = nullptr;
    uint32_t mCapacity = 0;
    uint32_t mReadPosition = 0;
    uint32_t mWritePosition = 0;
    bool mEnded = false;
};

} // namespace ZIO
