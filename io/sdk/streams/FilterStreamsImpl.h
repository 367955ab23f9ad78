// The common part of the filter streams, and the plain buffering layer
// ("ZIO::CBufferStream").
//
// A filter stream reads its source in blocks of up to 8192 bytes into its own
// buffer; its filter step turns buffered input into output written straight into
// the caller's buffer. It hears its source through a hidden ReadListener face and
// tells its own client, when input is already buffered, through a deferred call of
// the engine's callback queue (a hidden Callback face); neither face is answered by
// queryInterface.
#pragma once

#include <stdint.h>

#include "zio/FilterStreams.h"
#include "zmessage/CallbackQueue.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZIO {

class FilterStream : public ZUtils::Implement<LayeredReadStream>, private ReadListener, private ZMessage::Callback {
public:
    static constexpr uint32_t kInputSize = 8192;

    ~FilterStream() override;

    ZUtils::Result queryInterface(const ZUtils::UUID& id, void** out) override
    {
        return Implement::queryInterface(id, out);
    }
    uint32_t addRef() override { return Implement::addRef(); }
    uint32_t release() override { return Implement::release(); }

    ZUtils::Result read(void* buffer, uint32_t size, uint32_t* count, bool wait) override;
    ZUtils::Result advance(uint32_t skip, const void** data, uint32_t* size, bool wait) override;
    ZUtils::Result setReadListener(ReadListener* listener) override;
    ZUtils::Result setSource(ReadStream* source) override;

protected:
    explicit FilterStream(ReadStream* source);

    // Turns buffered input into at most `outSize` bytes of output; sets mFinished
    // once the last byte has been produced.
    virtual ZUtils::Result filter(void* out, uint32_t outSize, uint32_t* produced) = 0;

    // Reads the next block of the source when the buffer is used up: 0 (also when
    // input is still buffered), kNotYet, or the source's failure. A source that
    // reports its end sets mSourceEnded.
    ZUtils::Result refill(bool wait);
    uint32_t buffered() const { return mFill - mPosition; }

    ZUtils::Ptr<ReadStream> mSource;
    uint8_t mInput[kInputSize];
    uint32_t mPosition = 0;
    uint32_t mFill = 0;
    bool mFinished = false;
    bool mSourceEnded = false;

private:
    // ReadListener: the source has data.
    void readDone(ReadStream* source) override;
    // Callback: the deferred call of setReadListener.
    ZUtils::Result invoke() override;

    void listenToSource(bool listen);
    void postDeferredCall();

    ReadListener* mClient = nullptr;
    bool mListeningToSource = false;
};

class BufferStream final : public FilterStream {
public:
    BufferStream() : FilterStream(nullptr) {}

protected:
    ZUtils::Result filter(void* out, uint32_t outSize, uint32_t* produced) override;
};

} // namespace ZIO
