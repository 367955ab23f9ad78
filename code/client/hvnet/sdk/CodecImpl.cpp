/*
 * Codes objects through an engine binary codec working on an in-memory data stream, with the
 * caller's stream touched only at the edges. Reading copies the whole input into memory before
 * decoding starts; writing collects the coded bytes there until end() sends them. Each beginWrite
 * or beginRead starts with a fresh codec and data stream.
 */
#include "CodecImpl.h"

#include "zio/BinaryCodec.h"
#include "zio/CodecClassFilter.h"

namespace HVNet {

// The list is only stored here and reaches the codec in begin(), so it must be set before
// beginRead to limit that read.
ZUtils::Result CodecImpl::allowOnlyClasses(const ZUtils::UUID* classes, uint32_t count)
{
    mLimited = classes != nullptr;
    mAllowed.assign(classes, classes ? classes + count : classes);
    return ZUtils::kSuccess;
}

ZUtils::Result CodecImpl::begin()
{
    mOut.reset();
    mData.create(ZIO::CDataStream::kCLSID);
    mCodec.create(ZIO::CBinaryCodec::kCLSID);
    if (!mData || !mCodec)
        return ZUtils::kFailure;
    if (!mLimited)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ZIO::CodecClassFilter> filter;
    if (ZUtils::failed(filter.query(mCodec.get())))
        return ZUtils::kFailure;
    // An empty list still limits: nothing may be made.
    static const ZUtils::UUID kNone{};
    // data() of an empty vector may be null, so kNone supplies a valid pointer to go with the
    // count of 0.
    return filter->allowOnlyClasses(mAllowed.empty() ? &kNone : mAllowed.data(), uint32_t(mAllowed.size()));
}

ZUtils::Result CodecImpl::beginWrite(HVIO::WriteStream* stream)
{
    ZUtils::Result result = begin();
    ZUtils::Ptr<ZIO::WriteStream> into;
    if (ZUtils::succeeded(result))
        result = into.query(mData.get());
    if (ZUtils::succeeded(result))
        result = mCodec->beginWrite(into.get());
    // Set only once everything has succeeded, because end() takes a set mOut to mean that there is
    // output to send.
    if (ZUtils::succeeded(result))
        mOut = stream;
    return result;
}

ZUtils::Result CodecImpl::beginRead(HVIO::ReadStream* stream)
{
    ZUtils::Result result = begin();
    ZUtils::Ptr<ZIO::WriteStream> into;
    ZUtils::Ptr<ZIO::ReadStream> from;
    if (ZUtils::succeeded(result))
        result = into.query(mData.get());
    if (ZUtils::succeeded(result))
        result = from.query(mData.get());
    for (;;) {
        if (ZUtils::failed(result))
            return result;
        uint8_t bytes[4096];
        uint32_t count = 0;
        result = stream->read(bytes, sizeof bytes, &count, true);
        if (result != ZUtils::kSuccess || count == 0)
            break;
        uint32_t written = 0;
        result = into->write(bytes, count, &written, true);
        if (ZUtils::succeeded(result) && written != count)
            result = ZUtils::kFailure;
    }
    if (ZUtils::failed(result))
        return result;
    // The input is complete at this point, so the data stream is closed before the codec starts on
    // it.
    mData->close();
    return mCodec->beginRead(from.get());
}

ZUtils::Result CodecImpl::codeObject(const char* name, ZUtils::Unknown* outer, const ZUtils::UUID& iid, void** object,
                                     uint32_t flags)
{
    return mCodec ? mCodec->codeObject(name, outer, iid, object, flags) : ZUtils::kFailure;
}

ZUtils::Result CodecImpl::end()
{
    if (!mCodec)
        return ZUtils::kFailure;
    if (!mOut)
        return ZUtils::kSuccess;
    // Pointer and length are taken after this call, since bytes it adds to mData would otherwise
    // be missed.
    ZUtils::Result result = mCodec->syncLevel();
    const uint8_t* bytes = mData->data();
    uint32_t left = mData->available();
    while (ZUtils::succeeded(result) && left > 0) {
        uint32_t written = 0;
        result = mOut->write(bytes, left, &written, true);
        // A stream may take part of the bytes, say 6 of 10, and the loop offers the other 4; a
        // success that takes none would repeat forever, so it counts as failure.
        if (ZUtils::succeeded(result) && written == 0)
            result = ZUtils::kFailure;
        bytes += written;
        left -= written;
    }
    // Released on failure too, so a second end() sends nothing.
    mOut.reset();
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

} // namespace HVNet
