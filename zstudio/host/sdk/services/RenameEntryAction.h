// A rename of an entry's object in the object tree, as one undo step: it keeps the
// object's id and both names, never the object, so that undo and redo only fail once
// the object is gone.
#pragma once

#include <stdint.h>

#include <string>

#include "zsdescriptions/HostActions.h"
#include "zutils/Implement.h"

namespace ZStudioHost {

class RenameEntryAction final : public ZUtils::Implement<ZStudio::Action> {
public:
    RenameEntryAction(uint32_t oid, std::string before, std::string after);
    const char* getDescription() override { return mText.c_str(); }
    ZUtils::Result undo() override { return apply(mBefore); }
    ZUtils::Result redo() override { return apply(mAfter); }
    bool mergeWith(ZStudio::Action*) override { return false; }
    int32_t getId() override { return 4; }

private:
    ZUtils::Result apply(const std::string& name);

    uint32_t mOid;
    std::string mBefore;
    std::string mAfter;
    std::string mText;
};

} // namespace ZStudioHost
