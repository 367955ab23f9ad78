#include "DBLoader.h"

#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"

namespace ZToolMeta {

DBLoader::DBLoader()
{
    for (const ZUtils::Ptr<ZStore::Database>& database : ZStore::connectedDatabases()) {
        CDatabaseMeta attachment;
        if (!attachment)
            continue;
        attachment->setDatabase(database.get());
        attachment->setMetaDatabase(database.get());
        mAttachments.push_back(std::move(attachment));
    }
}

} // namespace ZToolMeta
