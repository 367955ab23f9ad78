// "ZToolMeta::CDatabaseMetaLoader": while it lives, every database open when it was
// made has an attachment (registered with the manager). Making it does the work.
#pragma once

#include <vector>

#include "ztoolmeta/ToolMeta.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZToolMeta {

class DBLoader final : public ZUtils::Implement<ZUtils::Unknown> {
public:
    DBLoader();

private:
    std::vector<ZUtils::Ptr<DatabaseMeta>> mAttachments;
};

} // namespace ZToolMeta
