/*
 * Ties one draw state of a state block to a value that editors can read, change and watch. The
 * constructor fixes the type code, name and default from the state's description and the
 * describer, and that type code then selects the branch in both readState and writeState. Every
 * read and write fetches the block from the entry anew, so no block pointer is kept between calls.
 * setValue, getValue and updateHandlers share mCached, the last known value, which decides whether
 * a write is needed and whether listeners must be told of a change.
 */
#include "StateValueImpl.h"

#include <string>

#include "StateDescriptions.h"
#include "zdrawdescriber/ShaderStateDescriber.h"
#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zrender/StateBlock.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/StudioServices.h"

namespace ZStudio {

namespace {

// The state's reference text: its symbol, then "[index]" unless it has none.
std::string stateRefText(uint32_t id, int32_t index)
{
    // Index 2 of ZDraw::StateDepthTest gives "ZDraw::StateDepthTest[2]"; index 0 still gets its
    // "[0]", and only -1 leaves the bare symbol.
    std::string text = symbolText(id);
    if (index != -1)
        text += "[" + std::to_string(index) + "]";
    return text;
}

uint32_t slotOf(int32_t index)
{
    // The index -1 wraps to 4294967295 (0xFFFFFFFF), and that is the slot the block receives for a
    // state without an index.
    return static_cast<uint32_t>(index);
}

} // namespace

StateValueImpl::StateValueImpl(ZUtils::Unknown* outer, Entry* entry, uint32_t id, int32_t index)
    : ValueComponentBase(outer), mEntry(entry), mId(id), mIndex(index)
{
    // Without an entry the type code stays 0, the name stays empty and no messages are subscribed
    // to.
    if (!mEntry)
        return;
    ZUtils::Ptr<AttrDesc> desc = stateAttrDesc(id);
    ZDraw::CShaderStateDescriber describer;
    // When no describer can be had, the value stays writable and has no default.
    if (describer) {
        if (!describer->isStateSettable(id))
            mBase.setReadOnly(true);
        describer->createDefaultAttribute(id, mDefault.put());
    }
    ZUtils::Ptr<ValueDesc> valueDesc;
    if (desc) {
        desc->getValueDesc(valueDesc.put());
        mType = desc->getValueType();
        mName = desc->getName();
    }
    // This must come before the label is set below, which shows the same name.
    if (mName.empty())
        mName = symbolText(id);
    if (valueDesc) {
        mHasDesc = true;
        mBase.setDesc(valueDesc.get());
        ZUtils::Ptr<ChoiceValueDesc> choice;
        // Both conditions count: a choice description on a state of another type leaves mChoice
        // false. The queried pointer serves only as the test and is dropped at the end of the
        // block.
        mChoice = mType == kIntStateType && ZUtils::succeeded(choice.query(valueDesc.get()));
        // The widget made next is known by the state's reference.
        ZUtils::Ptr<Named> named;
        if (ZUtils::succeeded(named.query(valueDesc.get())))
            named->setName(stateRefText(id, index).c_str());
        valueDesc->setLabel(mName.c_str());
    }
    // The first read gives updateHandlers a value to compare with before any message can arrive.
    if (mType != 0 && mType != kObjectValue)
        readState(mCached);
    subscribeReceiver(this, true);
}

StateValueImpl::~StateValueImpl()
{
    // The subscription was made with this object's own pointer, so it has to end before the object
    // is gone.
    subscribeReceiver(this, false);
}

ZUtils::Result StateValueImpl::readState(ZUtils::Ptr<Variant>& out)
{
    // Cleared first, so that every failure leaves null; getValue relies on the pointer alone and
    // ignores the result.
    out.reset();
    ZUtils::Ptr<ZRender::StateBlock> block = entryObject<ZRender::StateBlock>(mEntry);
    if (!block)
        return ZUtils::kFailure;
    ZUtils::Ptr<Variant> variant = newVariant();
    if (!variant)
        return ZUtils::kFailure;
    const uint32_t slot = slotOf(mIndex);
    ZUtils::Result result = ZUtils::kSuccess;
    switch (mType) {
    case kBoolStateType:
        // This query gives no result code, so a bool read succeeds whenever there is a block.
        variant->setBool(block->isStateEnabled(mId, slot));
        break;
    case kIntStateType: {
        int32_t number = 0;
        result = block->getState(mId, slot, number);
        // The kind of variant matters because later comparisons use equals against variants that
        // come from the editor.
        if (mChoice)
            variant->setUInt(static_cast<uint32_t>(number));
        else
            variant->setInt(number);
        break;
    }
    case kFloatStateType: {
        float number = 0.0f;
        result = block->getState(mId, slot, number);
        variant->setFloat(number);
        break;
    }
    case kVec4StateType: {
        ZDraw::Vec4f vector(0.0f);
        result = block->getState(mId, slot, vector);
        variant->setVec4(vector);
        break;
    }
    case kMatrixStateType: {
        ZDraw::Matrix4f matrix;
        result = block->getState(mId, slot, matrix);
        variant->setMatrix(matrix);
        break;
    }
    default:
        return ZUtils::kFailure;
    }
    if (ZUtils::failed(result))
        return result;
    out = variant;
    return ZUtils::kSuccess;
}

ZUtils::Result StateValueImpl::writeState(Variant* value)
{
    ZUtils::Ptr<ZRender::StateBlock> block = entryObject<ZRender::StateBlock>(mEntry);
    if (!block)
        return ZUtils::kFailure;
    const uint32_t slot = slotOf(mIndex);
    ZUtils::Result written = ZUtils::kSuccess;
    switch (mType) {
    case kBoolStateType: {
        bool on = false;
        // The value is converted before the block is touched, so a variant of the wrong kind
        // leaves the state as it was.
        written = value->getBool(&on);
        if (ZUtils::succeeded(written))
            block->setState(mId, slot, on ? 1 : 0);
        break;
    }
    case kIntStateType: {
        int32_t number = 0;
        uint32_t index = 0;
        // Signed is tried first, then unsigned, as choice editors use. Only the second attempt
        // sets written, so a failed getInt alone does not count as a refusal.
        if (ZUtils::succeeded(value->getInt(&number)))
            block->setState(mId, slot, number);
        else if (ZUtils::succeeded(written = value->getUInt(&index)))
            block->setState(mId, slot, static_cast<int32_t>(index));
        break;
    }
    case kFloatStateType: {
        float number = 0.0f;
        written = value->getFloat(&number);
        if (ZUtils::succeeded(written))
            block->setState(mId, slot, number);
        break;
    }
    case kVec4StateType: {
        ZDraw::Vec4f vector(0.0f);
        written = value->getVec4(&vector);
        if (ZUtils::succeeded(written))
            block->setState(mId, slot, vector);
        break;
    }
    case kMatrixStateType: {
        ZDraw::Matrix4f matrix;
        written = value->getMatrix(&matrix);
        if (ZUtils::succeeded(written))
            block->setState(mId, slot, matrix);
        break;
    }
    default:
        break;
    }
    // A variant of another kind writes nothing.
    if (ZUtils::failed(written))
        return refuseKind();
    ZUtils::Result result = ZUtils::kSuccess;
    ZUtils::Ptr<Variant> kept;
    // The setState calls above report nothing here, so the state is read back. If 300 was written
    // and the block holds 255, the variant becomes 255 and the answer is kValueAdjusted. A failed
    // read-back counts as plain success.
    if (ZUtils::succeeded(readState(kept)) && kept && !kept->equals(value)) {
        value->assign(kept.get());
        result = kValueAdjusted;
    }
    // Sent after the adjustment, so listeners receive the value the block really holds.
    mBase.notifyValueChanged(value);
    return result;
}

ZUtils::Result StateValueImpl::getValue(Variant** out)
{
    ZUtils::Ptr<Variant> current;
    readState(current);
    // The cache takes its reference before detach empties the pointer below. A failed read keeps
    // the old cache, and the caller gets a fresh variant instead of null.
    if (current)
        mCached = current;
    *out = current ? current.detach() : newVariant().detach();
    return ZUtils::kSuccess;
}

ZUtils::Result StateValueImpl::setValue(Variant* value)
{
    if (writesIgnored() || !value)
        return ZUtils::kSuccess;
    ZUtils::Ptr<Variant> current = mCached;
    if (!current)
        readState(current);
    // An equal value causes neither a write nor a notification.
    if (current && current->equals(value))
        return ZUtils::kSuccess;
    // writeState may overwrite its variant with what the block kept, so it works on a copy and the
    // caller's variant stays unchanged.
    ZUtils::Ptr<Variant> copy;
    if (ZUtils::failed(value->clone(copy.put())) || !copy)
        return ZUtils::kFailure;
    const ZUtils::Result result = writeState(copy.get());
    // An adjusted write is positive and also updates the cache; a failed one leaves the old value
    // there.
    if (result >= 0)
        mCached = copy;
    return result;
}

ZUtils::Result StateValueImpl::updateHandlers()
{
    // A refresh that arrives while this value is sending its own change is dropped.
    if (mBase.getState() & ValueImplBase::kSending)
        return ZUtils::kSuccess;
    if (!mCached)
        return mBase.updateHandlers();
    ZUtils::Ptr<Variant> current;
    if (ZUtils::succeeded(readState(current)) && current && !current->equals(mCached.get())) {
        // Stored before the notification, so a nested refresh finds no difference and does not
        // notify again.
        mCached = current;
        mBase.notifyValueChanged(current.get());
    }
    return ZUtils::kSuccess;
}

ZUtils::Result StateValueImpl::getEntry(Entry** out)
{
    *out = mEntry;
    // The caller receives its own reference and must release it, although this object holds none.
    if (mEntry)
        mEntry->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result StateValueImpl::changeValue(Variant* value)
{
    // The change goes through the host's request with the entry and this value, not straight to
    // setValue.
    return requestValueChange(mEntry, static_cast<Value*>(this), value);
}

ZUtils::Result StateValueImpl::receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message)
{
    return receiveEntryChanged(message, mEntry, [this] { updateHandlers(); });
}

} // namespace ZStudio
