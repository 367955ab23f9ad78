#include "WeakReference.h"

namespace ZStore {

namespace WeakReference {

ZUtils::Result read(ZIO::Codec* stream, const char* name, Database* database, const ZUtils::UUID& ownId, uint32_t* oid,
                    ZUtils::UUID* databaseId, uint32_t* number)
{
    *number = 0;
    ZUtils::Result result = stream->beginGroup(kGroup);
    uint8_t kind = NoObject;
    if (ZUtils::succeeded(result))
        result = stream->codeUInt8("kind", &kind);
    if (ZUtils::failed(result))
        return result;
    if (kind == NoObject) {
        *oid = 0;
        *databaseId = ZUtils::UUID::Null;
    } else if (kind == SameDatabase) {
        result = stream->codeOid(name, oid, 0);
        if (ZUtils::failed(result))
            return result;
        *databaseId = ownId;
    } else {
        result = stream->codeOid(name, number, 0);
        if (ZUtils::failed(result))
            return result;
        ZUtils::UUID referenced{};
        uint32_t target = 0;
        if (database && ZUtils::succeeded(database->getReference(*number, &referenced, &target))) {
            *databaseId = referenced;
            *oid = target;
        }
    }
    return stream->endGroup(kGroup);
}

} // namespace WeakReference

} // namespace ZStore
