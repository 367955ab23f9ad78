/*
 * Presents the process's standard streams as media objects chosen by name. Opening looks the name
 * up in a table and makes an object holding an input, an output or both; that object then makes
 * the streams that do the actual reading and writing. Streams reach the C file handles through
 * their object, so those opened on one object share its position and buffering.
 */
#include "StdProtocol.h"

#include <string.h>

#include "IOLog.h"
#include "zio/URI.h"
#include "zio/URIManager.h"
#include "zutils/Allocator.h"

namespace ZIO {

namespace {

// The handles are fetched through functions because stdin, stdout and stderr need not be constant
// expressions, which a constexpr table requires.
struct StandardStream {
    const char* name;
    FILE* (*input)();
    FILE* (*output)();
};

FILE* none()
{
    return nullptr;
}
FILE* standardInput()
{
    return stdin;
}
FILE* standardOutput()
{
    return stdout;
}
FILE* standardError()
{
    return stderr;
}

constexpr StandardStream kStreams[] = {
    {"in", standardInput, none},
    {"out", none, standardOutput},
    {"err", none, standardError},
    {"inout", standardInput, standardOutput},
    {"inerr", standardInput, standardError},
};

} // namespace

ZUtils::Result StdStreamProtocol::open(const char* uri, MediaObject** object)
{
    *object = nullptr;
    URI parsed(uri);
    for (const StandardStream& stream : kStreams) {
        // The name must match exactly: "inout" gives an object that reads and writes, while "in"
        // gives one whose output is null.
        if (strcmp(parsed.getSchemeSpecificPart(), stream.name) != 0)
            continue;
        StdStreamObject* made =
            new (ZUtils::CAllocator::theAllocator()) StdStreamObject(stream.input(), stream.output(), uri);
        if (!made)
            return ZUtils::raiseError(ZUtils::kFailure, nullptr, ioCategory());
        *object = made;
        return ZUtils::kSuccess;
    }
    return ZUtils::kFailure;
}

StdStreamObject::StdStreamObject(FILE* in, FILE* out, const char* uri) : mIn(in), mOut(out), mUri(uri)
{
    // The type of a text file.
    CURIManager manager;
    const char* mimeType = nullptr;
    const char* encoding = nullptr;
    if (manager) {
        manager->getMimeType("text.txt", &mimeType, &encoding);
        mMimeType = mimeType;
        mEncoding = encoding;
    }
}

ZUtils::Result StdStreamObject::openRead(uint64_t offset, uint64_t length, ReadStream** stream)
{
    // Only the stream as a whole can be read, from wherever it stands now; a range is refused
    // because nothing here seeks.
    if (!mIn || offset != 0 || length != 0)
        return ZUtils::kFailure;
    StdStreamImpl* made = new (ZUtils::CAllocator::theAllocator()) StdStreamImpl(this);
    if (!made)
        return ZUtils::raiseError(ZUtils::kFailure, nullptr, ioCategory());
    *stream = made;
    return ZUtils::kSuccess;
}

ZUtils::Result StdStreamObject::openWrite(uint64_t offset, WriteStream** stream)
{
    if (!mOut || offset != 0)
        return ZUtils::kFailure;
    StdStreamImpl* made = new (ZUtils::CAllocator::theAllocator()) StdStreamImpl(this);
    if (!made)
        return ZUtils::raiseError(ZUtils::kFailure, nullptr, ioCategory());
    *stream = made;
    return ZUtils::kSuccess;
}

ZUtils::Result StdStreamObject::flush()
{
    if (mOut)
        fflush(mOut);
    return ZUtils::kSuccess;
}

ZUtils::Result StdStreamObject::notifyReady(MediaObjectListener* listener)
{
    // The object is ready from the start, so the listener is called before this method returns.
    if (listener)
        listener->mediaReady(this);
    return ZUtils::kSuccess;
}

ZUtils::Result StdStreamImpl::read(void* buffer, uint32_t size, uint32_t* count, bool)
{
    *count = 0;
    if (size == 0)
        return ZUtils::kSuccess;
    FILE* in = mObject->input();
    if (!in)
        return ZUtils::raiseError(ZUtils::resultCode(0x80040002), "Not a readable stream", ioCategory());
    char* text = static_cast<char*>(buffer);
    // At the end of the input fgets stores nothing, and this zero makes the length below 0. The
    // end is therefore reported as success with a count of 0.
    text[0] = 0;
    // fgets takes an int and uses one byte for its terminating zero, so a size of 80 yields at
    // most 79 characters. Each call stops after a line break, which is kept in the text; a longer
    // line arrives over several reads.
    int room = size > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int>(size);
    if (!fgets(text, room, in) && ferror(in))
        return ZUtils::kFailure;
    *count = static_cast<uint32_t>(strlen(text));
    return ZUtils::kSuccess;
}

ZUtils::Result StdStreamImpl::setReadListener(ReadListener* listener)
{
    if (!listener) {
        mListener = nullptr;
        return ZUtils::kSuccess;
    }
    // A listener must be cleared with null before another can be set.
    if (mListener)
        return ZUtils::raiseError(ZUtils::resultCode(0x80040A02), "A listener has already been set", ioCategory());
    mListener = listener;
    // The listener may drop the last outside reference during its callback; this one keeps the
    // stream alive until the loop has ended.
    ZUtils::Ptr<ReadStream> keepAlive(this);
    // The listener is called on this thread, again and again, until it clears itself through
    // setReadListener with null. The call that set it returns only then.
    while (mListener)
        mListener->readDone(this);
    return ZUtils::kSuccess;
}

ZUtils::Result StdStreamImpl::write(const void* data, uint32_t size, uint32_t* written, bool)
{
    *written = 0;
    FILE* out = mObject->output();
    if (!out)
        return ZUtils::raiseError(ZUtils::resultCode(0x80040003), "Not a writeable stream", ioCategory());
    *written = static_cast<uint32_t>(fwrite(data, 1, size, out));
    // Flushed after each write, so the output appears at once and doesn't wait in the C library's
    // buffer.
    mObject->flush();
    return ZUtils::kSuccess;
}

ZUtils::Result StdStreamImpl::setWriteListener(WriteListener*)
{
    return ZUtils::raiseError(ZUtils::kNotImplemented, "StdStreamImpl::setWriter() not implemented", ioCategory());
}

} // namespace ZIO
