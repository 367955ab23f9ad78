/*
 * Builds the messages that tell a command what to work on, and the menu items that carry such a
 * message together with the class id of their command. It also leads from an engine object to its
 * entry through the entry manager, and from there to the icon of the entry's class description.
 * The creators answer with a null pointer when the host cannot make the message or item.
 */
#include "zsframework/CommandContexts.h"

#include <algorithm>

#include "zmessage/Field.h"
#include "zsdescriptions/Descriptions.h"
#include "zsdescriptions/HostCommands.h"
#include "zsframework/EditorFunctions.h"

namespace ZStudio {

ZUtils::Ptr<ZMessage::Message> makeCommandContext(uint32_t field, ZUtils::Unknown* object)
{
    ZUtils::Ptr<ZMessage::Message> message = makeCommandContext();
    if (message)
        message->addObjectField(field, object);
    return message;
}

ZUtils::Ptr<ZMessage::Message> makeCommandContextWithObject(uint32_t field, ZUtils::Unknown* object)
{
    return makeCommandContext(field, object);
}

ZUtils::Ptr<ZMessage::Message> makeCommandContextExt(uint32_t uuidField, const ZUtils::UUID& id, uint32_t objectField,
                                                     ZUtils::Unknown* object, uint32_t pointField,
                                                     const ZMath::Vec3<float>& point)
{
    ZUtils::Ptr<ZMessage::Message> message = makeCommandContext();
    ZUtils::Ptr<ZMessage::Field> pointValue;
    // The point travels in a field object of its own, which is made first: without it the message
    // goes back with none of the three values.
    if (!message || ZUtils::failed(pointValue.create(ZMessage::CField::kCLSID)) || !pointValue)
        return message;
    message->addUUIDField(uuidField, id);
    message->addObjectField(objectField, object);
    pointValue->setId(pointField);
    pointValue->setVec3f(point);
    message->addField(pointValue.get());
    return message;
}

ZUtils::Ptr<ZMessage::Message> makeCommandContextEnabled(uint32_t flagField, bool flag, uint32_t objectField,
                                                         ZUtils::Unknown* object)
{
    ZUtils::Ptr<ZMessage::Message> message = makeCommandContext();
    if (message) {
        message->addBoolField(flagField, flag);
        message->addObjectField(objectField, object);
    }
    return message;
}

ZUtils::Ptr<CommandItem> createClassCommandMenuItem(const ZUtils::UUID& commandClass, int32_t code, int32_t mode,
                                                    ZMessage::Message* context, const char* text, int32_t optionA,
                                                    int32_t optionB)
{
    ZUtils::Ptr<CommandItem> item;
    if (ZUtils::failed(item.create(kCommandItemClass)) || !item)
        return {};
    item->setContext(context);
    item->setText(text);
    item->setOption(optionA);
    item->setOption(optionB);
    item->setCommandId(commandClass);
    ZUtils::Ptr<ContextCommand> contextFace;
    // Code and mode are reached through the item's ContextCommand interface; an item that lacks it
    // is still returned, without them.
    if (ZUtils::succeeded(item->queryInterface(ContextCommand::kIID, contextFace.putVoid())) && contextFace) {
        contextFace->setCode(code);
        contextFace->setContextMode(mode);
    }
    return item;
}

ZUtils::Ptr<Entry> findEntry(ZUtils::Unknown* object)
{
    ZUtils::Ptr<EntryManager> manager;
    ZUtils::Ptr<Entry> entry;
    if (object && ZUtils::succeeded(manager.create(kEntryManagerClass)) && manager)
        manager->findEntry(object, entry.put());
    return entry;
}

ZUtils::Ptr<Entry> findEntryAndIcon(ZUtils::Unknown* object, ZUtils::Ptr<Icon>* icon)
{
    // The icon pointer must not be null. It is emptied first so that an icon from an earlier call
    // cannot survive a failed lookup.
    icon->reset();
    ZUtils::Ptr<Entry> entry = findEntry(object);
    ZUtils::Ptr<ClassDesc> described;
    ZUtils::Ptr<ZUtils::Unknown> shown;
    // Any missing link ends the search for the icon only; the entry is returned either way.
    if (entry && ZUtils::succeeded(entry->getClassDesc(described.put())) && described &&
        ZUtils::succeeded(described->getIcon(shown.put())) && shown && ZUtils::failed(icon->query(shown.get())))
        icon->reset();
    return entry;
}

bool findOrAdd(std::vector<ZUtils::Unknown*>& list, ZUtils::Unknown* pointer, uint32_t* index)
{
    // For a list of a and b, looking for b gives index 1 and false; looking for c gives index 2,
    // the place it is about to take, and true.
    const auto found = std::find(list.begin(), list.end(), pointer);
    *index = static_cast<uint32_t>(found - list.begin());
    if (found != list.end())
        return false;
    // Pushing may invalidate the iterator, so the index is worked out before.
    list.push_back(pointer);
    return true;
}

} // namespace ZStudio
