/*
 * Codes a reference as two items under one name: the weak link first, then the object itself if
 * the reference has no object id. Reading keeps that order and assigns the object only when the
 * link gave id 0.
 */
#include "zscenehelp/CodedReference.h"

namespace ZScene {

ZUtils::Result codeReference(ZIO::Codec* codec, const char* name, ObjectRef& reference, const ZUtils::UUID& iid,
                             uint32_t flags)
{
    bool reading = codec->isReading();
    ZUtils::Result result = reference.codeWeak(codec, name, flags);
    if (ZUtils::failed(result))
        return result;
    ZUtils::Unknown* object = nullptr;
    if (!reading && reference.oid() == 0 && reference.object())
        reference.object()->queryInterface(iid, reinterpret_cast<void**>(&object));
    // Releases the reference queryInterface returned, once the codec is done.
    ZUtils::Ptr<ZUtils::Unknown> held;
    held.attach(object);
    void* coded = object;
    result = codec->codeObject(name, nullptr, iid, &coded, flags);
    if (reading && ZUtils::succeeded(result) && coded) {
        ZUtils::Ptr<ZUtils::Unknown> read;
        read.attach(static_cast<ZUtils::Unknown*>(coded));
        if (reference.oid() == 0)
            reference.assign(read.get());
    }
    return result;
}

} // namespace ZScene
