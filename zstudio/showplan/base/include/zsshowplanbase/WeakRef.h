// An uncounted reference from one plan object to another: by database and object id
// when the target is stored, else by direct pointer (an object in no database).
#pragma once

#include <stdint.h>

#include "zio/Persistent.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZShowPlan {

class WeakRef {
public:
    // Refers to the object (null: to nothing).
    void set(ZUtils::Unknown* object);
    // The object asked for the interface, with a reference; kFailure when the
    // reference is empty or the object cannot be found.
    ZUtils::Result resolve(const ZUtils::UUID& interfaceId, void** out) const;
    bool isEmpty() const { return mOid == 0 && !mObject; }
    // Coded as a weak reference (database and object id).
    ZUtils::Result persist(ZIO::Codec* codec, const char* name);

    bool operator==(const WeakRef& other) const;

private:
    ZUtils::UUID mDatabaseId{};
    uint32_t mOid = 0;
    ZUtils::Unknown* mObject = nullptr;
};

} // namespace ZShowPlan
