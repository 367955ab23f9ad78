/*
 * Codes one tree node with the same sequence of calls for reading and writing, then completes it
 * after a load. The parent link is not stored, so a child read back can be walked upwards only
 * once its parent's onLoaded has run. That step also drops children of a foreign type, which left
 * and right rely on because they cast unchecked.
 */
#include "SetNode.h"
#include "zio/StoredVersion.h"
#include "zstore/PersistentInfo.h"

namespace ZStore {

SetNode* SetNode::from(ZUtils::Unknown* object)
{
    return storedAs<SetNode>(object);
}

void SetNode::unlink()
{
    parent = nullptr;
    balance = 0;
    mLeft.reset();
    mRight.reset();
    value.reset();
}

ZUtils::Result SetNode::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kVersion)
        return ZUtils::kFailure;
    ZUtils::Result result = codec->beginGroup("node");
    if (ZUtils::succeeded(result))
        result = codec->codeInt32("balance", &balance);
    if (codec->isReading()) {
        value.reset();
        mLeft.reset();
        mRight.reset();
    }
    if (ZUtils::succeeded(result))
        result = codec->codeObject("value", nullptr, ZUtils::Unknown::kIID, value.address(), 0);
    if (ZUtils::succeeded(result))
        result = codec->codeObject("left", nullptr, ZIO::Persistent::kIID, mLeft.address(), 0);
    if (ZUtils::succeeded(result))
        result = codec->codeObject("right", nullptr, ZIO::Persistent::kIID, mRight.address(), 0);
    if (ZUtils::succeeded(result))
        result = codec->endGroup("node");
    // Checked only when reading, once the group is closed: a stored 2 fails the load, while -1, 0
    // and 1 pass.
    if (ZUtils::succeeded(result) && codec->isReading() && (balance < -1 || balance > 1))
        result = ZUtils::kFailure;
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

ZUtils::Result SetNode::onLoaded()
{
    if (mLeft && !from(mLeft.get()))
        mLeft.reset();
    if (mRight && !from(mRight.get()))
        mRight.reset();
    if (SetNode* node = left())
        node->parent = this;
    if (SetNode* node = right())
        node->parent = this;
    return ZUtils::kSuccess;
}

} // namespace ZStore
