/*
 * Stores one edge of the scene graph model: a kind, two ends and, for attribute links, two pairs
 * of name and slot. The accessors of those four values share one guard that refuses them on a
 * containment, so the kind has to be right before they are used. Nothing here changes the scene or
 * the link lists of the two nodes; the node objects do that.
 */
#include "SceneGraphConnection.h"

namespace ZScene {

ZUtils::Ptr<SceneGraphNodeConnection> SceneGraphConnection::make(uint32_t kind, SceneGraphNode* source,
                                                                 SceneGraphNode* target, uint32_t attributeName,
                                                                 uint32_t attributeSlot, uint32_t inputName,
                                                                 uint32_t inputSlot)
{
    auto connection = ZUtils::make<SceneGraphConnection>();
    connection->mKind = kind;
    connection->mSource = source;
    connection->mTarget = target;
    // Names and slots passed for a containment are dropped and stay 0.
    if (kind == kConnectionAttribute) {
        connection->mAttributeName = attributeName;
        connection->mAttributeSlot = attributeSlot;
        connection->mInputName = inputName;
        connection->mInputSlot = inputSlot;
    }
    return ZUtils::Ptr<SceneGraphNodeConnection>(connection.get());
}

// Turning a link into a containment wipes its names and slots; turning it back does not restore
// them.
ZUtils::Result SceneGraphConnection::setKind(uint32_t kind)
{
    mKind = kind;
    if (kind != kConnectionAttribute)
        mAttributeName = mAttributeSlot = mInputName = mInputSlot = 0;
    return ZUtils::kSuccess;
}

ZUtils::Result SceneGraphConnection::getKind(uint32_t* out)
{
    *out = mKind;
    return ZUtils::kSuccess;
}

// The caller receives a reference of its own. Without a source the call still succeeds and leaves
// the output as it was, so callers start from a null pointer.
ZUtils::Result SceneGraphConnection::getSourceNode(SceneGraphNode** out)
{
    if (mSource)
        *out = ZUtils::Ptr<SceneGraphNode>(mSource).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result SceneGraphConnection::getTargetNode(SceneGraphNode** out)
{
    if (mTarget)
        *out = ZUtils::Ptr<SceneGraphNode>(mTarget).detach();
    return ZUtils::kSuccess;
}

// Ends are compared by identity. Two containments with the same ends are equal whatever else they
// hold, while attribute links must also agree in both names and both slots.
bool SceneGraphConnection::isEqual(SceneGraphNodeConnection* other)
{
    if (!other)
        return false;
    SceneGraphConnection* that = connectionOf(other);
    if (mKind != that->mKind || mSource.get() != that->mSource.get() || mTarget.get() != that->mTarget.get())
        return false;
    return mKind != kConnectionAttribute ||
           (mAttributeName == that->mAttributeName && mAttributeSlot == that->mAttributeSlot &&
            mInputName == that->mInputName && mInputSlot == that->mInputSlot);
}

ZUtils::Result SceneGraphConnection::setField(uint32_t& field, uint32_t value)
{
    if (mKind != kConnectionAttribute)
        return ZUtils::kFailure;
    field = value;
    return ZUtils::kSuccess;
}

// On a containment this fails and leaves the output unwritten.
ZUtils::Result SceneGraphConnection::getField(uint32_t field, uint32_t* out)
{
    if (mKind != kConnectionAttribute)
        return ZUtils::kFailure;
    *out = field;
    return ZUtils::kSuccess;
}

ZUtils::Result SceneGraphConnection::setAttributeName(uint32_t name)
{
    return setField(mAttributeName, name);
}

ZUtils::Result SceneGraphConnection::getAttributeName(uint32_t* out)
{
    return getField(mAttributeName, out);
}

ZUtils::Result SceneGraphConnection::setAttributeSlot(uint32_t slot)
{
    return setField(mAttributeSlot, slot);
}

ZUtils::Result SceneGraphConnection::getAttributeSlot(uint32_t* out)
{
    return getField(mAttributeSlot, out);
}

ZUtils::Result SceneGraphConnection::setInputName(uint32_t name)
{
    return setField(mInputName, name);
}

ZUtils::Result SceneGraphConnection::getInputName(uint32_t* out)
{
    return getField(mInputName, out);
}

ZUtils::Result SceneGraphConnection::setInputSlot(uint32_t slot)
{
    return setField(mInputSlot, slot);
}

ZUtils::Result SceneGraphConnection::getInputSlot(uint32_t* out)
{
    return getField(mInputSlot, out);
}

} // namespace ZScene
