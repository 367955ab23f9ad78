/*
 * Loads a text resource of key=value lines into the string table under the group named by its
 * section header. The resource is read whole, its line ends are normalised, and each entry is then
 * split into an interned key and its text. The two parallel collectors reach the table in one call
 * at the end, so an error during parsing adds no strings.
 */
#include "IniStringTable.h"

#include <string_view>

#include "IOLog.h"
#include "zio/URI.h"
#include "zio/URIManager.h"
#include "zutils/Allocator.h"
#include "zutils/Collectors.h"
#include "zutils/StringTable.h"
#include "zutils/Symbol.h"

namespace ZIO {

namespace {

ZUtils::String textOf(std::string_view part)
{
    // (A byte count of 0 would mean "up to the terminating zero".)
    return part.empty() ? ZUtils::String()
                        : ZUtils::String(part.data(), static_cast<uint32_t>(part.size()), ZUtils::String::UTF8);
}

} // namespace

ZUtils::Result IniFileStringLoader::readText(const char* uri, ZUtils::String& text)
{
    CURIManager manager;
    if (!manager)
        return ZUtils::lastError();
    ZUtils::Ptr<MediaObject> media;
    ZUtils::Result result = manager->resolve(uri, media.put());
    if (ZUtils::failed(result))
        return result;
    if (!media || !media->exists())
        return ZUtils::raiseErrorf(ZUtils::kFileNotFound, ioCategory(), "No string file %s", redactedURI(uri).utf8());
    ZUtils::Ptr<ReadStream> stream;
    result = media->openRead(0, 0, stream.put());
    if (ZUtils::failed(result))
        return result;
    // The size only sizes the buffer: a file that is shorter gives what it has.
    uint32_t size = static_cast<uint32_t>(media->size());
    // One more byte is needed for the terminating zero, and size + 1 would wrap to 0 for this
    // value.
    if (size == 0xFFFFFFFFu)
        return ZUtils::raiseError(ZUtils::kInvalidData, "String file too large", ioCategory());
    char* buffer = static_cast<char*>(ZUtils::CAllocator::theAllocator()->allocate(size + 1));
    if (!buffer)
        return ZUtils::raiseError(ZUtils::kFailure, "Out of memory for a string file", ioCategory());
    uint32_t filled = 0;
    // A read may return fewer bytes than asked for, so reading goes on behind what is already
    // there. A failure or an empty read ends the loop and keeps the text so far.
    while (filled < size) {
        uint32_t got = 0;
        if (ZUtils::failed(stream->read(buffer + filled, size - filled, &got, true)) || got == 0)
            break;
        filled += got;
    }
    buffer[filled] = 0;
    text = buffer;
    ZUtils::CAllocator::theAllocator()->free(buffer);
    return ZUtils::kSuccess;
}

ZUtils::Result IniFileStringLoader::load(const char* uri)
{
    ZUtils::String text;
    ZUtils::Result result = readText(uri, text);
    if (ZUtils::failed(result))
        return result;
    // This must come first: a backslash before "\r\n" is recognised as a continuation only once
    // the "\r" is gone.
    text.substitute("\r\n", "\n");
    // A line ending in a backslash goes on: its line break becomes the text's "\n".
    text.substitute("\\\n", "\\n");

    ZUtils::CSymbolManager symbols;
    ZUtils::CUInt32Collector ids;
    ZUtils::CStringCollector texts;
    if (!symbols || !ids || !texts)
        return ZUtils::lastError();
    std::string_view all(text.utf8(), text.spaceUsed());
    for (size_t at = 0; at < all.size();) {
        size_t end = all.find('\n', at);
        if (end == std::string_view::npos)
            end = all.size();
        std::string_view line = all.substr(at, end - at);
        // After a last line without a line break this lies past the end, which stops the loop.
        at = end + 1;
        // "[menu]" sets the group to "menu". The length test keeps a lone bracket from counting as
        // both ends.
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            if (!mGroup.empty())
                return ZUtils::raiseError(ZUtils::kInvalidData, "A string file holds one section header", ioCategory());
            mGroup = textOf(line.substr(1, line.size() - 2));
            continue;
        }
        // The first equals sign divides the line: "title=a=b" has the key "title" and the text
        // "a=b". Blanks around it are kept, and lines without one are skipped.
        size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        ZUtils::String key = textOf(line.substr(0, equals));
        ZUtils::String entry = textOf(line.substr(equals + 1));
        // Escapes become real line breaks only now, after the text has been cut into lines; done
        // earlier, they would split an entry in two.
        entry.substitute("\\n", "\n");
        uint32_t id = symbols->intern(key.utf8());
        const char* entryText = entry.utf8();
        ids->add(1, &id);
        texts->add(1, &entryText);
    }
    ZUtils::CStringTable table;
    if (!table)
        return ZUtils::lastError();
    return table->addList(mGroup.utf8(), ids.get(), texts.get());
}

} // namespace ZIO
