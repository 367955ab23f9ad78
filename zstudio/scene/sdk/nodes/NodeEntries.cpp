/*
 * Unwraps host entries to their scene nodes and counts an object number of 0 as unstored.
 */
#include "NodeEntries.h"

namespace ZStudio::StdObjNodeHelpers {

ZUtils::Ptr<ZScene::Node> nodeOf(Entry* entry)
{
    return entryObject<ZScene::Node>(entry);
}

bool stored(Entry* entry)
{
    ObjectId id;
    return entry && ZUtils::succeeded(entry->getObjectId(&id)) && id.number != 0;
}

} // namespace ZStudio::StdObjNodeHelpers
