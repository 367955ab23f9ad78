// The object graph that both persistence codecs keep while they code: the objects
// written, by identity, with the stream ids handed out to them; the objects read, by
// stream id; and the journal of the objects read, which lets an object whose reading
// failed take back the objects read inside it (a later reference must not reach an
// object its failed owner has freed). The codecs code the fields; this part decides
// what an object field stands for.
#pragma once

#include <stdint.h>

#include <vector>

#include "ProcessAllocation.h"
#include "ReadObjectTable.h"
#include "WrittenObjectTable.h"
#include "zio/CodecClassFilter.h"
#include "zio/CodecReadBound.h"
#include "zio/Persistent.h"
#include "zio/Streams.h"
#include "zutils/FactoryManager.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/SetMember.h"
#include "zutils/String.h"
#include "zutils/Vector.h"

namespace ZIO {

class ObjectGraphCodec : public ZUtils::Implement<Codec, CodecObjectReset, CodecClassFilter, CodecReadBound> {
public:
    bool isReading() override { return static_cast<bool>(mRead); }
    // Checks the object pointer, then writes or reads the object (writeObject,
    // readObject) as the codec was begun.
    ZUtils::Result codeObject(const char* name, ZUtils::Unknown* outer, const ZUtils::UUID& iid, void** object,
                              uint32_t flags) override;
    ZUtils::Result setPersistCodec(Codec* codec) override { return ZUtils::setMember(mPersistCodec, codec); }
    ZUtils::Result forgetObjects() override;
    ZUtils::Result allowOnlyClasses(const ZUtils::UUID* classes, uint32_t count) override;

protected:
    // What an object field is written as.
    struct WrittenObject {
        uint32_t streamId = 0;              // 0: the null object
        bool inFull = false;                // first written here, with its fields
        ZUtils::Ptr<Persistent> persistent; // the object, when in full
    };

    virtual ZUtils::Result writeObject(const char* name, void** object) = 0;
    virtual ZUtils::Result readObject(const char* name, ZUtils::Unknown* outer, const ZUtils::UUID& iid,
                                      void** object) = 0;

    // Writing: a reference to an object written before (by identity), or the object
    // in full under a new stream id. An object that is neither is written as null
    // (stream id 0); its failure to answer Persistent is returned, not raised.
    ZUtils::Result identify(void* object, WrittenObject* written);

    // Reading a reference to the object read under `streamId` into an empty field: 1
    // with the object asked for `iid` in *object; also 1 for the null object.
    ZUtils::Result referTo(uint32_t streamId, const ZUtils::UUID& iid, void** object);
    // The object whose fields are read: *object itself when it is set (reloading),
    // else a new object of the class, aggregated by `outer` when given (asked for
    // Unknown only). On failure the caller passes over the object's fields.
    ZUtils::Result makeObject(const ZUtils::UUID& clsid, ZUtils::Unknown* outer, const ZUtils::UUID& iid, void** object,
                              ZUtils::Ptr<Persistent>& persistent);
    // Marks the journal before an object's fields are read ...
    uint32_t journalMark() const { return static_cast<uint32_t>(mReadJournal.size()); }
    // ... and, when they fail, forgets the objects read since.
    void forgetObjectsSince(uint32_t mark);
    // Remembers an object read completely under its stream id and hands it to the
    // caller as `iid`, unless it is aggregated or was reloaded; asked for Persistent,
    // the caller takes the reference `persistent` holds.
    ZUtils::Result adoptObject(uint32_t streamId, ZUtils::Ptr<Persistent>& persistent, ZUtils::Unknown* outer,
                               bool reloading, const ZUtils::UUID& iid, void** object);

    // The codec handed to the objects' persist (setPersistCodec), else this one.
    Codec* persistCodec() { return mPersistCodec ? mPersistCodec : this; }
    // The class name a class id is registered with; empty when it is not.
    static ZUtils::String registeredClassName(const ZUtils::UUID& clsid);

    ZUtils::Ptr<ReadStream> mRead;
    ZUtils::Ptr<WriteStream> mWrite;

private:
    // A new object of the class, through the factory kept from the last object read
    // when it was of the same class (a stream mostly holds runs of one class).
    ZUtils::Result createObject(const ZUtils::UUID& clsid, ZUtils::Ptr<Persistent>& persistent);

    Codec* mPersistCodec = nullptr;
    // The classes reading may make, when limited.
    bool mClassesLimited = false;
    ZUtils::Vector<ZUtils::UUID> mAllowedClasses;
    // Objects read, by stream id (owned by the caller), and the order they came in.
    ReadObjectTable mReadObjects;
    std::vector<uint32_t, ProcessAllocation<uint32_t>> mReadJournal;
    // The factory of the class read last, until the objects are forgotten.
    ZUtils::Ptr<ZUtils::FactoryManager> mFactories;
    ZUtils::UUID mFactoryClass{};
    ZUtils::Ptr<ZUtils::ClassFactory> mFactory;
    // Objects written, by identity, with their stream ids.
    WrittenObjectTable mWrittenObjects;
};

} // namespace ZIO
