// The host entry of one object, for tests that bind values or commands to an object
// of their own: it has its name and hands out the object by interface (kFailure
// without one); it has no object id, class description or database (kFailure).
//
//     auto entry = ZUtils::make<StudioHost::ObjectEntry<LampImpl>>("lamp", ZUtils::make<LampImpl>());
//     entry->object->level = 4.0f;
#pragma once

#include <string>

#include "zsdescriptions/HostEntries.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace StudioHost {

template <class T>
class ObjectEntry : public ZUtils::Implement<ZStudio::Entry> {
public:
    ObjectEntry(const char* name, ZUtils::Ptr<T> held) : object(std::move(held)), mName(name) {}

    ZUtils::Result getObjectId(ZStudio::ObjectId*) override { return ZUtils::kFailure; }
    ZUtils::Result getClassDesc(ZStudio::ClassDesc**) override { return ZUtils::kFailure; }
    const char* getName() override { return mName.c_str(); }
    ZUtils::Result getDatabase(ZStudio::EntryDatabase**) override { return ZUtils::kFailure; }
    ZUtils::Result getObject(const ZUtils::UUID& iid, void** out) override
    {
        if (!object) {
            *out = nullptr;
            return ZUtils::kFailure;
        }
        return object->queryInterface(iid, out);
    }

    ZUtils::Ptr<T> object;

private:
    std::string mName;
};

} // namespace StudioHost
