// Persistence: the interface of every stored class and the codec it codes itself
// through.
//
// A persistent class codes its fields in one fixed order through one symmetric
// persist operation; the codec's isReading tells the direction:
//
//     ZUtils::Result Circle::persist(ZIO::Codec* codec, uint32_t version)
//     {
//         if (version != kVersion)                       // an unknown version fails
//             return ZUtils::kFailure;                   // before anything is coded
//         ZUtils::Result r = codec->beginGroup("Shape"); // base-class data in a group
//         uint32_t baseVersion = kShapeVersion;          // named after the base class,
//         if (ZUtils::succeeded(r)) r = codec->codeUInt32("version", &baseVersion);
//         if (ZUtils::succeeded(r) && baseVersion != kShapeVersion) r = ZUtils::kFailure;
//         if (ZUtils::succeeded(r)) r = Shape::persistFields(codec);
//         if (ZUtils::succeeded(r)) r = codec->endGroup("Shape");
//         if (ZUtils::succeeded(r)) r = codec->codeFloat("radius", &mRadius);
//         uint32_t count = mPoints.count();               // sizes before the data:
//         if (ZUtils::succeeded(r)) r = codec->codeUInt32("count", &count);   // codecs
//         ...                                                                  // store none
//         return r;
//     }
//
// Pointers to other persistent objects go through codeObject: an object is written
// in full the first time and as a back-reference afterwards; null is stream id 0.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZMath {
template <typename T>
struct Vec2;
template <typename T>
struct Vec3;
struct Vec4f;
class Quat4f;
class Color4b;
class Box3f;
} // namespace ZMath

namespace ZIO {

class ReadStream;
class WriteStream;
class Codec;

// What an object writes first: the class it is created from again when read, and
// the version of the stored form this build writes.
struct PersistentInfo {
    ZUtils::UUID clsid;
    uint32_t version;
};

class Persistent : public ZUtils::Unknown {
public:
    Z_INTERFACE(Persistent, ZUtils::Unknown, "{41816AE6-6396-11D7-9C53-0050DADF7A2A}");

    virtual ZUtils::Result getPersistentInfo(PersistentInfo* info) = 0;
    // Codes the object's fields; `version` is the stored version when reading and
    // the object's own version when writing.
    virtual ZUtils::Result persist(Codec* codec, uint32_t version) = 0;
    // Called by the object store once a whole stream of objects has been read.
    virtual ZUtils::Result onLoaded() = 0;
};

// The archive handed to persist. Every coding operation takes a field name (which
// may be null: the binary stream drops names, the XML stream writes them) and a
// pointer to the value, read from when writing and stored through when reading.
class Codec : public ZUtils::Unknown {
public:
    Z_INTERFACE(Codec, ZUtils::Unknown, "{41816AE7-6396-11D7-9C53-0050DADF7A2A}");

