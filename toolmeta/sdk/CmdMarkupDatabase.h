// "markupdatabase" ("mkdb"): builds or rebuilds the tool metadata of one open database
// and saves it into that database, printing the progress when the console is verbose.
#pragma once

#include "zeditcommand/EditCommand.h"
#include "ztoolmeta/ToolMeta.h"
#include "zutils/Implement.h"
#include "zutils/Logger.h"
#include "zutils/Ptr.h"

namespace ZToolMeta {

class CmdMarkupDatabase final : public ZUtils::Implement<ZStore::EditCommand, MetaListener> {
public:
    const char* name() override { return "markupdatabase"; }
    const char* shortName() override { return "mkdb"; }
    const char* description() override { return "Add metadata for tools."; }
    const char* usage() override
    {
        return "Add metadata for tools to a database.\nUsage: markupdatabase [<dbName>|<dbUuid>] [--force]";
    }
    ZUtils::Result execute(uint32_t count, const char* const* words, ZStore::EditContext* context) override;

    // MetaListener: a line per new percentage, a dot while it stays the same.
    void progress(int32_t percent) override;

private:
    ZUtils::Ptr<ZUtils::Logger> mOutput;
    int32_t mLastProgress = -1;
};

} // namespace ZToolMeta
