#include "DBLoader.h"

#include "zstore/ConnectedDatabases.h"
#include "zstore/Database.h"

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
