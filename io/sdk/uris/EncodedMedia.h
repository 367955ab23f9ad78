// Encoded media: a scheme handler that wraps another one and hands out, for a
// gzip-encoded media object, a decoder whose read streams deliver the decompressed
// contents ("ZIO::CEncodingHandler").
//
// Made by its factory the handler wraps nothing: it serves no scheme (the URI
// manager's discovery passes over it) and open fails with kInvalidData. Code inside
// the library gives it the handler to wrap with wrap().
#pragma once

#include "zio/Media.h"
#include "zio/MediaObjectView.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZIO {

class EncodingHandlerImpl : public ZUtils::Implement<URIHandler> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{7A2B9354-6397-11D7-9C53-0050DADF7A2A}");

    // The handler whose objects are decoded (a reference is kept).
    void wrap(URIHandler* handler) { mHandler = handler; }

    // The wrapped handler's scheme, or null.
    const char* scheme() override { return mHandler ? mHandler->scheme() : nullptr; }
    const char* description() override { return "Decodes the media object from the underlying stream"; }
    ZUtils::Result open(const char* uri, MediaObject** object) override;

    // Whether the object's encoding or MIME type names gzip.
    static bool isGzipEncoded(MediaObject* object);

private:
    ZUtils::Ptr<URIHandler> mHandler;
};

// A gzip-encoded media object seen through decompression. Everything but reading is
// the encoded object's (so size() is the encoded size); writing is not supported.
class Decoder : public MediaObjectView {
public:
    using MediaObjectView::MediaObjectView;

    // A stream of the decompressed contents: all of them (offset and length 0), or
    // `length` bytes from `offset`, which must lie within them.
    ZUtils::Result openRead(uint64_t offset, uint64_t length, ReadStream** stream) override;
    ZUtils::Result openWrite(uint64_t, WriteStream**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result list(ZUtils::EnumString**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result create(bool) override { return ZUtils::kNotImplemented; }
    ZUtils::Result remove() override { return ZUtils::kNotImplemented; }
    ZUtils::Result flush() override { return ZUtils::kFailure; }
};

} // namespace ZIO
