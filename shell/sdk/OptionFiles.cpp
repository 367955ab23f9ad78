// Option files: "@uri" on a command line reads the words of a file as arguments.
#include "OptionsImpl.h"

#include <limits.h>
#include <stdlib.h>

#include "zio/Media.h"
#include "zio/URIManager.h"

namespace ZShell {

namespace {

// Reads the whole media object into `text`. False when a read fails, when the object
// is too large, or when it ends before its announced size.
bool readAll(ZIO::MediaObject* media, ZUtils::String& text)
{
    uint64_t size = media->size();
    bool sizeKnown = size != 0 && size != UINT64_MAX;
    if (sizeKnown && size > OptionsImpl::kMaxOptionFileSize)
        return false;
    ZUtils::Ptr<ZIO::ReadStream> stream;
    if (ZUtils::failed(media->openRead(0, 0, stream.put())) || !stream)
        return false;
    uint64_t total = 0;
    char buffer[4096];
    while (!sizeKnown || total < size) {
        uint32_t count = 0;
        if (ZUtils::failed(stream->read(buffer, sizeof buffer, &count, true)))
            return false;
        if (count == 0) // the end, or a stream that delivers nothing more
            break;
        if (sizeKnown && total + count > size)
            count = static_cast<uint32_t>(size - total);
        total += count;
        if (total > OptionsImpl::kMaxOptionFileSize)
            return false;
        text.appendData(buffer, count, ZUtils::String::UTF8);
    }
    return !sizeKnown || total == size;
}

// What tells two option files apart: the file's canonical path, else its URI.
ZUtils::String identityOf(ZIO::MediaObject* media)
{
    char canonical[PATH_MAX];
    if (*media->path() && realpath(media->path(), canonical))
        return ZUtils::String(canonical);
    return ZUtils::String(media->uri());
}

} // namespace

void OptionsImpl::readOptionsFile(const ZUtils::String& uri)
{
    ZUtils::String message;
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> media;
    if (uris)
        uris->resolve(uri.utf8(), media.put());
    if (!media || !media->exists()) {
        setError(message.printf("Could not open uri '%s'", uri.utf8()).utf8());
        return;
    }

    // A file that names itself, directly or through others, is not read again.
    ZUtils::String identity = identityOf(media.get());
    if (mOpenFiles.indexOf(identity) != ZUtils::Vector<ZUtils::String>::kNoIndex) {
        setError(message.printf("Option file '%s' includes itself", uri.utf8()).utf8());
        return;
    }
    if (mOpenFiles.count() >= kMaxOptionFileDepth) {
        setError(message.printf("Option files nested too deeply at '%s'", uri.utf8()).utf8());
        return;
    }

    ZUtils::String text;
    if (!readAll(media.get(), text)) {
        setError(message.printf("Could not read uri '%s' as an options file", uri.utf8()).utf8());
        return;
    }

    mOpenFiles.add(identity);
    ZUtils::StringIterator it = text.begin();
    ZUtils::String word;
    while (it.nextToken(ZUtils::String(" \r\n\t"), word))
        processArgument(word);
    mOpenFiles.removeAt(mOpenFiles.count() - 1);
}

} // namespace ZShell
