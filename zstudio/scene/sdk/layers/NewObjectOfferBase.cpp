/*
 * Runs the host's create command for one engine class, finds the new entry in the command's
 * message and offers its object to the value being edited. All of this happens inside one compound
 * step, which is committed at the very end.
 */
#include "NewObjectOfferBase.h"

#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostValues.h"
#include "zsdescriptions/StudioServices.h"
#include "zsframework/Actions.h"
#include "zsframework/EditorFunctions.h"
#include "zutils/Ptr.h"

namespace ZStudio {

ZUtils::Result NewObjectOfferBase::create(Value* value, Entry** out)
{
    *out = nullptr;
    ZUtils::Ptr<Entry> owner;
    ZUtils::Ptr<EntryValue> bound;
    if (value && ZUtils::succeeded(bound.query(value)))
        bound->getEntry(owner.put());
    ZUtils::Ptr<ZMessage::Message> context = makeCommandContext();
    ZUtils::Ptr<CommandExecutor> executor(kCommandExecutorClass);
    if (!context || !executor)
        return ZUtils::kFailure;
    context->addUUIDField(kClassIdField, mClassId);
    context->addInterfaceField(kFlagsField, 1);
    // An owner named "Layer1" and the class name "Camera" give "Layer1/Camera". Without an owner,
    // or with an unnamed one, no name field is sent.
    if (const char* ownerName = owner ? owner->getName() : nullptr; ownerName && *ownerName) {
        ZUtils::Ptr<TextValue> path(kTextValueClass);
        if (path) {
            path->setText((std::string(ownerName) + "/" + mClassName).c_str());
            context->addObjectField(kNewValueObjectField, path.get());
        }
    }
    // Opened before the command runs so that creation and value change fall into the same step;
    // the failing returns below leave it uncommitted.
    CompoundStep step(("New " + mClassName).c_str());
    if (ZUtils::failed(executeCommandByClassId(executor.get(), kCreateObjectCommand, context.get())))
        return ZUtils::kFailure;
    // The command answers through the message it was given, so the context must outlive the call.
    ZUtils::Ptr<Entry> made = messageObject<Entry>(context.get(), kNewEntryField);
    if (!made)
        return ZUtils::kFailure;
    ZUtils::Ptr<ValueChanger> changer;
    ZUtils::Ptr<ZUtils::Unknown> object;
    ZUtils::Ptr<Variant> variant = newVariant();
    if (value && variant && ZUtils::succeeded(changer.query(value)) &&
        ZUtils::succeeded(made->getObject(ZUtils::Unknown::kIID, object.putVoid())) && object) {
        variant->setObject(object.get());
        // A value that refuses the new object (it logs why) leaves nothing: the step is
        // cancelled.
        const ZUtils::Result changed = changer->changeValue(variant.get());
        if (ZUtils::failed(changed))
            return changed;
    }
    step.commit();
    *out = made.detach();
    return ZUtils::kSuccess;
}

const char* NewObjectOfferBase::createText(Value* value)
{
    ZUtils::Ptr<ControlDesc> description;
    // An empty mText means not made yet, so a value without a label is tried again next time. Once
    // made, the text is kept, even for another value.
    if (mText.empty() && value && ZUtils::succeeded(value->getDesc(description.put())) && description) {
        const char* label = description->getLabel();
        if (label && *label)
            mText = std::string("Create a new ") + label;
    }
    return mText.c_str();
}

} // namespace ZStudio
