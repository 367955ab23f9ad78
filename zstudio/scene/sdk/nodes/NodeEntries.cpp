#include "NodeEntries.h"

namespace ZStudio::StdObjNodeHelpers {

ZUtils::Ptr<ZScene::Node> nodeOf(Entry* entry)
{
    ZUtils::Ptr<ZScene::Node> node;
    if (!entry || ZUtils::failed(entry->getObject(ZScene::Node::kIID, node.putVoid())))
        node.reset();
    return node;
}

bool stored(Entry* entry)
{
    ObjectId id;
    return entry && ZUtils::succeeded(entry->getObjectId(&id)) && id.number != 0;
}

} // namespace ZStudio::StdObjNodeHelpers
