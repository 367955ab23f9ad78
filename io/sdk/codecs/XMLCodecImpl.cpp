// ZIO::XMLCodecImpl: the XML persistence codec, over a libxml2 document.
//
// What is where:
//   helpers              locale-free numbers, base64, libxml2 stream callbacks,
//                        element and attribute walking
//   Beginning            reset, beginWrite, beginRead, syncLevel, element writing and
//                        expecting, groups
//   Values               integers, floats, vectors, boxes, identifiers, symbols,
//                        strings, data, arrays, weak references
//   Objects              writeObject and readObject
#include "XMLCodecImpl.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <charconv>
#include <type_traits>

#include <libxml/parser.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlsave.h>

#include "IOLog.h"
#include "zmath/Box.h"
#include "zmath/Color.h"
#include "zmath/Quat.h"
#include "zmath/Vec4f.h"
#include "zmath/Vector.h"
#include "zutils/Allocator.h"
#include "zutils/LogSite.h"
#include "zutils/Symbol.h"

namespace ZIO {

namespace {

constexpr ZUtils::Result kFormatError = ZUtils::resultCode(0x80040004);
// The document element of a database, whose documents are written as they go.
constexpr const char* kStreamedDocumentElement = "database";

const xmlChar* xml(const char* text)
{
    return reinterpret_cast<const xmlChar*>(text);
}
const char* text(const xmlChar* xmlText)
{
    return reinterpret_cast<const char*>(xmlText);
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The next integer of the text: decimal, "0x" hexadecimal or leading-zero octal, with
// an optional sign; a negative number gives its two's complement.
bool parseInteger(const char*& at, uint64_t* value)
{
    while (isBlank(*at))
        ++at;
    char* end = nullptr;
    *value = strtoull(at, &end, 0);
    // strtoull leaves end at the start when it finds no digits, which is how text without a number
    // is told from a real 0.
    if (end == at)
        return false;
    // Moving the cursor lets the next call go on from here: "5 1" gives 5, then 1.
    at = end;
    return true;
}

// The next float of the text, read the same whatever the process's locale.
bool parseFloat(const char*& at, float* value)
{
    // from_chars skips no leading blanks and takes no plus sign, so both are passed over by hand.
    // A minus sign is left for it to read.
    while (isBlank(*at))
        ++at;
    if (*at == '+')
        ++at;
    const char* end = at + strlen(at);
    std::from_chars_result parsed = std::from_chars(at, end, *value, std::chars_format::general);
    // A number out of a float's range fails here too, not just text that is no number.
    if (parsed.ec != std::errc())
        return false;
    at = parsed.ptr;
    return true;
}

// The shortest decimal text that reads back as the same float.
void appendFloat(ZUtils::String& out, float value)
{
    char buffer[32];
    // to_chars writes no terminator, so one byte of the buffer is held back for it.
    std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer - 1, value);
    *written.ptr = 0;
    out += buffer;
}

// Indexed by a six-bit value; base64Value is the inverse.
constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int base64Value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// Base64 starting with a line feed, a line feed after every 76 characters and one
// after a shorter last line.
ZUtils::String encodeBase64(const uint8_t* data, uint32_t size)
{
    ZUtils::String out("\n");
    uint32_t column = 0;
    auto put = [&](char c) {
        char one[2] = {c, 0};
        out += one;
        // A full line of 76 characters holds 57 bytes of data.
        if (++column == 76) {
            out += "\n";
            column = 0;
        }
    };
    for (uint32_t i = 0; i < size; i += 3) {
        uint32_t n = size - i < 3 ? size - i : 3;
        // Up to three bytes are packed from the top of 24 bits and cut into four six-bit values;
        // missing bytes count as zero bits and their characters become "=". The single byte 0x4D
        // gives the values 19 and 16, hence "TQ==".
        uint32_t bits = static_cast<uint32_t>(data[i]) << 16;
        if (n > 1)
            bits |= static_cast<uint32_t>(data[i + 1]) << 8;
        if (n > 2)
            bits |= data[i + 2];
        put(kBase64Alphabet[(bits >> 18) & 63]);
        put(kBase64Alphabet[(bits >> 12) & 63]);
        put(n > 1 ? kBase64Alphabet[(bits >> 6) & 63] : '=');
        put(n > 2 ? kBase64Alphabet[bits & 63] : '=');
    }
    // After an exactly full last line the column is back at 0 and its line feed is already there.
    // Empty data gives the opening line feed alone.
    if (column)
        out += "\n";
    return out;
}

// The number of bytes the base64 text decodes to, passing over characters outside
// the alphabet; 0, with the corruption logged, when the characters do not make
// whole groups of four.
uint32_t decodedBase64Size(const char* encoded)
{
    uint32_t characters = 0;
    uint32_t padding = 0;
    for (const char* c = encoded; *c; ++c) {
        if (*c == '=') {
            ++characters;
            ++padding;
        } else if (base64Value(*c) >= 0) {
            ++characters;
        }
    }
    if (characters % 4) {
        static constinit ZUtils::LogSite site{ZUtils::kLogError, "io", "io/sdk/xmlcodec", 1095};
        if (site.enabled())
            site.write("Corrupted input base64 data.");
        return 0;
    }
    // Every group of four stands for three bytes, less one for each padding character, of which
    // two at most count. Eight characters with one "=" among them give 6 - 1 = 5 bytes.
    uint32_t size = characters / 4 * 3;
    return padding < size ? size - (padding > 2 ? 2 : padding) : 0;
}

// Writes no more than size bytes, whatever the length of the text. Padding and blanks have no
// value in the alphabet and are passed over, as decodedBase64Size passes over the blanks.
void decodeBase64(const char* encoded, uint8_t* out, uint32_t size)
{
    uint32_t bits = 0;
    uint32_t count = 0;
    uint32_t written = 0;
    for (const char* c = encoded; *c && written < size; ++c) {
        int value = base64Value(*c);
        if (value < 0)
            continue;
        bits = bits << 6 | static_cast<uint32_t>(value);
        count += 6;
        // Only the low count bits are still to be written; older ones drift up and are cut off by
        // the cast. For "TQ" the count goes 6, 12, then 4, and 1232 >> 4 gives back 0x4D.
        if (count >= 8) {
            count -= 8;
            out[written++] = static_cast<uint8_t>(bits >> count);
        }
    }
}

// The write callback for libxml2, which takes a negative result as an error. The stream may accept
// less than it is offered, so the loop offers the rest again. A stream that accepts nothing ends
// the loop, and the short total is reported as -1.
int writeToStream(void* context, const char* buffer, int length)
{
    WriteStream* stream = static_cast<WriteStream*>(context);
    int total = 0;
    while (total < length) {
        uint32_t written = 0;
        if (ZUtils::failed(stream->write(buffer + total, static_cast<uint32_t>(length - total), &written, true)))
            return -1;
        if (written == 0)
            break;
        total += static_cast<int>(written);
    }
    return total == length ? total : -1;
}

// The parser's input: the stream, and the bytes read from it so far.
struct ParserInput {
    ReadStream* stream;
    // Ends up in mDocumentBytes, which readBound gives out.
    uint64_t bytes;
};

int readFromStream(void* context, char* buffer, int length)
{
    ParserInput* input = static_cast<ParserInput*>(context);
    uint32_t count = 0;
    // A successful read of 0 bytes is passed on as 0, which libxml2 takes for the end of the
    // input.
    if (ZUtils::failed(input->stream->read(buffer, static_cast<uint32_t>(length), &count, true)))
        return -1;
    input->bytes += count;
    return static_cast<int>(count);
}

// libxml2 calls this when it is done with a buffer. The stream is not the buffer's to close, so
// nothing happens here and 0 reports success.
int closeNothing(void*)
{
    return 0;
}

// The node itself if it is an element, otherwise the next sibling that is one. Indentation and
// comments are nodes of their own in the tree and are stepped over this way.
xmlNodePtr firstElement(xmlNodePtr node)
{
    while (node && node->type != XML_ELEMENT_NODE)
        node = node->next;
    return node;
}

xmlNodePtr nextElement(xmlNodePtr node)
{
    return node ? firstElement(node->next) : nullptr;
}

// An attribute's text, or false when the element lacks it.
bool attribute(xmlNodePtr node, const char* name, ZUtils::String& value)
{
    // xmlGetProp returns a copy that belongs to the caller, so it is freed once its text has been
    // taken over.
    xmlChar* found = xmlGetProp(node, xml(name));
    if (!found)
        return false;
    value = text(found);
    xmlFree(found);
    return true;
}

} // namespace

XMLCodecImpl::~XMLCodecImpl()
{
    reset();
}

void XMLCodecImpl::reset()
{
    // Closing the saver sends what it still buffers through writeToStream, so this must come
    // before mWrite is let go.
    if (mSaver)
        xmlSaveClose(mSaver);
    mSaver = nullptr;
    // mStreamed, mCurrent and mNext only point into the document's tree, which owns the nodes.
    // They are cleared with it and never freed on their own.
    mStreamed = nullptr;
    mStreamEnded = false;
    if (mDocument)
        xmlFreeDoc(mDocument);
    mDocument = nullptr;
    mCurrent = nullptr;
    mNext = nullptr;
    mRead = nullptr;
    mWrite = nullptr;
}

// --- Beginning ---------------------------------------------------------------------

ZUtils::Result XMLCodecImpl::beginWrite(WriteStream* stream)
{
    if (!stream)
        return ZUtils::raiseError(ZUtils::kInvalidData, "Codec::beginWrite needs a stream", ioCategory());
    // Ends whatever the codec was doing before, so one codec can serve several streams in turn.
    reset();
    mWrite = stream;
    mDocument = xmlNewDoc(xml("1.0"));
    if (!mDocument)
        return ZUtils::raiseError(ZUtils::kFailure, "Can't create an XML document", ioCategory());
    // The document node stands in as the first parent, so the first element added becomes the
    // document element. It has no parent itself, which is what stops endGroup from climbing
    // further.
    mCurrent = reinterpret_cast<xmlNodePtr>(mDocument);
    return ZUtils::kSuccess;
}

ZUtils::Result XMLCodecImpl::beginRead(ReadStream* stream)
{
    if (!stream)
        return ZUtils::raiseError(ZUtils::kInvalidData, "Codec::beginRead needs a stream", ioCategory());
    reset();
    mRead = stream;
    // The parser keeps a pointer to this local, so the parser has to be freed before the function
    // returns. The whole document is parsed here, and the reading calls afterwards only walk the
    // tree.
    ParserInput input{stream, 0};
    xmlParserCtxtPtr parser =
        xmlCreateIOParserCtxt(nullptr, nullptr, readFromStream, closeNothing, &input, XML_CHAR_ENCODING_UTF8);
    if (!parser)
        return ZUtils::raiseError(ZUtils::kFailure, "Can't create an XML parser", ioCategory());
    // No network access; entities are neither substituted nor loaded, nor is a DTD.
    xmlCtxtUseOptions(parser, XML_PARSE_NONET);
    xmlParseDocument(parser);
    bool wellFormed = parser->wellFormed != 0;
    mDocument = parser->myDoc;
    // The document now belongs to the codec, which frees it below or in reset.
    parser->myDoc = nullptr;
    xmlFreeParserCtxt(parser);
    // A malformed text can still leave a partial tree behind. It is freed here, so no reading call
    // ever sees it.
    if (!wellFormed || !mDocument) {
        if (mDocument)
            xmlFreeDoc(mDocument);
        mDocument = nullptr;
        mRead = nullptr;
        return ZUtils::raiseError(ZUtils::kFailure, "Malformed XML document", ioCategory());
    }
    // While reading, mCurrent is the element whose children are being read and mNext is the next
    // of them to read, or null when none is left.
    mCurrent = reinterpret_cast<xmlNodePtr>(mDocument);
    mNext = firstElement(mDocument->children);
    mDocumentBytes = input.bytes;
    return ZUtils::kSuccess;
}

uint64_t XMLCodecImpl::readBound()
{
    return mRead ? mDocumentBytes : kUnknownReadBound;
}

ZUtils::Result XMLCodecImpl::syncLevel()
{
    // Nothing is written when reading, or when a streamed document has had its end written, so a
    // repeated call does not add a second closing tag.
    if (!mWrite || mStreamEnded)
        return ZUtils::kSuccess;
    if (mStreamed)
        return endStreamedDocument();
    xmlOutputBufferPtr output = xmlOutputBufferCreateIO(writeToStream, closeNothing, mWrite.get(), nullptr);
    if (!output)
        return ZUtils::raiseError(ZUtils::kFailure, "Can't create an XML output buffer", ioCategory());
    // The indent setting is libxml2's own and not the codec's, so the former value is put back
    // right after the save.
    int indent = xmlIndentTreeOutput;
    xmlIndentTreeOutput = 1;
    // xmlSaveFileTo closes and frees the output buffer whether or not it succeeds, so there is
    // nothing to free here.
    int written = xmlSaveFileTo(output, mDocument, nullptr);
    xmlIndentTreeOutput = indent;
    if (written < 0)
        return ZUtils::raiseError(ZUtils::kFailure, "Can't write the XML document to its stream", ioCategory());
    return ZUtils::kSuccess;
}

// Goes straight to the stream, past the saver's buffer. It may therefore be used only before the
// saver is opened or after it is closed, or the text would land out of order.
ZUtils::Result XMLCodecImpl::writeRaw(const char* bytes)
{
    const int length = static_cast<int>(strlen(bytes));
    if (writeToStream(mWrite.get(), bytes, length) != length)
        return ZUtils::raiseError(ZUtils::kFailure, "Can't write the XML document to its stream", ioCategory());
    return ZUtils::kSuccess;
}

ZUtils::Result XMLCodecImpl::streamFinished()
{
    // Runs after each element added and each group closed, but acts only when the writer stands
    // directly inside the streamed element, where all its children are complete. While a group in
    // it is open, mCurrent is that group, and its contents stay in the tree until endGroup.
    if (!mStreamed || mCurrent != mStreamed)
        return ZUtils::kSuccess;
    while (xmlNodePtr child = mStreamed->children) {
        // The start tag waits for the first child, so that an element that never gets one can
        // still be written as an empty tag by endStreamedDocument.
        if (!mSaver) {
            // The document's start as libxml2 writes it for a document of version 1.0
            // without an encoding; the element's children follow through its
            // serialiser, with the same escaping.
            ZUtils::String start;
            start.printf("<?xml version=\"1.0\"?>\n<%s>", text(mStreamed->name));
            ZUtils::Result result = writeRaw(start.utf8());
            if (ZUtils::failed(result))
                return result;
            mSaver = xmlSaveToIO(writeToStream, closeNothing, mWrite.get(), nullptr, 0);
            if (!mSaver)
                return ZUtils::raiseError(ZUtils::kFailure, "Can't create an XML output buffer", ioCategory());
        }
        // Taking the child out of the tree makes the loop advance and keeps memory down to the
        // part not yet written. The document no longer owns the child then, so it is freed even
        // when saving failed.
        xmlUnlinkNode(child);
        const long saved = xmlSaveTree(mSaver, child);
        xmlFreeNode(child);
        if (saved < 0)
            return ZUtils::raiseError(ZUtils::kFailure, "Can't write the XML document to its stream", ioCategory());
    }
    return ZUtils::kSuccess;
}

ZUtils::Result XMLCodecImpl::endStreamedDocument()
{
    // What is still open is written as it stands, as a whole document would be.
    mCurrent = mStreamed;
    ZUtils::Result result = streamFinished();
    if (ZUtils::failed(result))
        return result;
    // From here on syncLevel has nothing more to write for this document.
    mStreamEnded = true;
    ZUtils::String end;
    if (mSaver) {
        // Closing flushes the children still in the saver's buffer, which has to happen before the
        // end tag goes straight to the stream. The pointer is cleared at once so that reset does
        // not close it again.
        const int flushed = xmlSaveClose(mSaver);
        mSaver = nullptr;
        if (flushed < 0)
            return ZUtils::raiseError(ZUtils::kFailure, "Can't write the XML document to its stream", ioCategory());
        end.printf("</%s>\n", text(mStreamed->name));
    } else {
        // Without a saver no child was written, so the start tag is not out yet either and the
        // whole document is a single empty element.
        end.printf("<?xml version=\"1.0\"?>\n<%s/>\n", text(mStreamed->name));
    }
    return writeRaw(end.utf8());
}

// Returns a node that is not in the tree yet, or null, which appendElement reports. libxml2 reads
// entity references in the content, so free text has to be escaped first, as addTextElement does.
// The name attribute is taken as it stands.
xmlNodePtr XMLCodecImpl::newElement(const char* element, const char* name, const char* content)
{
    xmlNodePtr node = xmlNewDocNode(mDocument, nullptr, xml(element), content ? xml(content) : nullptr);
    if (node && name)
        xmlSetProp(node, xml("name"), xml(name));
    return node;
}

ZUtils::Result XMLCodecImpl::appendElement(xmlNodePtr node)
{
    if (!node)
        return ZUtils::raiseError(ZUtils::kFailure, "Can't create an XML element", ioCategory());
    // The document takes the node over. Directly inside a streamed element, streamFinished then
    // writes and frees it at once, so callers must not touch the node after this call.
    xmlAddChild(mCurrent, node);
    return streamFinished();
}

// For content that cannot hold markup, such as numbers, base64 and uuids. Anything else goes
// through addTextElement.
ZUtils::Result XMLCodecImpl::addElement(const char* element, const char* name, const char* content)
{
    return appendElement(newElement(element, name, content));
}

ZUtils::Result XMLCodecImpl::addTextElement(const char* element, const char* name, const char* content)
{
    // Undoes in advance what newElement does to entity references: "a&b" is passed on as "a&amp;b"
    // and ends up in the tree as "a&b" again.
    xmlChar* encoded = xmlEncodeEntitiesReentrant(mDocument, xml(content));
    ZUtils::Result result = addElement(element, name, text(encoded));
    xmlFree(encoded);
    return result;
}

// Checks the next element without moving past it. A null name accepts any element, but there must
// be one.
ZUtils::Result XMLCodecImpl::expect(const char* element)
{
    if (!mNext)
        return ZUtils::raiseErrorf(kFormatError, ioCategory(), "Format error: expected <%s>, read nothing",
                                   element ? element : "");
    if (element && strcmp(text(mNext->name), element) != 0)
        return ZUtils::raiseErrorf(kFormatError, ioCategory(), "Format error: expected <%s>, read <%s>", element,
                                   text(mNext->name));
    return ZUtils::kSuccess;
}

ZUtils::Result XMLCodecImpl::takeContent(const char* element, ZUtils::String& content)
{
    ZUtils::Result result = expect(element);
    if (ZUtils::failed(result))
        return result;
    xmlChar* found = xmlNodeGetContent(mNext);
    content = found ? text(found) : "";
    if (found)
        xmlFree(found);
    // The position moves on only after a match; when expect fails, the same element is still next.
    mNext = nextElement(mNext);
    return ZUtils::kSuccess;
}

// Goes back to the level of the node and on to the element after it. Children of the node that
// were not read are skipped.
void XMLCodecImpl::passOver(xmlNodePtr node)
{
    mCurrent = node->parent;
    mNext = nextElement(node);
}

ZUtils::Result XMLCodecImpl::beginGroup(const char* name)
{
    if (mWrite) {
        // The name becomes the element's tag, so writing cannot do without it. When reading, a
        // null name accepts whichever element comes next.
        if (!name)
            return ZUtils::raiseError(ZUtils::kInvalidData, "An XML group needs a name", ioCategory());
        xmlNodePtr node = xmlNewDocNode(mDocument, nullptr, xml(name), nullptr);
        if (!node)
            return ZUtils::raiseError(ZUtils::kFailure, "Can't create an XML element", ioCategory());
        // A database's document (the element "database" holding its header and one group
        // per entry, and nothing after it) is written as it goes. Other documents may hold
        // further elements after their first group, so they are written whole at the end.
        if (mCurrent == reinterpret_cast<xmlNodePtr>(mDocument) && !mDocument->children &&
            strcmp(name, kStreamedDocumentElement) == 0)
            mStreamed = node;
        // The group is linked into the tree as soon as it opens, and what is added next becomes
        // its child. streamFinished is not called here, since the group is still incomplete.
        xmlAddChild(mCurrent, node);
        mCurrent = node;
        return ZUtils::kSuccess;
    }
    if (!mRead)
        return ZUtils::kSuccess;
    // Running out of elements gives kFailure with no message, while an element of another name
    // gives a format error from expect, so a caller can tell the two apart.
    if (!mNext)
        return ZUtils::raiseError(ZUtils::kFailure, nullptr, ioCategory());
    ZUtils::Result result = expect(name);
    if (ZUtils::failed(result))
        return result;
    mCurrent = mNext;
    mNext = firstElement(mCurrent->children);
    return ZUtils::kSuccess;
}

ZUtils::Result XMLCodecImpl::endGroup(const char*)
{
    if (mWrite) {
        // At the document node there is no parent, so a surplus call stays where it is.
        if (mCurrent && mCurrent->parent)
            mCurrent = mCurrent->parent;
        return streamFinished();
    }
    if (!mRead || !mCurrent || !mCurrent->parent)
        return ZUtils::kSuccess;
    // Elements at the end of the group that the caller did not ask for are skipped with it.
    passOver(mCurrent);
    return ZUtils::kSuccess;
}

// --- Values ------------------------------------------------------------------------

template <typename T>
ZUtils::Result XMLCodecImpl::codeInteger(const char* element, const char* name, T* value)
{
    constexpr bool kWide = sizeof(T) == 8;
    if (mWrite) {
        char buffer[32];
        // A 64-bit value is stored as two decimal 32-bit words, the low one first: 0x100000005 is
        // written as "5 1".
        if constexpr (kWide) {
            uint64_t bits = static_cast<uint64_t>(*value);
            snprintf(buffer, sizeof buffer, "%u %u", static_cast<unsigned>(bits & 0xFFFFFFFFu),
                     static_cast<unsigned>(bits >> 32));
        } else if constexpr (std::is_signed_v<T>) {
            snprintf(buffer, sizeof buffer, "%d", static_cast<int>(*value));
        } else {
            snprintf(buffer, sizeof buffer, "%u", static_cast<unsigned>(*value));
        }
        return addElement(element, name, buffer);
    }
    return readContent(element, [&](const ZUtils::String& content) {
        const char* at = content.utf8();
        uint64_t low = 0;
        uint64_t high = 0;
        // The second number is asked for only when the type has 64 bits.
        if (!parseInteger(at, &low) || (kWide && !parseInteger(at, &high)))
            return ZUtils::raiseErrorf(
                kFormatError, ioCategory(),
                kWide ? "Format error: <%s> holds no number pair" : "Format error: <%s> holds no number", element);
        // Each word is cut to 32 bits before they are joined, so "5 1" gives 1 << 32 | 5.
        if constexpr (kWide)
            *value = static_cast<T>((high & 0xFFFFFFFFu) << 32 | (low & 0xFFFFFFFFu));
        else
            *value = static_cast<T>(low);
        return ZUtils::kSuccess;
    });
}

ZUtils::Result XMLCodecImpl::codeFloats(const char* element, const char* name, float* values, uint32_t count)
{
    if (mWrite) {
        ZUtils::String content;
        // All the numbers share one element, set apart by single blanks. A count of 0 gives an
        // empty element.
        for (uint32_t i = 0; i < count; ++i) {
            if (i)
                content += " ";
            appendFloat(content, values[i]);
        }
        return addElement(element, name, content.utf8());
    }
    return readContent(element, [&](const ZUtils::String& content) {
        const char* at = content.utf8();
        // Too few numbers fail, with i telling how many were read; numbers beyond count are
        // ignored. Values read before the failure have already been stored.
        for (uint32_t i = 0; i < count; ++i)
            if (!parseFloat(at, values + i))
                return ZUtils::raiseErrorf(kFormatError, ioCategory(),
                                           "Format error: <%s> holds %u numbers, expected %u", element, i, count);
        return ZUtils::kSuccess;
    });
}

template <typename T>
ZUtils::Result XMLCodecImpl::codeNumber(const char* kind, const char* name, T* value)
{
    if constexpr (std::is_same_v<T, float>)
        return codeFloats(kind, name, value, 1);
    else
        return codeInteger(kind, name, value);
}

template <typename T>
ZUtils::Result XMLCodecImpl::codeNumbers(const char* kind, const char* name, uint32_t count, T* values)
{
    ZUtils::Result result = ZUtils::kSuccess;
    // Each number becomes an element of its own with the same kind and name. The count is not
    // stored, so the reader has to pass the one used in writing. The first failure ends the loop.
    for (uint32_t i = 0; i < count && ZUtils::succeeded(result); ++i)
        result = codeNumber(kind, name, values + i);
    return result;
}

template class ValueCodec<XMLCodecImpl>;

ZUtils::Result XMLCodecImpl::codeUUID(const char* name, ZUtils::UUID* value)
{
    if (mWrite) {
        char buffer[ZUtils::UUID::kTextLength + 1];
        value->encode(buffer);
        return addElement("uuid", name, buffer);
    }
    return readContent("uuid", [&](const ZUtils::String& content) {
        ZUtils::String trimmed(content);
        // Blanks and line breaks around the text are allowed for and removed before decoding.
        trimmed.stripBoth(" \t\r\n");
        if (ZUtils::failed(value->decode(trimmed.utf8())))
            return ZUtils::raiseErrorf(kFormatError, ioCategory(), "Format error: '%s' is no uuid", trimmed.utf8());
        return ZUtils::kSuccess;
    });
}

ZUtils::Result XMLCodecImpl::codeSymbol(const char* name, uint32_t* symbol)
{
    if (!mWrite && !mRead)
        return ZUtils::kSuccess;
    ZUtils::CSymbolManager symbols;
    if (!symbols)
        return ZUtils::lastError();
    if (mWrite) {
        // A known symbol is stored by its text and interned again when read, so its number need
        // not be the same in the reading process.
        if (symbols->isMapped(*symbol))
            return addTextElement("symbol", name, symbols->name(*symbol));
        // A fixed id whose text this process does not know (its provider is not
        // loaded) keeps its number, so that it reads back as itself.
        xmlNodePtr node = newElement("symbol", name, "");
        // Ids from kSymbolDynamic upwards get no id attribute, and the reading side rejects them
        // under the same limit.
        if (node && *symbol < ZUtils::kSymbolDynamic) {
            char number[32];
            snprintf(number, sizeof number, "%u", *symbol);
            xmlSetProp(node, xml("id"), xml(number));
        }
        return appendElement(node);
    }
    ZUtils::String fixedId;
    // The attribute has to be fetched before takeContent, which moves mNext on to the following
    // element.
    const bool numbered = mNext && attribute(mNext, "id", fixedId);
    ZUtils::String content;
    ZUtils::Result result = takeContent("symbol", content);
    if (ZUtils::failed(result))
        return result;
    // The number counts only when the element has no text; text takes precedence over an id.
    if (content.empty() && numbered) {
        char* end = nullptr;
        const unsigned long id = strtoul(fixedId.utf8(), &end, 0);
        // The whole attribute must be a number below the limit: an empty text, "12x" and an id of
        // kSymbolDynamic or more are all format errors.
        if (end == fixedId.utf8() || *end || id >= ZUtils::kSymbolDynamic)
            return ZUtils::raiseErrorf(kFormatError, ioCategory(), "Format error: symbol id '%s'", fixedId.utf8());
        *symbol = static_cast<uint32_t>(id);
        return ZUtils::kSuccess;
    }
    *symbol = symbols->intern(content.utf8());
    return result;
}

ZUtils::Result XMLCodecImpl::codeString(const char* name, uint32_t size, char* value)
{
    if (mWrite) {
        ZUtils::String copy;
        // strnlen keeps the copy within the caller's buffer even when no terminator is found in
        // it. A null value is written as an empty string.
        if (value)
            copy.importData(value, static_cast<uint32_t>(strnlen(value, size)), ZUtils::String::UTF8);
        return addTextElement("string", name, copy.utf8());
    }
    if (!mRead)
        return ZUtils::kSuccess;
    // At least one byte is needed for the terminator; with a size of 0 the size - 1 below would
    // wrap round.
    if (size == 0 || !value)
        return ZUtils::raiseError(ZUtils::kFailure, "Codec::codeString needs a buffer to read into", ioCategory());
    ZUtils::String content;
    ZUtils::Result result = takeContent("string", content);
    if (ZUtils::failed(result))
        return result;
    uint32_t length = content.spaceUsed();
    // A longer text is cut without an error: a buffer of 4 bytes receives "hel" from "hello", and
    // the terminator.
    if (length > size - 1)
        length = size - 1;
    memcpy(value, content.utf8(), length);
    value[length] = 0;
    return ZUtils::kSuccess;
}

ZUtils::Result XMLCodecImpl::codeData(const char* name, uint32_t size, void* data)
{
    if (mWrite)
        return addElement("data", name, encodeBase64(static_cast<const uint8_t*>(data), size).utf8());
    return readContent("data", [&](const ZUtils::String& content) {
        uint32_t decoded = decodedBase64Size(content.utf8());
        // The size is compared before anything is decoded, so a mismatch leaves the caller's
        // buffer untouched. Corrupt text counts as 0 bytes and so fails here for a buffer that is
        // not empty.
        if (decoded != size)
            return ZUtils::raiseErrorf(kFormatError, ioCategory(), "data object contains %d bytes, expected %d",
                                       static_cast<int>(decoded), static_cast<int>(size));
        decodeBase64(content.utf8(), static_cast<uint8_t*>(data), size);
        return ZUtils::kSuccess;
    });
}

ZUtils::Result XMLCodecImpl::codeWeakReference(const char*, uint32_t* oid, ZUtils::UUID* dbid, uint32_t flags)
{
    // Serves both directions, since each call it makes writes or reads according to the codec's
    // state. The oid and the dbid are nested in the group, in this order.
    ZUtils::Result result = beginGroup("weak-reference");
    if (ZUtils::succeeded(result))
        result = codeOid("oid", oid, flags);
    if (ZUtils::succeeded(result))
        result = codeUUID("dbid", dbid);
    if (ZUtils::succeeded(result))
        result = endGroup("weak-reference");
    return result;
}

// --- Objects -----------------------------------------------------------------------

ZUtils::Result XMLCodecImpl::writeObject(const char* name, void** object)
{
    WrittenObject written;
    // Gives the object its stream id and decides whether it is written in full or only as a
    // reference to that id.
    ZUtils::Result result = identify(*object, &written);
    if (ZUtils::failed(result))
        return ZUtils::raiseError(result, "Object is not persistent", ioCategory());
    xmlNodePtr node = xmlNewDocNode(mDocument, nullptr, xml("object"), nullptr);
    if (!node)
        return ZUtils::raiseError(ZUtils::kFailure, "Can't create an XML element", ioCategory());
    char number[32];
    if (name)
        xmlSetProp(node, xml("name"), xml(name));
    xmlSetProp(node, xml("isRef"), xml(written.inFull ? "false" : "true"));
    snprintf(number, sizeof number, "%d", static_cast<int>(written.streamId));
    xmlSetProp(node, xml("streamId"), xml(number));
    // A reference carries no class, version or content. kFalse tells the caller that the object's
    // content was not written this time.
    if (!written.inFull) {
        result = appendElement(node);
        return ZUtils::failed(result) ? result : ZUtils::kFalse;
    }
    PersistentInfo info{};
    result = written.persistent->getPersistentInfo(&info);
    if (ZUtils::failed(result)) {
        // The node is not in the tree yet, so nobody else would free it. After xmlAddChild below,
        // the document owns it.
        xmlFreeNode(node);
        return result;
    }
    char clsid[ZUtils::UUID::kTextLength + 1];
    info.clsid.encode(clsid);
    xmlSetProp(node, xml("clsid"), xml(clsid));
    snprintf(number, sizeof number, "%d", static_cast<int>(info.version));
    xmlSetProp(node, xml("version"), xml(number));
    // For people reading the file: readObject picks the class by clsid alone and never looks at
    // this attribute.
    ZUtils::String className = registeredClassName(info.clsid);
    if (!className.empty())
        xmlSetProp(node, xml("className"), xml(className.utf8()));
    xmlAddChild(mCurrent, node);
    // Makes the elements that persist writes, nested objects among them, children of this one.
    // persist is given the same version that the attribute records.
    mCurrent = node;
    result = written.persistent->persist(persistCodec(), info.version);
    if (ZUtils::failed(result))
        return result;
    // The parent is read before streamFinished runs, because that call may write the node out and
    // free it.
    mCurrent = node->parent;
    return streamFinished();
}

ZUtils::Result XMLCodecImpl::readObject(const char*, ZUtils::Unknown* outer, const ZUtils::UUID& iid, void** object)
{
    ZUtils::Result result = expect("object");
    if (ZUtils::failed(result))
        return result;
    // Kept because mNext moves into the object's children below, while passOver needs the element
    // itself afterwards.
    xmlNodePtr node = mNext;
    ZUtils::String isRef, streamIdText, clsidText, versionText;
    if (!attribute(node, "isRef", isRef))
        return ZUtils::raiseError(kFormatError, "Format error: no isRef property for object", ioCategory());
    if (!attribute(node, "streamId", streamIdText))
        return ZUtils::raiseError(kFormatError, "Format error: no streamId property for object", ioCategory());
    uint32_t streamId = static_cast<uint32_t>(strtoul(streamIdText.utf8(), nullptr, 10));

    if (isRef == "true") {
        // A reference is not entered, so only mNext moves and mCurrent stays as it is.
        mNext = nextElement(node);
        // An object the caller already holds is left as it is; otherwise the stream id leads to
        // the one meant.
        return *object ? ZUtils::kSuccess : referTo(streamId, iid, object);
    }

    if (!attribute(node, "clsid", clsidText))
        return ZUtils::raiseError(kFormatError, "Format error: no clsid property for object", ioCategory());
    if (!attribute(node, "version", versionText))
        return ZUtils::raiseError(kFormatError, "Format error: no version property for object", ioCategory());
    ZUtils::UUID clsid{};
    if (ZUtils::failed(clsid.decode(clsidText.utf8())))
        return ZUtils::raiseErrorf(kFormatError, ioCategory(), "Format error: '%s' is no class id", clsidText.utf8());
    uint32_t version = static_cast<uint32_t>(strtoul(versionText.utf8(), nullptr, 0));

    // Enters the element, so that persist reads the object's children as the next elements.
    mCurrent = node;
    mNext = firstElement(node->children);
    // Noted before makeObject is handed the pointer, since it records whether the caller came with
    // an object to be filled again.
    bool reloading = *object != nullptr;
    ZUtils::Ptr<Persistent> persistent;
    result = makeObject(clsid, outer, iid, object, persistent);
    if (ZUtils::failed(result)) {
        // Leaves the element whole, contents included, so the reading position is at the next
        // sibling although no object was made.
        passOver(node);
        return result;
    }
    // The mark is taken before persist runs, so that a failure in it can drop what was recorded
    // from that point on.
    uint32_t mark = journalMark();
    result = persistent->persist(persistCodec(), version);
    if (ZUtils::failed(result)) {
        forgetObjectsSince(mark);
        return result;
    }
    // Children that persist did not read are skipped, and the reader is back at the level it
    // started from. Only then, with the content read, is the object tied to its stream id and
    // handed to the caller.
    passOver(node);
    return adoptObject(streamId, persistent, outer, reloading, iid, object);
}

} // namespace ZIO
