/*
 * Lets a value's control offer to create a new object and make it the value. createObject() finds
 * the class description, fills a context message with the class id and a suggested name, and runs
 * the create command on it. The new entry is read back from the same message, and its object is
 * then set as the value. A compound step surrounds the command and the change, so cancelling it
 * takes back the creation.
 */
#include "zsframework/ObjectValueCreator.h"

#include <string>

#include "zmessage/Field.h"
#include "zsdescriptions/Descriptions.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/HostServices.h"
#include "zsframework/Actions.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/EditorHost.h"
#include "zsframework/ErrorReport.h"
#include "zsframework/ValueVariants.h"

namespace ZStudio {

namespace {

constexpr const char* kSource = "zstudio/framework/include/objectvaluecreator";

// Reports a warning and returns the failure, so a caller can leave with one statement.
ZUtils::Result refused(uint32_t line, const char* what)
{
    reportError(ErrorLocation(nullptr, kSource, line, ZUtils::kLogWarning), studioLogCategory(), "%s", what);
    return ZUtils::kFailure;
}

} // namespace

ZUtils::Result createPath(TextValue** out, const char* text)
{
    ZUtils::Ptr<TextValue> path;
    *out = nullptr;
    if (ZUtils::failed(path.create(kTextValueClass)) || !path)
        return ZUtils::kFailure;
    path->setText(text);
    *out = path.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result makeCommandContextForClass(ZMessage::Message** out, uint32_t uuidField, const ZUtils::UUID& id,
                                          uint32_t valueField, uint32_t value)
{
    ZUtils::Ptr<ZMessage::Message> context = makeCommandContext();
    *out = nullptr;
    if (!context)
        return ZUtils::kFailure;
    context->addUUIDField(uuidField, id);
    context->addInterfaceField(valueField, value);
    *out = context.detach();
    return ZUtils::kSuccess;
}

// A null description is answered like one that cannot hold a creator: no interface.
ZUtils::Result setObjectValueCreator(ControlDesc* description, ObjectValueCreator* creator)
{
    ZUtils::Ptr<ObjectValueCreatorHolder> holder;
    if (!description || ZUtils::failed(holder.query(description)) || !holder)
        return ZUtils::kNoInterface;
    return holder->setCreator(creator);
}

// The setter's result is dropped, so a description that cannot hold a creator is still handed
// back.
ZUtils::Ptr<ControlDesc> withCreator(ZUtils::Ptr<ControlDesc> description, ObjectValueCreator* creator)
{
    setObjectValueCreator(description.get(), creator);
    return description;
}

const char* ObjectValueCreatorCore::getCreateText(Value* value)
{
    ZUtils::Ptr<ControlDesc> description;
    // A label of "Camera" gives "Create a new Camera", kept in mText for later calls. Text already
    // there is used as it is.
    if (mText.empty() && value && ZUtils::succeeded(value->getDesc(description.put())) && description) {
        const std::string text =
            std::string("Create a new ") + (description->getLabel() ? description->getLabel() : "");
        mText = ZUtils::String(text.c_str());
    }
    return mText.utf8();
}

// An owner "lamp" and a class "Mesh" give "lamp/Mesh". Without an owner name the result is empty,
// and createObject() then sends no name.
std::string ObjectValueCreatorCore::newObjectName(Entry* owner, ClassDesc* classDesc)
{
    const char* ownerName = owner ? owner->getName() : nullptr;
    if (!ownerName || !*ownerName)
        return {};
    return std::string(ownerName) + "/" + (classDesc->getName() ? classDesc->getName() : "");
}

ZUtils::Result ObjectValueCreatorCore::createObject(Value* value, Entry** out)
{
    *out = nullptr;
    ZUtils::Ptr<EntryManager> entries = createHostService<EntryManager>(kEntryManagerClass);
    ZUtils::Ptr<ClassDesc> classDesc;
    if (!entries || ZUtils::failed(entries->findClassDesc(mClassId, classDesc.put())) || !classDesc)
        return refused(__LINE__, "Couldn't find the class description of the object to create");
    // A value that belongs to no entry leaves owner null, which costs the suggested name but does
    // not stop the creation.
    ZUtils::Ptr<EntryValue> owned;
    ZUtils::Ptr<Entry> owner;
    if (value && ZUtils::succeeded(owned.query(value)) && owned)
        owned->getEntry(owner.put());

    ZUtils::Ptr<ZMessage::Message> context;
    if (ZUtils::failed(makeCommandContextForClass(context.put(), kClassIdField, mClassId, kFlagsField, 1)))
        return ZUtils::kFailure;
    if (const std::string text = newObjectName(owner.get(), classDesc.get()); !text.empty()) {
        ZUtils::Ptr<TextValue> path;
        if (ZUtils::succeeded(createPath(path.put(), text.c_str())))
            context->addObjectField(kNewValueObjectField, path.get());
    }

    // The creation and the value's change are one step of the host's history.
    CompoundStep step(getCreateText(value));
    ZUtils::Ptr<CommandExecutor> executor = createCommandExecutor();
    if (!executor || ZUtils::failed(executeCommandByClassId(executor.get(), kCreateObjectCommand, context.get()))) {
        step.cancel();
        return refused(__LINE__, "Couldn't create the object");
    }
    // The command answers through the context it was given; created is null when no entry is found
    // there.
    ZUtils::Ptr<Entry> created = messageObject<Entry>(context.get(), kNewEntryField);
    // Called inside the step and before the value changes; created can be null here.
    onObjectCreated(value, owner.get(), created.get());
    ZUtils::Ptr<ValueChanger> changer;
    ZUtils::Ptr<ZUtils::Unknown> object;
    if (created && value && ZUtils::succeeded(changer.query(value)) && changer &&
        ZUtils::succeeded(created->getObject(ZUtils::Unknown::kIID, object.putVoid())) && object) {
        // A value that refuses the new object leaves nothing behind: the creation is
        // taken back with the step, and the caller learns that nothing was made.
        ZUtils::Ptr<Variant> variant = createObjectVariant(object.get());
        if (ZUtils::failed(changer->changeValue(variant.get()))) {
            step.cancel();
            return refused(__LINE__, "Couldn't make the new object the value");
        }
    }
    if (step.isOpen())
        step.commit();
    // Modification is reported after the value has accepted the object, so a refused creation does
    // not get this far.
    if (owner)
        entries->entryModified(owner.get());
    if (created)
        entries->entryModified(created.get());
    *out = created.detach();
    return ZUtils::kSuccess;
}

} // namespace ZStudio
