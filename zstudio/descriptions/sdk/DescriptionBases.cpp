/*
 * Supplies the common behaviour of class and interface descriptions. A class description gathers
 * its interface ids lazily from the class factory, and updateInterfaceDescs turns them into
 * interface descriptions through the entry manager. notifyLifetime builds its plugin list from
 * those descriptions on its first call, so they need to be in place before then. The rest serves
 * the host's lists and menus: column texts for entries, a comparison for sorting by column, and
 * context commands. Ids are kept without duplicates in the order they were added.
 */
#include "zsdescriptions/DescriptionBases.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>

#include "zmessage/Message.h"
#include "zsdescriptions/ClassDisplayNames.h"
#include "zsdescriptions/DescriptionServices.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/IndexedItems.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryManager.h"

namespace ZStudio {

namespace {

// The "identifier" and "size" columns print into these (see getColumnText).
char sIdentifierText[16];
char sSizeText[16];

// Keeps the first position of an id: adding A, B, A leaves A, B.
void appendUnlessListed(std::vector<ZUtils::UUID>& ids, const ZUtils::UUID& id)
{
    if (std::find(ids.begin(), ids.end(), id) == ids.end())
        ids.push_back(id);
}

// Reduces a difference to -1, 0 or 1 while it is still a long, so narrowing to int32_t cannot
// alter its sign.
int32_t sign(long value)
{
    return value < 0 ? -1 : value > 0 ? 1 : 0;
}

} // namespace

ClassDescBase::~ClassDescBase()
{
    mLifetimePlugins.clear();
    mSecondaryIds.clear();
}

ZUtils::Result ClassDescBase::addInterfaceId(const ZUtils::UUID& id)
{
    appendUnlessListed(mInterfaceIds, id);
    return ZUtils::kSuccess;
}

ZUtils::Result ClassDescBase::addSecondaryId(const ZUtils::UUID& id)
{
    appendUnlessListed(mSecondaryIds, id);
    return ZUtils::kSuccess;
}

// Runs until it has succeeded once. With kOwnInterfaceIds the factory is not asked, and the list
// holds just what addInterfaceId put there. Otherwise the factory's ids follow those added by
// hand: with A added and B, A reported, the list becomes A, B.
void ClassDescBase::collectInterfaceIds()
{
    if (mInterfaceIdsCollected || (mFlags & kOwnInterfaceIds))
        return;
    ZUtils::CFactoryManager manager;
    if (!manager)
        return;
    ZUtils::Ptr<ZUtils::ClassFactory> factory;
    ZUtils::Ptr<ZUtils::ClassFactoryExt> described;
    // A class whose factory is not installed yet is asked again next time.
    if (ZUtils::failed(manager->getClassFactory(storedId(), factory.put())) || !factory ||
        ZUtils::failed(described.query(factory.get())))
        return;
    // An index the factory cannot answer is skipped, and the collection still counts as complete.
    for (uint32_t i = 0; i < described->interfaceCount(); ++i) {
        ZUtils::UUID id{};
        if (ZUtils::succeeded(described->getInterface(i, id)))
            appendUnlessListed(mInterfaceIds, id);
    }
    mInterfaceIdsCollected = true;
}

uint32_t ClassDescBase::getInterfaceCount()
{
    collectInterfaceIds();
    return static_cast<uint32_t>(mInterfaceIds.size());
}

ZUtils::Result ClassDescBase::getInterfaceId(uint32_t index, ZUtils::UUID* out)
{
    collectInterfaceIds();
    return copyItemAt(mInterfaceIds, index, out);
}

// Searches the list as it stands without asking the factory. Ids that come from the factory are
// found once getInterfaceCount, getInterfaceId or updateInterfaceDescs has collected them.
bool ClassDescBase::hasInterface(const ZUtils::UUID& id)
{
    return std::find(mInterfaceIds.begin(), mInterfaceIds.end(), id) != mInterfaceIds.end();
}

// Rebuilds the list from scratch, leaving it empty when there is no entry manager. Ids without a
// description are left out, so the positions differ from those of getInterfaceId: with ids A, B, C
// and no description for B, index 1 here is C.
ZUtils::Result ClassDescBase::updateInterfaceDescs()
{
    collectInterfaceIds();
    ZUtils::Ptr<EntryManager> manager(kEntryManagerClass);
    mInterfaceDescs.clear();
    if (!manager)
        return ZUtils::kSuccess;
    for (const ZUtils::UUID& id : mInterfaceIds) {
        ZUtils::Ptr<ZUtils::Unknown> found;
        ZUtils::Ptr<InterfaceDesc> description;
        if (ZUtils::succeeded(manager->findInterfaceDesc(id, found.put())) && found &&
            ZUtils::succeeded(description.query(found.get())))
            mInterfaceDescs.push_back(std::move(description));
    }
    return ZUtils::kSuccess;
}

ZUtils::Result ClassDescBase::getInterfaceDesc(uint32_t index, InterfaceDesc** out)
{
    return handOutItemAt(mInterfaceDescs, index, out);
}

// Hands out a factory rather than the finished object: one that works from the source when there
// is one, otherwise one that is given this description. detach passes the reference to the caller,
// and the output stays null if the factory cannot be created.
ZUtils::Result ClassDescBase::createObject(ZUtils::Unknown* source, ZUtils::Unknown** out)
{
    *out = nullptr;
    ZUtils::Result result;
    if (source) {
        ZUtils::Ptr<DescObjectFactory> factory;
        result = factory.create(kDescObjectFactoryClass);
        if (ZUtils::failed(result))
            return result;
        factory->setSource(source);
        *out = factory.detach();
    } else {
        ZUtils::Ptr<DescActionFactory> factory;
        result = factory.create(kDescActionFactoryClass);
        if (ZUtils::failed(result))
            return result;
        factory->setClassDesc(this);
        *out = factory.detach();
    }
    return ZUtils::kSuccess;
}

// The returned text is borrowed. For "identifier" and "size" it lies in a static buffer that the
// next call for the same column overwrites, so copy it before asking again. Null means an unknown
// column or a missing entry, type or storage.
const char* columnText(Entry* entry, const char* column)
{
    if (!entry || !column)
        return nullptr;
    if (strcmp(column, "name") == 0)
        return entry->getName();
    if (strcmp(column, "type") == 0) {
        ZUtils::Ptr<ClassDesc> type;
        // The description is a singleton that outlives the call, so its text does too.
        if (ZUtils::failed(entry->getClassDesc(type.put())) || !type)
            return nullptr;
        return type->getName();
    }
    if (strcmp(column, "storage") == 0) {
        ZUtils::Ptr<EntryDatabase> database;
        ZUtils::Ptr<EntryStorage> storage;
        if (ZUtils::failed(entry->getDatabase(database.put())) || !database ||
            ZUtils::failed(database->getStorage(storage.put())) || !storage)
            return nullptr;
        return storage->getName();
    }
    if (strcmp(column, "identifier") == 0) {
        ObjectId id;
        entry->getObjectId(&id);
        // The longest 32-bit number, "-2147483648", takes 12 bytes with its terminator and fits
        // the 16 of the buffer.
        snprintf(sIdentifierText, sizeof(sIdentifierText), "%d", static_cast<int>(id.number));
        return sIdentifierText;
    }
    if (strcmp(column, "size") == 0) {
        // Cleared first, so that a failure in the chain below gives an empty text and not the size
        // of the entry asked before.
        sSizeText[0] = '\0';
        ZUtils::Ptr<EntryDatabase> database;
        ZUtils::Ptr<EntryStore> store;
        ObjectId id;
        uint32_t size = 0;
        if (ZUtils::succeeded(entry->getDatabase(database.put())) && database &&
            ZUtils::succeeded(database->getStore(store.put())) && store && ZUtils::succeeded(entry->getObjectId(&id)) &&
            ZUtils::succeeded(store->getStoredSize(id, &size)))
            snprintf(sSizeText, sizeof(sSizeText), "%d", static_cast<int>(size));
        return sSizeText;
    }
    return nullptr;
}

// Each text is fetched through the entry's own class description rather than from columnText
// directly. An entry that is null or has no description or text counts as an empty string.
int32_t compareColumns(Entry* first, Entry* second, const char* column)
{
    auto textOf = [column](Entry* entry) -> ZUtils::String {
        ZUtils::Ptr<ClassDesc> description;
        if (!entry || ZUtils::failed(entry->getClassDesc(description.put())) || !description)
            return {};
        const char* text = description->getColumnText(entry, column);
        return text ? ZUtils::String(text) : ZUtils::String();
    };
    // The texts are copied at once: "identifier" and "size" share a buffer per column.
    ZUtils::String a = textOf(first);
    ZUtils::String b = textOf(second);
    // Sizes have to compare as numbers: 9 against 10 gives -1 here, whereas as text "9" would come
    // after "10". An empty size reads as 0.
    if (column && (strcmp(column, "storage") == 0 || strcmp(column, "size") == 0))
        return sign(atol(a.utf8()) - atol(b.utf8()));
    return sign(a.compare(b));
}

// The commands belong to the class itself, so a call with an object adds nothing and succeeds.
// kNoCreateCommand leaves out the create item, while the commands from the service are still
// added.
ZUtils::Result ClassDescBase::addContextCommands(ZUtils::Unknown* object, ContextMenu* menu)
{
    if (object)
        return ZUtils::kSuccess;
    if (!(mFlags & kNoCreateCommand)) {
        menu->addItem(nullptr, 1, 0);
        ZMessage::CMessage context;
        if (context) {
            context->setType(kCommandContextMessage);
            // The class id travels in the context message, which ties the general create command
            // to this class.
            context->addUUIDField(kClassIdField, storedId());
        }
        // The name as the description gives it (a scene description asks its handler),
        // as a person reads it.
        ZUtils::String text(("Create " + classDisplayName(getName())).c_str());
        ZUtils::Ptr<CommandItem> item;
        if (ZUtils::succeeded(
                createClassCommandItem(kCreateObjectCommand, context.get(), text.utf8(), icon(), 0, item.put())))
            menu->addItem(item.get(), 1, 0);
    }
    ZUtils::Ptr<InterfaceCommandService> commands;
    ZUtils::Result result = commands.create(kInterfaceCommandServiceClass);
    if (ZUtils::failed(result))
        return result;
    return commands->addCommands(menu, static_cast<ClassDesc*>(this));
}

bool ClassDescBase::hasSecondaryId(const ZUtils::UUID& id)
{
    return std::find(mSecondaryIds.begin(), mSecondaryIds.end(), id) != mSecondaryIds.end();
}

// Returns null without a manager or a matching plugin; the pointer, not the lookup's result, tells
// the caller.
ZUtils::Ptr<LifetimePlugin> ClassDescBase::findPlugin(EntryManager* manager, const ZUtils::UUID& id)
{
    ZUtils::Ptr<LifetimePlugin> plugin;
    if (manager)
        manager->findPlugin(id, LifetimePlugin::kIID, plugin.putVoid());
    return plugin;
}

// The first call collects the plugins, the class's own before those of its interfaces, and later
// calls reuse that list. Interface descriptions added after that first call do not extend it.
ZUtils::Result ClassDescBase::notifyLifetime(ZUtils::Unknown* object, ZMessage::Message* message)
{
    if (!mLifetimePluginsCollected) {
        ZUtils::Ptr<EntryManager> manager(kEntryManagerClass);
        if (auto plugin = findPlugin(manager.get(), storedId()))
            mLifetimePlugins.push_back(std::move(plugin));
        for (uint32_t i = 0; i < getInterfaceDescCount(); ++i) {
            ZUtils::Ptr<InterfaceDesc> description;
            ZUtils::UUID id{};
            if (ZUtils::failed(getInterfaceDesc(i, description.put())) || ZUtils::failed(description->getUUID(&id)))
                continue;
            auto plugin = findPlugin(manager.get(), id);
            // One plugin may serve several interfaces. Comparing pointers lists it once, so it
            // hears of each event once.
            auto listed = [&plugin](const ZUtils::Ptr<LifetimePlugin>& known) { return known.get() == plugin.get(); };
            if (plugin && std::none_of(mLifetimePlugins.begin(), mLifetimePlugins.end(), listed))
                mLifetimePlugins.push_back(std::move(plugin));
        }
        mLifetimePluginsCollected = true;
    }
    for (const ZUtils::Ptr<LifetimePlugin>& plugin : mLifetimePlugins)
        plugin->onLifetime(object, message);
    return ZUtils::kSuccess;
}

// The flag answers without consulting the manager; without the flag, a missing manager means not
// creatable.
bool ClassDescBase::isCreatable()
{
    if (mFlags & kAlwaysCreatable)
        return true;
    ZUtils::Ptr<EntryManager> manager(kEntryManagerClass);
    return manager && manager->isCreatable(storedId());
}

InterfaceDescBase::~InterfaceDescBase() = default;

ZUtils::Result InterfaceDescBase::addBaseId(const ZUtils::UUID& id)
{
    appendUnlessListed(mBaseIds, id);
    return ZUtils::kSuccess;
}

ZUtils::Result InterfaceDescBase::getBaseId(uint32_t index, ZUtils::UUID* out)
{
    return copyItemAt(mBaseIds, index, out);
}

// As for a class, only a call without an object adds commands, but there is no create item.
ZUtils::Result InterfaceDescBase::addContextCommands(ZUtils::Unknown* object, ContextMenu* menu)
{
    if (object)
        return ZUtils::kSuccess;
    ZUtils::Ptr<InterfaceCommandService> commands;
    ZUtils::Result result = commands.create(kInterfaceCommandServiceClass);
    if (ZUtils::failed(result))
        return result;
    return commands->addCommands(menu, static_cast<InterfaceDesc*>(this));
}

} // namespace ZStudio
