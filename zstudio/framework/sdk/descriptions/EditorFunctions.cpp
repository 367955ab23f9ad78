/*
 * Runs commands and builds the menu items, message contexts and value descriptions that go with
 * them. A command is reached by class id or by its key, then handed to the caller's executor
 * together with a context message. The context builders share one typed message and add their
 * fields to it, and the value descriptions share one step that creates them and sets their texts.
 * Builders return a null pointer when the object they need cannot be created.
 */
#include "zsframework/EditorFunctions.h"

#include <cstring>

#include "zsdescriptions/StudioServices.h"
#include "zutils/ClassFactory.h"
#include "zutils/EnumWalk.h"
#include "zutils/Enumerators.h"
#include "zutils/FactoryManager.h"

namespace ZStudio {

namespace {

// What a command that cannot be made or found answers.
constexpr ZUtils::Result kNotFound = ZUtils::kInvalidData;

// The registered command whose key is `key`, or null.
ZUtils::Ptr<Command> findCommand(const char* key)
{
    ZUtils::CFactoryManager manager;
    ZUtils::Ptr<ZUtils::EnumUnknown> classes;
    if (!key || !manager || ZUtils::failed(manager->enumClasses(Command::kIID, classes.put())) || !classes)
        return {};
    ZUtils::Ptr<Command> found;
    // A command's name is read from an instance, so the walk creates one per factory it visits.
    // The callback returns false once a match is held.
    ZUtils::forEachOffering<ZUtils::ClassFactory>(classes.get(), [&](ZUtils::ClassFactory* factory) {
        ZUtils::Ptr<Command> command;
        if (ZUtils::succeeded(manager->createInstanceFromFactory(factory, nullptr, Command::kIID, command.putVoid())) &&
            command && std::strcmp(command->getName(), key) == 0)
            found = command;
        return !found;
    });
    return found;
}

// Common start of the value descriptions: the title is used both in the name and help texts and as
// the label.
template <class Desc>
ZUtils::Ptr<Desc> describedValue(const ZUtils::UUID& descClass, const char* key, const char* title, const char* tip,
                                 const char* help)
{
    ZUtils::Ptr<Desc> desc;
    if (ZUtils::failed(desc.create(descClass)) || !desc)
        return {};
    setNameAndHelp(desc.get(), key, title, tip, help);
    desc->setLabel(title);
    return desc;
}

} // namespace

ZUtils::Result executeCommandByClassId(CommandExecutor* executor, const ZUtils::UUID& commandClass,
                                       ZMessage::Message* context)
{
    ZUtils::Ptr<Command> command;
    // A null executor is refused before the command is created.
    if (!executor || ZUtils::failed(command.create(commandClass)) || !command)
        return ZUtils::raiseError(kNotFound);
    return executor->execute(command.get(), context);
}

// A null key is treated like an unknown one, as findCommand() answers null for both.
ZUtils::Result executeCommandByName(CommandExecutor* executor, const char* key, ZMessage::Message* context)
{
    ZUtils::Ptr<Command> command = findCommand(key);
    if (!executor || !command)
        return ZUtils::raiseError(kNotFound);
    return executor->execute(command.get(), context);
}

// Stores the class id without creating the command here. The option is a pointer, so null means
// "leave it unset" and 0 stays a usable value.
ZUtils::Ptr<CommandItem> createCommandMenuItem(const ZUtils::UUID& commandClass, ZMessage::Message* context,
                                               const char* text, ZUtils::Unknown* icon, const int32_t* option)
{
    ZUtils::Ptr<CommandItem> item;
    if (ZUtils::failed(item.create(kCommandItemClass)) || !item)
        return {};
    item->setCommandId(commandClass);
    item->setContext(context);
    item->setText(text);
    if (icon)
        item->setIcon(icon);
    if (option)
        item->setOption(*option);
    return item;
}

ZUtils::Ptr<CommandItem> createCommandMenuItem(Command* command, ZMessage::Message* context, const char* text,
                                               ZUtils::Unknown* icon)
{
    ZUtils::Ptr<CommandItem> item;
    // setCommand() comes last in the chain because it needs the item; if it fails, the item is
    // dropped and the caller gets null.
    if (!command || ZUtils::failed(item.create(kCommandItemClass)) || !item ||
        ZUtils::failed(item->setCommand(command)))
        return {};
    item->setContext(context);
    item->setText(text);
    if (icon)
        item->setIcon(icon);
    return item;
}

ZUtils::Ptr<ContextMenu> addSubMenu(ContextMenu* menu, const char* text, ZUtils::Unknown* icon)
{
    // The menu is asked for SubMenuHost; one that lacks it gives null, just like a null menu.
    ZUtils::Ptr<SubMenuHost> host;
    ZUtils::Ptr<ContextMenu> submenu;
    if (!menu || ZUtils::failed(host.query(menu)) || ZUtils::failed(host->addSubMenu(text, icon, submenu.put())))
        return {};
    return submenu;
}

ZUtils::Ptr<PopupMenu> createPopupMenu(ZMessage::Message* context, ZUtils::Unknown* object)
{
    ZUtils::Ptr<PopupMenu> menu;
    if (ZUtils::failed(menu.create(kPopupMenuClass)) || !menu)
        return {};
    menu->setOption(0, true);
    menu->setContext(context);
    menu->setObject(object);
    return menu;
}

// The result can be null, so the builders that add fields to it test it first.
ZUtils::Ptr<ZMessage::Message> makeCommandContext()
{
    ZMessage::CMessage message;
    if (message)
        message->setType(kCommandContextMessage);
    return message;
}

ZUtils::Ptr<ZMessage::Message> makeCommandContextValue(uint32_t objectField, ZUtils::Unknown* object,
                                                       uint32_t valueField, ZUtils::Unknown* value)
{
    ZUtils::Ptr<ZMessage::Message> message = makeCommandContext();
    if (message) {
        message->addObjectField(objectField, object);
        message->addObjectField(valueField, value);
    }
    return message;
}

ZUtils::Ptr<ZMessage::Message> makeCommandContextFlagged(uint32_t objectField, ZUtils::Unknown* object,
                                                         uint32_t flagField, bool flag)
{
    ZUtils::Ptr<ZMessage::Message> message = makeCommandContext();
    if (message) {
        message->addObjectField(objectField, object);
        message->addBoolField(flagField, flag);
    }
    return message;
}

ZUtils::Ptr<ZMessage::Message> makeCreateContext(uint32_t idField, const ZUtils::UUID& id, uint32_t objectField,
                                                 ZUtils::Unknown* object, uint32_t valueField, int32_t value)
{
    ZUtils::Ptr<ZMessage::Message> message = makeCommandContext();
    if (message) {
        message->addUUIDField(idField, id);
        message->addObjectField(objectField, object);
        message->addIntField(valueField, value);
    }
    return message;
}

// False stands for a null value, a failed read and a missing variant as well as a stored false, so
// callers cannot tell these apart.
bool valueBool(Value* value)
{
    ZUtils::Ptr<Variant> variant;
    bool on = false;
    if (value && ZUtils::succeeded(value->getValue(variant.put())) && variant)
        variant->getBool(&on);
    return on;
}

ZUtils::Ptr<ValueDesc> createValueDesc(const char* key, const char* title, const char* tip, const char* help,
                                       int32_t option)
{
    ZUtils::Ptr<ValueDesc> desc = describedValue<ValueDesc>(kPlainValueDescClass, key, title, tip, help);
    if (desc)
        desc->setOption(option);
    return desc;
}

ZUtils::Ptr<ValueRangeDesc> createRangeValueDesc(const char* key, const char* title, const char* tip, const char* help,
                                                 int32_t option, float minimum, float maximum, float step)
{
    ZUtils::Ptr<ValueRangeDesc> desc = describedValue<ValueRangeDesc>(kRangeValueDescClass, key, title, tip, help);
    if (!desc)
        return desc;
    desc->setOption(option);
    // These pointers keep the variants alive while the setters below run. For a range of 0 to 1 in
    // steps of 0.25, low holds 0, high holds 1 and increment holds 0.25.
    ZUtils::Ptr<Variant> low = createFloatVariant(minimum);
    ZUtils::Ptr<Variant> high = createFloatVariant(maximum);
    ZUtils::Ptr<Variant> increment = createFloatVariant(step);
    desc->setMinimum(low.get());
    desc->setMaximum(high.get());
    desc->setIncrement(increment.get());
    return desc;
}

// The interface filter is required, so failing to create it loses the whole description. The extra
// filter is optional and is skipped when the description offers no holder for it.
ZUtils::Ptr<ObjectValueDesc> createObjectValueDesc(const char* key, const char* title, const char* tip,
                                                   const char* help, const ZUtils::UUID& interfaceId,
                                                   int32_t firstOption, int32_t secondOption, ObjectValueFilter* extra)
{
    ZUtils::Ptr<ObjectValueDesc> desc = describedValue<ObjectValueDesc>(kObjectValueDescClass, key, title, tip, help);
    ZUtils::Ptr<ObjectFilter> filter;
    if (!desc || ZUtils::failed(filter.create(kObjectFilterClass)) || !filter)
        return {};
    // The second option becomes a flag: 0 gives false, while 1 and 2 both give true.
    desc->setSettings(firstOption, secondOption != 0, false);
    filter->setInterfaceId(interfaceId);
    filter->setOption(0);
    desc->setFilter(filter.get());
    ZUtils::Ptr<ObjectValueFilterHolder> holder;
    if (extra && ZUtils::succeeded(holder.query(desc.get())))
        holder->setValueFilter(extra);
    return desc;
}

// Takes no option, so the description keeps whatever its class starts with.
ZUtils::Ptr<ValueDesc> createStateValueDesc(const char* key, const char* title, const char* tip, const char* help)
{
    return describedValue<ValueDesc>(kStateValueDescClass, key, title, tip, help);
}

} // namespace ZStudio