    // Start reading from (writing to) the stream's current position.
    virtual ZUtils::Result beginRead(ReadStream* stream) = 0;
    virtual ZUtils::Result beginWrite(WriteStream* stream) = 0;
    virtual bool isReading() = 0;
    // A nested group of fields (the element name in XML).
    virtual ZUtils::Result beginGroup(const char* name) = 0;
    virtual ZUtils::Result endGroup(const char* name) = 0;
    virtual ZUtils::Result codeInt8(const char* name, int8_t* value) = 0;
    virtual ZUtils::Result codeInt16(const char* name, int16_t* value) = 0;
    virtual ZUtils::Result codeInt32(const char* name, int32_t* value) = 0;
    virtual ZUtils::Result codeInt64(const char* name, int64_t* value) = 0;
    virtual ZUtils::Result codeUInt8(const char* name, uint8_t* value) = 0;
    virtual ZUtils::Result codeUInt16(const char* name, uint16_t* value) = 0;
    virtual ZUtils::Result codeUInt32(const char* name, uint32_t* value) = 0;
    virtual ZUtils::Result codeUInt64(const char* name, uint64_t* value) = 0;
    // A count stored as unsigned 32 bits; writing a value of 2^32 or more fails.
    virtual ZUtils::Result codeSizeT(const char* name, size_t* value) = 0;
    virtual ZUtils::Result codeFloat(const char* name, float* value) = 0;
    virtual ZUtils::Result codeVec2f(const char* name, ZMath::Vec2<float>* value) = 0;
    virtual ZUtils::Result codeVec3f(const char* name, ZMath::Vec3<float>* value) = 0;
    virtual ZUtils::Result codeVec4f(const char* name, ZMath::Vec4f* value) = 0;
    virtual ZUtils::Result codeQuat4f(const char* name, ZMath::Quat4f* value) = 0;
    // The colour's four bytes as one unsigned 32-bit word.
    virtual ZUtils::Result codeColor4b(const char* name, ZMath::Color4b* value) = 0;
    // The six floats: minimum corner, then maximum corner.
    virtual ZUtils::Result codeBox3f(const char* name, ZMath::Box3f* value) = 0;
    virtual ZUtils::Result codeUUID(const char* name, ZUtils::UUID* value) = 0;
    // An object-store identifier; `flags` only means something to the store's codecs.
    virtual ZUtils::Result codeOid(const char* name, uint32_t* oid, uint32_t flags) = 0;
    // A symbol identifier; run-time identifiers travel with their text.
    virtual ZUtils::Result codeSymbol(const char* name, uint32_t* symbol) = 0;
    // A text; `size` is the buffer's size (terminating zero included) when reading
    // and, in the binary codec, the most bytes written.
    virtual ZUtils::Result codeString(const char* name, uint32_t size, char* text) = 0;
    // `size` raw bytes (the size itself is not stored: code it first).
    virtual ZUtils::Result codeData(const char* name, uint32_t size, void* data) = 0;
    // `count` values (the count is not stored).
    virtual ZUtils::Result codeUInt16Array(const char* name, uint32_t count, uint16_t* values) = 0;
    virtual ZUtils::Result codeUInt32Array(const char* name, uint32_t count, uint32_t* values) = 0;
    virtual ZUtils::Result codeUInt64Array(const char* name, uint32_t count, uint64_t* values) = 0;
    virtual ZUtils::Result codeFloatArray(const char* name, uint32_t count, float* values) = 0;
    // An object, in full the first time and as a back-reference afterwards; null is
    // stream id 0. `object` points at an interface pointer of type `iid`. Reading
    // creates the object by class id (aggregated in `outer` when given, which then
    // asks for the Unknown id) or, when *object is not null, reads into that object.
    // 0 when an object's contents were coded, 1 for a back-reference or null. Written
    // objects are known by address and not held: the caller keeps each alive while the
    // codec writes its stream, or a new object at a freed one's address would be
    // written as a back-reference to it.
    virtual ZUtils::Result codeObject(const char* name, ZUtils::Unknown* outer, const ZUtils::UUID& iid, void** object,
                                      uint32_t flags) = 0;
    // A reference to a stored object by identifier, in a group of its own.
    virtual ZUtils::Result codeWeakReference(const char* name, uint32_t* oid, ZUtils::UUID* dbid, uint32_t flags) = 0;
    // Binary: ends the current chunk when writing, moves to the next chunk of the same
    // level when reading. XML: writes the whole document when writing.
    virtual ZUtils::Result syncLevel() = 0;
    // The codec handed to each object's persist in place of this one (null: this one).
    virtual ZUtils::Result setPersistCodec(Codec* codec) = 0;

    // A flag as one byte through codeInt8; reading gives whether the byte is not 0.
    ZUtils::Result codeBool(const char* name, bool* flag)
    {
        bool reading = isReading();
        int8_t byte = !reading && *flag ? 1 : 0;
        ZUtils::Result result = codeInt8(name, &byte);
        if (ZUtils::succeeded(result) && reading)
            *flag = byte != 0;
        return result;
    }

    ZUtils::Result codeSymbolID(const char* name, uint32_t* symbol) { return codeSymbol(name, symbol); }
};

// A codec that is used for one stream after another: forgetObjects makes it forget
// the objects coded so far (and their stream ids), so the next stream it begins is
// coded exactly as a new codec would code it. Without it, an object coded into an
// earlier stream is written again as a reference to that stream's copy.
class CodecObjectReset : public ZUtils::Unknown {
public:
    Z_INTERFACE(CodecObjectReset, ZUtils::Unknown, "{819B7526-5DBC-418B-8CFB-550D104BF095}");

    virtual ZUtils::Result forgetObjects() = 0;
};

} // namespace ZIO
