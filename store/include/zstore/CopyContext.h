// Copying stored objects into a target database with their references remapped.
//
//     ZStore::CCopyContext copier;
//     copier->setDatabase(target);
//     uint32_t copyOid = 0;
//     copier->copyObjectId(source, ~0u, &copyOid);   // follows every reference
//
// A reference is followed (its object copied too) when its reference mask shares a
// bit with the copy flags; object ids coded plainly are always followed. A pointer to
// an object that is not copied keeps pointing to the source object, through a
// cross-database reference of the target.
#pragma once

#include <stdint.h>

#include "zutils/Collectors.h"
#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZStore {

class CopyContext;
class Database;

// Steers a copy: names, decisions and name clashes (implemented by the caller and
// handed to the context directly, never asked for by interface id).
class CopyListener : public ZUtils::Unknown {
public:
    Z_INTERFACE_WITHOUT_ID(CopyListener, ZUtils::Unknown);

    // Decisions of decide.
    enum Decision : int32_t {
        Copy = 0,
        NoCopy = 1,
        // The existing object of that name stands for the copy.
        Existing = 2,
        // References to the source are written as null.
        Nullify = 3,
    };
    // Resolutions of nameClash.
    enum Resolution : int32_t {
        // The existing object is renamed "<name>-<its id>", the copy takes the name.
        RenameOld = 0,
        // The copy is named "<name>-<its id>".
        RenameNew = 1,
        // The copy gets no name.
        KeepOld = 2,
        // The copy takes the name beside the existing object.
        KeepNew = 3,
    };

    // A name for the copy, or null for the default.
    virtual const char* nameFor(CopyContext* context, uint32_t sourceOid, Database* sourceDatabase,
                                const char* sourceName) = 0;
    // A Decision; may set the copy's object id through copyOid.
    virtual int32_t decide(CopyContext* context, uint32_t sourceOid, Database* sourceDatabase, const char* name,
                           uint32_t existingOid, uint32_t* copyOid) = 0;
    // A Resolution.
    virtual int32_t nameClash(CopyContext* context, uint32_t existingOid, uint32_t copyOid, const char* name) = 0;
    // The source was copied; a failure ends the copy pass.
    virtual ZUtils::Result copied(CopyContext* context, uint32_t sourceOid, Database* sourceDatabase,
                                  uint32_t copyOid) = 0;
};

class CopyContext : public ZUtils::Unknown {
public:
    Z_INTERFACE(CopyContext, ZUtils::Unknown, "{DAF8BF01-BECB-11D8-8853-000A3A50670E}");

    // The target; kInvalidData when one was set already.
    virtual ZUtils::Result setDatabase(Database* target) = 0;
    virtual ZUtils::Result getDatabase(Database** out) = 0;
    // "%o" stands for the source's name; null or "" gives copies no names.
    virtual ZUtils::Result setNameFormat(const char* format) = 0;
    virtual const char* getNameFormat() = 0;
    virtual ZUtils::Result setListener(CopyListener* listener) = 0;
    virtual ZUtils::Result getListener(CopyListener** out) = 0;
    virtual ZUtils::Result getCopiedObject(ZUtils::Unknown* source, const ZUtils::UUID& interfaceId, void** out) = 0;
    virtual ZUtils::Result getCopiedId(ZUtils::Unknown* source, uint32_t* out) = 0;
    // kNoSuchObject when the source has not been copied.
    virtual ZUtils::Result findCopiedId(uint32_t sourceOid, const ZUtils::UUID& sourceDatabaseId, uint32_t* out) = 0;
    virtual ZUtils::Result setCopiedObject(ZUtils::Unknown* source, ZUtils::Unknown* copy) = 0;
    virtual ZUtils::Result setCopiedId(uint32_t sourceOid, const ZUtils::UUID& sourceDatabaseId, uint32_t copyOid) = 0;
    virtual ZUtils::Result forgetObject(ZUtils::Unknown* source) = 0;
    virtual ZUtils::Result forgetId(uint32_t sourceOid, const ZUtils::UUID& sourceDatabaseId) = 0;
    // copyObjectId, then the copy's interface.
    virtual ZUtils::Result copyObject(ZUtils::Unknown* source, uint32_t flags, const ZUtils::UUID& interfaceId,
                                      void** out) = 0;
    // 0 with the copy's id, 1 when the listener chose not to copy, or a failure.
    virtual ZUtils::Result copyObjectId(ZUtils::Unknown* source, uint32_t flags, uint32_t* out) = 0;
    virtual ZUtils::Result getSourceObjects(ZUtils::UnknownCollector** out) = 0;
    virtual ZUtils::Result getCopiedObjects(ZUtils::UnknownCollector** out) = 0;
    virtual bool getBatchWrite() = 0;
    virtual ZUtils::Result setBatchWrite(bool on) = 0;
};

// A new copy context ("ZStore::CCopyContext").
class CCopyContext : public ZUtils::Ptr<CopyContext> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{1A73D611-BECC-11D8-8853-000A3A50670E}");
    CCopyContext() : Ptr(kCLSID) {}
};

} // namespace ZStore
