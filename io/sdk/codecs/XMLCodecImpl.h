// The XML persistence codec ("ZIO::CXMLCodec").
//
// Writing appends one element per coded value to the current node of an in-memory
// libxml2 document and serialises the whole document at syncLevel. A database's
// document (its element the group "database": its header and one group per entry) is
// written as it goes instead: each finished child of that group is serialised to the stream and
// freed, so that the memory holds one child at a time, and syncLevel closes the
// group; the bytes are those of the whole document serialised at once. Reading parses
// the whole stream at beginRead (no network, no external entities, no DTD loading)
// and then walks the tree: `mNext` is the next element to read inside `mCurrent`.
//
// Numbers are written and read without regard to the process's locale; floats are
// written with enough digits to come back bit for bit.
#pragma once

#include <stdint.h>

#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include "ValueCodec.h"
#include "zio/Persistent.h"
#include "zio/Streams.h"
#include "zutils/Ptr.h"
#include "zutils/String.h"
#include "zutils/Vector.h"

namespace ZIO {

class XMLCodecImpl : public ValueCodec<XMLCodecImpl> {
public:
    XMLCodecImpl() = default;
    ~XMLCodecImpl() override;

    ZUtils::Result beginRead(ReadStream* stream) override;
    ZUtils::Result beginWrite(WriteStream* stream) override;
    ZUtils::Result beginGroup(const char* name) override;
    ZUtils::Result endGroup(const char* name) override;
    ZUtils::Result codeUUID(const char* name, ZUtils::UUID* value) override;
    ZUtils::Result codeSymbol(const char* name, uint32_t* symbol) override;
    ZUtils::Result codeString(const char* name, uint32_t size, char* text) override;
    ZUtils::Result codeData(const char* name, uint32_t size, void* data) override;
    ZUtils::Result codeWeakReference(const char* name, uint32_t* oid, ZUtils::UUID* dbid, uint32_t flags) override;
    ZUtils::Result syncLevel() override;
    // The size of the document read (it is parsed whole when reading begins).
    uint64_t readBound() override;

private:
    // Frees the document and drops both streams.
    void reset();

    // --- Writing: a new element with the content, appended to the current node.
    ZUtils::Result addElement(const char* element, const char* name, const char* content);
    // A new element with the content and the "name" attribute when given (null when
    // it cannot be made).
    xmlNodePtr newElement(const char* element, const char* name, const char* content);
    // Appends the finished element to the current node (and streams it out).
    ZUtils::Result appendElement(xmlNodePtr node);
    // When the document element is streamed and is the current node: serialises its
    // children to the stream and frees them.
    ZUtils::Result streamFinished();
    // Writes the bytes straight to the stream.
    ZUtils::Result writeRaw(const char* bytes);
    // Ends a streamed document: its remaining children, the end of its element.
    ZUtils::Result endStreamedDocument();
    // The same with `content` a plain text, whose markup characters are escaped.
    ZUtils::Result addTextElement(const char* element, const char* name, const char* content);
    ZUtils::Result writeObject(const char* name, void** object) override;

    // --- Reading.
    // Checks that the next node is the expected element (a null name passes any).
    ZUtils::Result expect(const char* element);
    // The next element's text content (an empty text when it has none), and moves on
    // to the element after it.
    ZUtils::Result takeContent(const char* element, ZUtils::String& content);
    // When reading, takes the element's text content and gives `parse(content)`'s
    // result (or the failure to take it); a codec that does not read gives kSuccess.
    template <typename Parse>
    ZUtils::Result readContent(const char* element, Parse parse)
    {
        if (!mRead)
            return ZUtils::kSuccess;
        ZUtils::String content;
        ZUtils::Result result = takeContent(element, content);
        return ZUtils::failed(result) ? result : parse(content);
    }
    // Steps over the next node: it and its contents are done.
    void passOver(xmlNodePtr node);
    ZUtils::Result readObject(const char* name, ZUtils::Unknown* outer, const ZUtils::UUID& iid,
                              void** object) override;

    // Both directions of an integer: in decimal, a 64-bit one as two 32-bit words, low
    // first.
    template <typename T>
    ZUtils::Result codeInteger(const char* element, const char* name, T* value);
    // `count` floats as one element, blank-separated.
    ZUtils::Result codeFloats(const char* element, const char* name, float* values, uint32_t count);
    // The coders of ValueCodec: the kind is the element. A number is one element, an
    // array one element per value, a run one element with the floats blank-separated.
    friend class ValueCodec<XMLCodecImpl>;
    template <typename T>
    ZUtils::Result codeNumber(const char* kind, const char* name, T* value);
    template <typename T>
    ZUtils::Result codeNumbers(const char* kind, const char* name, uint32_t count, T* values);
    ZUtils::Result codeRun(const char* kind, const char* name, float* run, uint32_t count)
    {
        return codeFloats(kind, name, run, count);
    }

    xmlDocPtr mDocument = nullptr;
    // The document element while it is written as it goes, and the serialiser over
    // the stream once its first child is out.
    xmlNodePtr mStreamed = nullptr;
    xmlSaveCtxtPtr mSaver = nullptr;
    // The streamed document is complete: a later syncLevel writes nothing.
    bool mStreamEnded = false;
    uint64_t mDocumentBytes = 0;
    xmlNodePtr mCurrent = nullptr;
    xmlNodePtr mNext = nullptr;
};

extern template class ValueCodec<XMLCodecImpl>;

} // namespace ZIO
