// The factories the host hands to class descriptions (ClassDesc::createObject): the
// action factory makes a new object of the described class through the host's create
// command; the object factory copies its source's stored object (not the objects it
// refers to) into the open database, unnamed. Each creation is one undo step whose
// action keeps ids and counted entries, never the objects.
#pragma once

#include <stdint.h>

#include <string>

#include "zsdescriptions/Descriptions.h"
#include "zsdescriptions/HostActions.h"
#include "zsdescriptions/HostEntries.h"
#include "zstore/Storable.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/SetMember.h"

namespace ZStudioHost {

class DescActionFactoryImpl final : public ZUtils::Implement<ZStudio::DescActionFactory, ZStudio::EntryFactory> {
public:
    ZUtils::Result setClassDesc(ZStudio::ClassDesc* description) override
    {
        return ZUtils::setMember(mDescription, description);
    }
    ZUtils::Result createEntry(ZStudio::Entry** out) override;

private:
    ZUtils::Ptr<ZStudio::ClassDesc> mDescription;
};

class DescObjectFactoryImpl final : public ZUtils::Implement<ZStudio::DescObjectFactory, ZStudio::EntryFactory> {
public:
    ZUtils::Result setSource(ZUtils::Unknown* source) override { return ZUtils::setMember(mSource, source); }
    ZUtils::Result createEntry(ZStudio::Entry** out) override;

private:
    ZUtils::Ptr<ZUtils::Unknown> mSource;
};

// The copy of an object: undo deletes it and keeps it, redo puts that same copy back.
class CopyObjectAction final : public ZUtils::Implement<ZStudio::Action> {
public:
    CopyObjectAction(uint32_t copyOid, const std::string& className);
    const char* getDescription() override { return mText.c_str(); }
    ZUtils::Result undo() override;
    ZUtils::Result redo() override;
    bool mergeWith(ZStudio::Action*) override { return false; }
    int32_t getId() override { return 3; }

    // Copies the entry's object into the open database under `oid` (0: a new id); the
    // copy's id, or 0 when it could not be made.
    static uint32_t copy(ZStudio::Entry* source, uint32_t oid);

private:
    uint32_t mOid;
    std::string mText;
    // The copy deleted by undo, until redo puts it back.
    ZUtils::Ptr<ZStore::Storable> mKept;
};

} // namespace ZStudioHost
