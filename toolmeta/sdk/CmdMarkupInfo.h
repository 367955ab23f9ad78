// "markupinfo" ("mki"): prints the tool metadata: per database its database record and
// every object record it holds, per object the merged record the manager gives.
#pragma once

#include <string>

#include "zeditcommand/EditCommand.h"
#include "zutils/Implement.h"

namespace ZUtils {
class Logger;
}

namespace ZToolMeta {

class CmdMarkupInfo final : public ZUtils::Implement<ZStore::EditCommand> {
public:
    const char* name() override { return "markupinfo"; }
    const char* shortName() override { return "mki"; }
    const char* description() override { return "Display tool metadata."; }
    const char* usage() override
    {
        return "Display information about the metadata in attached databases\n"
               "Usage: markupinfo [--db=<dbid>|<dbName> ...] \n"
               "                  [--obj=[<dbName>|<dbId>];<objectName> ...]\n"
               "                  [--oid=[<dbName>|<dbId>];<objectOID> ...]";
    }
    ZUtils::Result execute(uint32_t count, const char* const* words, ZStore::EditContext* context) override;

    // "none", or the texts of the set flags ("embedded child parent asset indirect ").
    static std::string flagsText(uint32_t flags);

private:
    void printDatabase(const char* command, ZStore::Database* database, ZUtils::Logger* output, ZUtils::Logger* error);
    void printObject(ZStore::Database* database, uint32_t oid, ZUtils::Logger* output);
};

} // namespace ZToolMeta
