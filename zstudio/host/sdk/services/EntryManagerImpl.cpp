// The host's entries and their manager:
// - EntryImpl: one stored object of the open database (its id, class description,
//   object, a container's children, the objects it refers to, its page values and the
//   editors' contexts), and the entries of the objects stored inside it;
// - EntryManagerImpl: opening, listing, creating, deleting and saving the entries;
//   finding them by object, id or stored object, and those of embedded objects; the
//   class descriptions and plug-ins by class id; the messages about an entry;
// - ObjectServiceImpl: moving a node's entry into or out of a container.
#include "EntryManagerImpl.h"

#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "AttributeValues.h"
#include "EmbeddedEntryImpl.h"
#include "EntryQueriesImpl.h"
#include "HostGroups.h"
#include "HostServicesImpl.h"
#include "MessageServiceImpl.h"
#include "RegisteredClasses.h"
#include "zio/Persistent.h"
#include "zmessage/Message.h"
#include "zscene/Node.h"
#include "zsdescriptions/ClassDisplayNames.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/EntryListIterator.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/HostInternals.h"
#include "zsdescriptions/HostObjectLists.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/SceneMgr.h"
#include "zsdescriptions/ScenePlugins.h"
#include "zstore/DatabaseManager.h"
#include "zstore/DatabaseResolver.h"
#include "zstore/Enumerators.h"
#include "zstore/Index.h"
#include "zstore/ReverseIndex.h"
#include "zstore/Storable.h"
#include "zutils/ClassFactory.h"
#include "zutils/Collectors.h"
#include "zutils/EnumWalk.h"
#include "zutils/Enumerators.h"
#include "zutils/FactoryManager.h"
#include "zutils/Identity.h"
#include "zutils/String.h"

namespace ZStudioHost {

namespace {

// Finds a database that the open one refers to: where it was recorded, else a file of
// the same name beside the open database (never outside that folder).
class DatabaseResolverImpl final : public ZUtils::Implement<ZStore::DatabaseResolver> {
public:
    ZUtils::Result resolveDatabase(const char*, const char* currentURI, const char* referenceURI,
                                   ZStore::Database** out) override
    {
        *out = nullptr;
        if (!referenceURI)
            return ZUtils::kFailure;
        if (ZUtils::succeeded(ZStore::openDatabase(referenceURI, ZStore::DatabaseDefault, this, out)))
            return ZUtils::kSuccess;
        const std::string reference = referenceURI;
        const std::string current = currentURI ? currentURI : "";
        const std::string name = reference.substr(reference.find_last_of("/\\") + 1);
        const size_t slash = current.find_last_of('/');
        if (name.empty() || name == ".." || slash == std::string::npos)
            return ZUtils::kFailure;
        const std::string beside = current.substr(0, slash + 1) + name;
        return ZStore::openDatabase(beside.c_str(), ZStore::DatabaseDefault, this, out);
    }
    uint32_t resolveReference(ZStore::Database* database, const char* name) override
    {
        ZUtils::Ptr<ZStore::Index> names;
        if (!database || !name || ZUtils::failed(database->getNameIndex(names.put())) || !names)
            return 0;
        return names->lookup(name);
    }
};

// The registered class name of the class id; empty when no registry declares it.
std::string registeredClassName(const ZUtils::UUID& classId)
{
    ZUtils::CFactoryManager manager;
    ZUtils::Ptr<ZUtils::ClassFactoryExt> factory;
    if (!manager || ZUtils::failed(manager->getFactoryExt(classId, factory.put())) || !factory)
        return {};
    const char* name = factory->className();
    return name ? name : "";
}

// The classes of the database's own indexes (its name index, the reverse index of its
// names and their pages), which are not listed.
constexpr ZUtils::UUID kIndexClasses[] = {ZStore::CIndex::kCLSID, ZStore::kIndexNodeClass,
                                          ZStore::CReverseIndex::kCLSID, ZStore::kReverseIndexNodeClass};

bool isIndexClass(const ZUtils::UUID& classId)
{
    return std::find(std::begin(kIndexClasses), std::end(kIndexClasses), classId) != std::end(kIndexClasses);
}

// The class as an entry names it: its description's display name, else the registered
// class name, else the id.
std::string classNameOf(const ZUtils::UUID& classId, ZStudio::ClassDesc* description)
{
    std::string className =
        description ? ZStudio::classDisplayName(description->getName()) : registeredClassName(classId);
    return className.empty() ? classId.toString().utf8() : className;
}

} // namespace

EntryImpl::EntryImpl(ZStore::Database* database, uint32_t oid, const ZUtils::UUID& classId, std::string name,
                     std::string className, ZStudio::ClassDesc* description)
    : mDatabase(database), mOid(oid), mClassId(classId), mName(std::move(name)), mClassName(std::move(className)),
      mDescription(description)
{}

EntryImpl::~EntryImpl()
{
    // The embedded objects' editors go with their owner's entry, even when something
    // still holds their entries.
    for (const auto& kept : mEmbedded)
        kept.second->releaseContexts();
    releaseContexts();
}

void EntryImpl::releaseContexts()
{
    std::vector<ZUtils::Ptr<ZUtils::Unknown>> contexts;
    contexts.swap(mContexts);
    for (const ZUtils::Ptr<ZUtils::Unknown>& context : contexts) {
        ZUtils::Ptr<ZStudio::EntryAttachment> attachment;
        if (ZUtils::succeeded(attachment.query(context.get())))
            attachment->entryGone();
    }
}

EntryImpl* EntryImpl::embeddedEntry(ZUtils::Unknown* object) const
{
    ZUtils::Unknown* identity = ZUtils::identityOf(object);
    for (const auto& [kept, embedded] : mEmbedded)
        if (identity && kept.get() == identity)
            return embedded.get();
    return nullptr;
}

void EntryImpl::keepEmbedded(ZUtils::Unknown* object, ZUtils::Ptr<EntryImpl> entry)
{
    if (ZUtils::Unknown* identity = ZUtils::identityOf(object); identity && entry)
        mEmbedded.emplace_back(ZUtils::Ptr<ZUtils::Unknown>(identity), std::move(entry));
}

ZUtils::Result EntryImpl::getObjectId(ZStudio::ObjectId* out)
{
    out->database = 0;
    out->number = mOid;
    return ZUtils::kSuccess;
}

ZUtils::Result EntryImpl::getClassDesc(ZStudio::ClassDesc** out)
{
    *out = mDescription.get();
    if (!*out)
        return ZUtils::kFailure;
    (*out)->addRef();
    return ZUtils::kSuccess;
}

std::vector<ZUtils::UUID> EntryImpl::describedIds() const
{
    std::vector<ZUtils::UUID> ids{mClassId};
    for (uint32_t i = 0; mDescription && i < mDescription->getInterfaceCount(); ++i) {
        ZUtils::UUID id{};
        if (ZUtils::succeeded(mDescription->getInterfaceId(i, &id)))
            ids.push_back(id);
    }
    return ids;
}

ZUtils::Result EntryImpl::getDatabase(ZStudio::EntryDatabase** out)
{
    *out = mDatabase ? ZUtils::make<EntryDatabaseImpl>(mDatabase.get()).detach() : nullptr;
    return *out ? ZUtils::kSuccess : ZUtils::kFailure;
}

namespace {

// The value of the group (or of a group inside it) whose description has the name.
ZUtils::Ptr<ZStudio::Value> namedValue(ControlGroupImpl* group, const char* name)
{
    for (uint32_t index = 0; index < group->controlCount(); ++index) {
        ZUtils::Ptr<ZStudio::Control> control = group->control(index);
        if (auto* inner = dynamic_cast<ControlGroupImpl*>(control.get())) {
            if (ZUtils::Ptr<ZStudio::Value> found = namedValue(inner, name))
                return found;
            continue;
        }
        ZUtils::Ptr<ZStudio::Value> value;
        ZUtils::Ptr<ZStudio::ControlDesc> description;
        ZUtils::Ptr<ZStudio::Named> named;
        if (control && ZUtils::succeeded(value.query(control.get())) &&
            ZUtils::succeeded(control->getDesc(description.put())) && description &&
            ZUtils::succeeded(named.query(description.get())) && named->getName() &&
            strcmp(named->getName(), name) == 0)
            return value;
    }
    return {};
}

} // namespace

ZUtils::Result EntryImpl::getValue(const char* name, ZStudio::Value** out)
{
    *out = nullptr;
    if (!name || !*name || !mDescription)
        return ZUtils::kFailure;
    if ((*out = attributeValue(this, name).detach()))
        return ZUtils::kSuccess;
    ZUtils::Ptr<ControlGroupImpl> page = ZUtils::make<ControlGroupImpl>();
    ZUtils::Unknown* pageObject = static_cast<ZStudio::InterfaceControlGroup*>(page.get());
    mDescription->updateInterfaceDescs();
    mDescription->createControls(this, pageObject);
    for (uint32_t index = 0; index < mDescription->getInterfaceDescCount(); ++index) {
        ZUtils::Ptr<ZStudio::InterfaceDesc> part;
        if (ZUtils::succeeded(mDescription->getInterfaceDesc(index, part.put())) && part)
            part->createControls(this, pageObject);
    }
    *out = namedValue(page.get(), name).detach();
    return *out ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result EntryImpl::getChildren(ZStudio::ObjectList* list)
{
    ZUtils::Ptr<ZScene::Container> container;
    ZUtils::Ptr<ZUtils::UnknownCollector> nodes;
    EntryManagerImpl* entries = hostEntries();
    if (!list || !entries || ZUtils::failed(getObject(ZScene::Container::kIID, container.putVoid())) || !container ||
        ZUtils::failed(container->getNodes(nodes.put())) || !nodes)
        return ZUtils::kSuccess;
    std::vector<EntryImpl*> listed;
    ZUtils::forEachItem(nodes.get(), [&](ZUtils::Unknown* node) {
        if (ZUtils::Ptr<EntryImpl> child = entries->entryOf(node)) {
            list->add(child.get(), 0);
            listed.push_back(child.get());
        }
    });
    // Then the entries attached to the container that its nodes no longer list (a
    // node taken out behind the host's back): the container's refresh lets them go.
    for (const ZUtils::Ptr<EntryImpl>& entry : entries->entries())
        if (entry.get() != this && std::find(listed.begin(), listed.end(), entry.get()) == listed.end() &&
            std::any_of(entry->attachments().begin(), entry->attachments().end(),
                        [this](const Attachment& held) { return held.oid == mOid; }))
            list->add(entry.get(), 0);
    return ZUtils::kSuccess;
}

ZUtils::Result EntryImpl::collectReferences(ZStudio::ObjectList* list, uint32_t flags)
{
    ZUtils::Ptr<ZStore::Storable> stored;
    ZUtils::Ptr<ZStore::EnumOID> references;
    EntryManagerImpl* entries = hostEntries();
    if (!list || !entries || !mDatabase || ZUtils::failed(getObject(ZStore::Storable::kIID, stored.putVoid())) ||
        !stored || ZUtils::failed(stored->enumReferences(-1, references.put())) || !references)
        return ZUtils::kSuccess;
    ZUtils::forEachItem(references.get(), [&](uint32_t oid) {
        ZUtils::Ptr<ZUtils::Unknown> object;
        if (ZUtils::failed(mDatabase->getObject(oid, ZUtils::Unknown::kIID, object.putVoid())) || !object)
            return;
        if (ZUtils::Ptr<EntryImpl> referenced = entries->entryOf(object.get()))
            list->add(referenced.get(), flags);
    });
    return ZUtils::kSuccess;
}

ZUtils::Result EntryImpl::getObject(const ZUtils::UUID& iid, void** out)
{
    *out = nullptr;
    if (!mDatabase)
        return ZUtils::kFailure;
    return mDatabase->getObject(mOid, iid, out);
}

ZUtils::Result EntryImpl::attachContext(ZUtils::Unknown* context)
{
    if (!context)
        return ZUtils::kInvalidData;
    mContexts.emplace_back(context);
    return ZUtils::kSuccess;
}

ZUtils::Result EntryImpl::getContext(uint32_t index, ZUtils::Unknown** out)
{
    *out = index < mContexts.size() ? ZUtils::Ptr<ZUtils::Unknown>(mContexts[index]).detach() : nullptr;
    return *out ? ZUtils::kSuccess : ZUtils::kInvalidData;
}

ZUtils::Result EntryImpl::attachTo(ZStudio::Entry* source, int32_t kind, int32_t option)
{
    ZStudio::ObjectId id;
    if (!source || source == this || ZUtils::failed(source->getObjectId(&id)))
        return ZUtils::kInvalidData;
    auto found = std::find_if(mAttachments.begin(), mAttachments.end(),
                              [&id](const Attachment& held) { return held.oid == id.number; });
    if (found != mAttachments.end())
        *found = {id.number, kind, option};
    else
        mAttachments.push_back({id.number, kind, option});
    return ZUtils::kSuccess;
}

ZUtils::Result EntryImpl::detachFrom(ZStudio::Entry* source)
{
    ZStudio::ObjectId id;
    if (!source || ZUtils::failed(source->getObjectId(&id)))
        return ZUtils::kInvalidData;
    std::erase_if(mAttachments, [&id](const Attachment& held) { return held.oid == id.number; });
    return ZUtils::kSuccess;
}

const EntryImpl::Attachment* EntryImpl::attachmentOf(ZStudio::Entry* child) const
{
    auto* own = dynamic_cast<EntryImpl*>(child);
    if (!own)
        return nullptr;
    auto found = std::find_if(own->mAttachments.begin(), own->mAttachments.end(),
                              [this](const Attachment& held) { return held.oid == mOid; });
    return found == own->mAttachments.end() ? nullptr : &*found;
}

int32_t EntryImpl::getRelationKind(ZStudio::Entry* child)
{
    const Attachment* held = attachmentOf(child);
    return held ? held->kind : 0;
}

bool EntryImpl::isPairedWith(ZStudio::Entry* child)
{
    const Attachment* held = attachmentOf(child);
    return held && held->kind == ZStudio::kPlacedRelationKind && held->option == 1;
}

void EntryImpl::markModified()
{
    ZUtils::Ptr<ZStore::Storable> stored;
    if (ZUtils::succeeded(getObject(ZStore::Storable::kIID, stored.putVoid())) && stored)
        stored->setModified(true);
}

EntryManagerImpl::~EntryManagerImpl()
{
    // Quietly: nothing is told about a manager that goes.
    letGo();
}

void EntryManagerImpl::collectDescriptions()
{
    if (mCollected)
        return;
    mCollected = true;
    for (auto& [classId, description] : instancesOf<ZStudio::ClassDesc>()) {
        ZUtils::UUID id{};
        if (ZUtils::succeeded(description->getUUID(&id)))
            mClassDescs.emplace(id, description);
    }
    for (auto& [classId, description] : instancesOf<ZStudio::InterfaceDesc>()) {
        ZUtils::UUID id{};
        if (ZUtils::succeeded(description->getUUID(&id)))
            mInterfaceDescs.emplace(id, description);
    }
    // The plug-in loaders (the scene object manager ...) hear of every class that
    // implements an interface they name.
    for (auto& found : instancesOf<ZStudio::PluginLoader>()) {
        // Named apart: clang before 16 cannot capture a structured binding in a lambda.
        ZUtils::Ptr<ZStudio::PluginLoader>& loader = found.second;
        ZUtils::CUUIDCollector wanted;
        if (!wanted || ZUtils::failed(loader->registerUUIDs(wanted.get())))
            continue;
        wanted->reset();
        ZUtils::forEachItem(wanted.get(), [&](const ZUtils::UUID& interfaceId) {
            for (auto& [classId, object] : instancesOf<ZUtils::Unknown>(interfaceId))
                loader->classInstalled(interfaceId, classId, object.get(), true);
        });
    }
}

ZUtils::Ptr<ZStudio::ClassDesc> EntryManagerImpl::classDesc(const ZUtils::UUID& classId)
{
    collectDescriptions();
    auto found = mClassDescs.find(classId);
    return found == mClassDescs.end() ? ZUtils::Ptr<ZStudio::ClassDesc>() : found->second;
}

std::vector<ZUtils::Ptr<ZStudio::ClassDesc>> EntryManagerImpl::classDescs()
{
    collectDescriptions();
    std::vector<ZUtils::Ptr<ZStudio::ClassDesc>> all;
    for (const auto& [id, description] : mClassDescs)
        all.push_back(description);
    return all;
}

ZUtils::Result EntryManagerImpl::findInterfaceDesc(const ZUtils::UUID& interfaceId, ZUtils::Unknown** out)
{
    collectDescriptions();
    auto found = mInterfaceDescs.find(interfaceId);
    *out = found == mInterfaceDescs.end() ? nullptr : found->second.get();
    if (!*out)
        return ZUtils::kFailure;
    (*out)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result EntryManagerImpl::findPlugin(const ZUtils::UUID& id, const ZUtils::UUID& pluginId, void** out)
{
    return ZStudio::findRegisteredPlugin(id, pluginId, out);
}

const std::vector<ZUtils::Ptr<ZStudio::Command>>& EntryManagerImpl::commandsFor(const ZUtils::UUID& id)
{
    auto [kept, made] = mCommands.try_emplace(id);
    if (made)
        for (const ZUtils::Ptr<ZUtils::Unknown>& plugin : ZStudio::findRegisteredPlugins(id, ZStudio::Command::kIID)) {
            ZUtils::Ptr<ZStudio::Command> command;
            if (ZUtils::succeeded(command.query(plugin.get())))
                kept->second.push_back(command);
        }
    return kept->second;
}

bool EntryManagerImpl::isCreatable(const ZUtils::UUID& classId)
{
    return !registeredClassName(classId).empty();
}

ZUtils::Result EntryManagerImpl::findClassDesc(const ZUtils::UUID& classId, ZStudio::ClassDesc** out)
{
    *out = classDesc(classId).detach();
    return *out ? ZUtils::kSuccess : ZUtils::kFailure;
}

bool EntryManagerImpl::open(const std::string& path, std::string* problem)
{
    close();
    mCommands.clear();
    // The plug-ins found for the database that closed are made anew for this one.
    ZStudio::forgetRegisteredPlugins();
    std::error_code error;
    const std::filesystem::path file = std::filesystem::absolute(path, error);
    if (error || !std::filesystem::is_regular_file(file, error)) {
        *problem = "There is no database file \"" + path + "\".";
        return false;
    }
    // An empty file is no database: the store would take it for a new one and write
    // one into it at once, before any save.
    if (std::filesystem::file_size(file, error) == 0 && !error) {
        *problem = "\"" + path + "\" is empty: it holds no database.";
        return false;
    }
    ZStore::CDatabaseManager manager;
    if (!manager) {
        *problem = "The object store (zstore) could not be loaded.";
        return false;
    }
    ZUtils::Ptr<DatabaseResolverImpl> resolver = ZUtils::make<DatabaseResolverImpl>();
    ZUtils::Ptr<ZStore::Database> database;
    const std::string uri = "file://" + file.string();
    // A file this user may not write is opened read-only, and so are its entries.
    // (A file without any write permission counts as read-only for every user.)
    const auto permissions = std::filesystem::status(file, error).permissions();
    const auto writable = std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                          std::filesystem::perms::others_write;
    const bool readOnly =
        ::access(file.c_str(), W_OK) != 0 || (!error && (permissions & writable) == std::filesystem::perms::none);
    if (ZUtils::failed(ZStore::openDatabase(uri.c_str(), readOnly ? ZStore::ReadOnly : ZStore::ReadWrite,
                                            resolver.get(), database.put())) ||
        !database) {
        *problem = "\"" + path + "\" is not a database that can be read (damaged, or of an unknown kind).";
        return false;
    }
    ZUtils::Ptr<ZStore::EnumOID> ids;
    ZUtils::Ptr<ZStore::Index> names;
    database->getNameIndex(names.put());
    if (ZUtils::failed(database->enumStoredObjects(ids.put())) || !ids) {
        manager->disconnect(database.get());
        *problem = "The objects of \"" + path + "\" could not be listed.";
        return false;
    }
    mDatabase = database;
    mPath = file.string();
    mReadOnly = readOnly;
    ZUtils::forEachItem(ids.get(), [&](uint32_t oid) {
        ZIO::PersistentInfo info{};
        if (ZUtils::succeeded(database->getPersistentInfo(oid, &info)) && !isIndexClass(info.clsid))
            addListed(makeEntry(oid, info.clsid, names ? names->getName(oid) : nullptr));
    });
    notifyEntry(ZStudio::kEntriesResetMessage, nullptr, nullptr);
    OpenDatabaseServiceImpl::announce(true);
    return true;
}

ZUtils::Result EntryManagerImpl::findStoredEntry(ZStudio::EntryDatabase* database, const char* name, uint32_t oid,
                                                 uint32_t flags, ZStudio::Entry** out)
{
    *out = nullptr;
    auto* given = dynamic_cast<EntryDatabaseImpl*>(database);
    if (!mDatabase || !given || given->database() != mDatabase.get())
        return ZUtils::kFailure;
    if (EntryImpl* entry = entryById(oid); entry && (!name || std::string(name) == entry->getName())) {
        *out = ZUtils::Ptr<ZStudio::Entry>(entry).detach();
        return ZUtils::kSuccess;
    }
    ZIO::PersistentInfo info{};
    if (!(flags & ZStudio::kCreateMissingEntry) || ZUtils::failed(mDatabase->getPersistentInfo(oid, &info)))
        return ZUtils::kFailure;
    ZUtils::Ptr<EntryImpl> made = makeEntry(oid, info.clsid, name);
    addListed(made);
    mFoundMissing.push_back(oid);
    listChanged(made.get(), true);
    *out = ZUtils::Ptr<ZStudio::Entry>(made.get()).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result EntryManagerImpl::iterate(ZStudio::FilterQuery* filter, ZStudio::EntryIterator** out)
{
    std::vector<ZUtils::Ptr<ZStudio::Entry>> passed;
    for (const ZUtils::Ptr<EntryImpl>& entry : mEntries) {
        if (!filter || filter->test(entry.get()))
            passed.emplace_back(entry.get());
    }
    *out = ZUtils::make<ZStudio::EntryListIterator>(std::move(passed)).detach();
    return *out ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Ptr<EntryImpl> EntryManagerImpl::makeEntry(uint32_t oid, const ZUtils::UUID& classId, const char* name)
{
    ZUtils::Ptr<ZStudio::ClassDesc> description = classDesc(classId);
    ZUtils::Ptr<EntryImpl> entry = ZUtils::make<EntryImpl>(mDatabase.get(), oid, classId, name ? name : "",
                                                           classNameOf(classId, description.get()), description.get());
    if (entry)
        entry->setReadOnly(mReadOnly);
    return entry;
}

ZUtils::Ptr<EntryImpl> EntryManagerImpl::createEntry(const ZUtils::UUID& classId, uint32_t oid)
{
    ZUtils::Ptr<ZStore::Storable> stored;
    if (!mDatabase || mReadOnly ||
        ZUtils::failed(mDatabase->createObject(oid, nullptr, classId, ZStore::Storable::kIID, stored.putVoid())) ||
        !stored)
        return {};
    stored->setModified(true);
    ZUtils::Ptr<EntryImpl> entry = makeEntry(stored->getOid(), classId, nullptr);
    addListed(entry);
    listChanged(entry.get(), true);
    return entry;
}

ZUtils::Ptr<EntryImpl> EntryManagerImpl::listEntry(uint32_t oid)
{
    ZIO::PersistentInfo info{};
    if (!mDatabase || ZUtils::failed(mDatabase->getPersistentInfo(oid, &info)))
        return {};
    if (EntryImpl* entry = entryById(oid))
        return ZUtils::Ptr<EntryImpl>(entry);
    ZUtils::Ptr<ZStore::Index> names;
    mDatabase->getNameIndex(names.put());
    ZUtils::Ptr<EntryImpl> entry = makeEntry(oid, info.clsid, names ? names->getName(oid) : nullptr);
    addListed(entry);
    listChanged(entry.get(), true);
    return entry;
}

std::string EntryManagerImpl::nameNewEntry(EntryImpl* entry, const std::string& wanted)
{
    ZUtils::Ptr<ZStore::Index> names;
    if (!mDatabase || mReadOnly || !entry || wanted.empty() || ZUtils::failed(mDatabase->getNameIndex(names.put())) ||
        !names)
        return {};
    const size_t slash = wanted.find_last_of('/');
    for (const std::string& base : {wanted, slash == std::string::npos ? std::string() : wanted.substr(slash + 1)}) {
        if (base.empty())
            continue;
        std::string name = base;
        for (int number = 2; names->lookup(name.c_str()) != 0; ++number)
            name = base + " " + std::to_string(number);
        ZUtils::ErrorSuppression quiet(ZUtils::kFailure);
        if (ZUtils::succeeded(names->add(name.c_str(), entry->oid()))) {
            entry->setName(name);
            notifyEntry(ZStudio::kEntryRenamedMessage, entry, nullptr);
            return name;
        }
    }
    return {};
}

std::vector<uint32_t> EntryManagerImpl::takeFoundMissing()
{
    std::vector<uint32_t> found;
    found.swap(mFoundMissing);
    return found;
}

bool EntryManagerImpl::deleteEntry(uint32_t oid)
{
    auto found =
        std::find_if(mEntries.begin(), mEntries.end(), [oid](const auto& entry) { return entry->oid() == oid; });
    if (!mDatabase || mReadOnly || found == mEntries.end() || ZUtils::failed(mDatabase->deleteObject(oid, 0)))
        return false;
    const ZUtils::Ptr<EntryImpl> gone = *found;
    mEntries.erase(found);
    mById.erase(oid);
    mDeletedUnsaved = true;
    listChanged(gone.get(), false);
    return true;
}

ZUtils::Ptr<ZStore::Storable> EntryManagerImpl::takeEntry(uint32_t oid)
{
    ZUtils::Ptr<ZStore::Storable> object;
    if (!mDatabase || ZUtils::failed(mDatabase->getObject(oid, ZStore::Storable::kIID, object.putVoid())) ||
        !deleteEntry(oid))
        return {};
    return object;
}

size_t EntryManagerImpl::positionOf(uint32_t oid) const
{
    auto found =
        std::find_if(mEntries.begin(), mEntries.end(), [oid](const auto& entry) { return entry->oid() == oid; });
    return found == mEntries.end() ? SIZE_MAX : static_cast<size_t>(found - mEntries.begin());
}

ZUtils::Ptr<EntryImpl> EntryManagerImpl::restoreEntry(ZStore::Storable* object, const std::string& name,
                                                      EntryImpl* previous, size_t position)
{
    const char* named = name.empty() ? nullptr : name.c_str();
    if (!mDatabase || mReadOnly || !object || ZUtils::failed(mDatabase->restoreObject(object, named)))
        return {};
    return listRestored(object->getOid(), name, previous, position);
}

ZUtils::Ptr<EntryImpl> EntryManagerImpl::restoreEncodedEntry(uint32_t oid, const std::string& name,
                                                             const std::vector<uint8_t>& bytes, size_t position)
{
    const char* named = name.empty() ? nullptr : name.c_str();
    if (!mDatabase || mReadOnly || bytes.empty() ||
        ZUtils::failed(mDatabase->restoreEncodedObject(oid, named, bytes.data(), static_cast<uint32_t>(bytes.size()))))
        return {};
    return listRestored(oid, name, nullptr, position);
}

ZUtils::Ptr<EntryImpl> EntryManagerImpl::listRestored(uint32_t oid, const std::string& name, EntryImpl* previous,
                                                      size_t position)
{
    ZIO::PersistentInfo info{};
    if (ZUtils::failed(mDatabase->getPersistentInfo(oid, &info)))
        return {};
    ZUtils::Ptr<EntryImpl> entry(previous && previous->oid() == oid ? previous : nullptr);
    if (entry)
        entry->setName(name);
    else
        entry = makeEntry(oid, info.clsid, name.empty() ? nullptr : name.c_str());
    addListed(entry, position);
    listChanged(entry.get(), true);
    return entry;
}

bool EntryManagerImpl::renameEntry(uint32_t oid, const std::string& name, std::string* problem, bool mayUnname)
{
    ZUtils::Ptr<EntryImpl> entry(entryById(oid));
    ZUtils::Ptr<ZStore::Index> names;
    if (!mDatabase || !entry || ZUtils::failed(mDatabase->getNameIndex(names.put())) || !names) {
        *problem = "There is no such object to rename.";
        return false;
    }
    if (mReadOnly) {
        *problem = readOnlyProblem();
        return false;
    }
    if (name.empty() ? !mayUnname : names->lookup(name.c_str()) != 0) {
        *problem = name.empty() ? "An object's name cannot be empty." : "The name \"" + name + "\" is taken.";
        return false;
    }
    const std::string old = entry->getName();
    if ((!old.empty() && ZUtils::failed(names->remove(old.c_str()))) ||
        (!name.empty() && ZUtils::failed(names->add(name.c_str(), oid)))) {
        *problem = "The object could not be renamed to \"" + name + "\".";
        return false;
    }
    entry->setName(name);
    // The store writes only modified objects: the new name is written with its object.
    entry->markModified();
    // The editors that show the name (an origin's in a choice) read it again.
    notifyEntry(ZStudio::kEntryRenamedMessage, entry.get(), nullptr);
    return true;
}

void EntryManagerImpl::computeUnsaved(const std::function<void()>& compute)
{
    const auto modified = [this] {
        std::vector<uint32_t> oids;
        ZUtils::Ptr<ZStore::EnumOID> ids;
        if (mDatabase && ZUtils::succeeded(mDatabase->enumModifiedObjects(ids.put())) && ids)
            ZUtils::forEachItem(ids.get(), [&](uint32_t oid) { oids.push_back(oid); });
        return oids;
    };
    std::vector<uint32_t> before = modified();
    std::sort(before.begin(), before.end());
    compute();
    for (uint32_t oid : modified()) {
        ZUtils::Ptr<ZStore::Storable> stored;
        if (!std::binary_search(before.begin(), before.end(), oid) &&
            ZUtils::succeeded(mDatabase->getObject(oid, ZStore::Storable::kIID, stored.putVoid())) && stored)
            stored->setModified(false);
    }
}

std::string EntryManagerImpl::readOnlyProblem() const
{
    return "\"" + mPath + "\" is read-only: it cannot be changed or saved.";
}

bool EntryManagerImpl::save(std::string* problem)
{
    if (!mDatabase) {
        *problem = "No database is open.";
        return false;
    }
    if (mReadOnly) {
        *problem = readOnlyProblem();
        return false;
    }
    // Nothing changed: the file is left as it is (a flush would write its header anew).
    ZUtils::Ptr<ZStore::EnumOID> modified;
    bool changed = mDeletedUnsaved;
    if (ZUtils::failed(mDatabase->enumModifiedObjects(modified.put())) || !modified)
        changed = true;
    else
        ZUtils::forEachItem(modified.get(), [&](uint32_t) {
            changed = true;
            return false;
        });
    if (!changed)
        return true;
    if (ZUtils::failed(mDatabase->flush())) {
        *problem = "\"" + mPath + "\" could not be written.";
        return false;
    }
    mDeletedUnsaved = false;
    return true;
}

bool EntryManagerImpl::isInternalClass(const ZUtils::UUID& classId)
{
    if (!mInternalsCollected) {
        mInternalsCollected = true;
        for (auto& [handlerClass, plugin] : instancesOf<ZStudio::UUIDPlugin>()) {
            ZUtils::Ptr<ZStudio::InternalsPlugin> internals;
            ZUtils::CUUIDCollector registry;
            if (ZUtils::failed(internals.query(plugin.get())) || !registry ||
                ZUtils::failed(internals->registerInternals(registry.get())))
                continue;
            ZUtils::forEachItem(registry.get(), [&](const ZUtils::UUID& id) { mInternals.push_back(id); });
        }
    }
    return std::find(mInternals.begin(), mInternals.end(), classId) != mInternals.end();
}

void EntryManagerImpl::close()
{
    const bool listed = mDatabase || !mEntries.empty();
    const bool wasOpen = static_cast<bool>(mDatabase);
    letGo();
    if (listed)
        notifyEntry(ZStudio::kEntriesResetMessage, nullptr, nullptr);
    if (wasOpen)
        OpenDatabaseServiceImpl::announce(false);
}

void EntryManagerImpl::letGo()
{
    mEntries.clear();
    mById.clear();
    mFoundMissing.clear();
    if (mDatabase) {
        ZStore::CDatabaseManager manager;
        if (manager)
            manager->disconnect(mDatabase.get());
        mDatabase.reset();
    }
    mPath.clear();
    mReadOnly = false;
    mDeletedUnsaved = false;
}

ZUtils::Result EntryManagerImpl::findEntry(ZUtils::Unknown* object, ZStudio::Entry** out)
{
    ZUtils::Ptr<EntryImpl> entry = entryOf(object);
    *out = entry.detach();
    return *out ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result EntryManagerImpl::findEmbeddedEntry(ZStudio::Entry* owner, ZUtils::Unknown* object, ZStudio::Entry** out)
{
    *out = nullptr;
    auto* listed = dynamic_cast<EntryImpl*>(owner);
    if (!mDatabase || !listed || !object || listed->oid() == 0 || entryById(listed->oid()) != listed || entryOf(object))
        return ZUtils::kFailure;
    EntryImpl* embedded = listed->embeddedEntry(object);
    if (!embedded) {
        // Its class is the one it is stored as.
        ZUtils::Ptr<ZIO::Persistent> persistent;
        ZIO::PersistentInfo info{};
        if (ZUtils::failed(persistent.query(object)) || ZUtils::failed(persistent->getPersistentInfo(&info)))
            return ZUtils::kFailure;
        ZUtils::Ptr<ZStudio::ClassDesc> description = classDesc(info.clsid);
        ZUtils::Ptr<EntryImpl> made =
            ZUtils::make<EmbeddedEntryImpl>(mDatabase.get(), listed->oid(), object, info.clsid,
                                            classNameOf(info.clsid, description.get()), description.get());
        if (!made)
            return ZUtils::kFailure;
        made->setReadOnly(mReadOnly);
        listed->keepEmbedded(object, made);
        embedded = made.get();
    }
    *out = ZUtils::Ptr<ZStudio::Entry>(embedded).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result EntryManagerImpl::entryModified(ZStudio::Entry* entry)
{
    auto* listed = dynamic_cast<EntryImpl*>(entry);
    if (!listed)
        return ZUtils::kFailure;
    listed->markModified();
    return ZUtils::kSuccess;
}

ZUtils::Result EntryManagerImpl::getEntries(const ZUtils::UUID& interfaceId, ZUtils::UnknownCollector** out)
{
    *out = nullptr;
    ZUtils::CUnknownCollector found;
    if (!found)
        return ZUtils::kFailure;
    for (const ZUtils::Ptr<EntryImpl>& entry : mEntries) {
        ZUtils::Ptr<ZUtils::Unknown> object;
        if (ZUtils::failed(entry->getObject(interfaceId, object.putVoid())) || !object)
            continue;
        ZUtils::Unknown* listed = static_cast<ZStudio::Entry*>(entry.get());
        found->add(1, &listed);
    }
    *out = found.detach();
    return ZUtils::kSuccess;
}

ZUtils::Ptr<EntryImpl> EntryManagerImpl::entryOf(ZUtils::Unknown* object)
{
    ZUtils::Ptr<ZStore::Storable> stored;
    if (!object || ZUtils::failed(stored.query(object)))
        return {};
    return ZUtils::Ptr<EntryImpl>(entryById(stored->getOid()));
}

void EntryManagerImpl::notifyChanged(ZStudio::Entry* entry)
{
    notifyEntry(ZStudio::kEntryChangedMessage, entry, nullptr);
}

void EntryManagerImpl::announceMade(EntryImpl* entry, uint32_t flags)
{
    ZMessage::CMessage message;
    ZUtils::Ptr<ZStudio::MessageService> messages = hostMessages();
    if (!entry || !message)
        return;
    message->setType(ZStudio::kObjectMadeMessage);
    message->addObjectField(ZStudio::kEntryField, static_cast<ZStudio::Entry*>(entry));
    message->addUIntField(ZStudio::kFlagsField, flags);
    // The plug-ins of its class and of every interface it answers, base interfaces
    // among them (a zone is a container, whose plug-in lists the zone's root).
    for (const ZUtils::Ptr<ZStudio::LifetimePlugin>& plugin : lifetimePlugins(entry))
        plugin->onLifetime(static_cast<ZStudio::Entry*>(entry), message.get());
    if (messages)
        messages->send(static_cast<ZStudio::EntryManager*>(this), nullptr, message.get());
}

std::vector<ZUtils::Ptr<ZStudio::LifetimePlugin>> EntryManagerImpl::lifetimePlugins(EntryImpl* entry)
{
    std::vector<ZUtils::Ptr<ZStudio::LifetimePlugin>> plugins;
    if (!entry)
        return plugins;
    for (const ZUtils::UUID& id : entry->describedIds()) {
        ZUtils::Ptr<ZStudio::LifetimePlugin> plugin;
        if (ZUtils::succeeded(findPlugin(id, ZStudio::LifetimePlugin::kIID, plugin.putVoid())) && plugin &&
            std::none_of(plugins.begin(), plugins.end(),
                         [&plugin](const auto& held) { return held.get() == plugin.get(); }))
            plugins.push_back(plugin);
    }
    return plugins;
}

void EntryManagerImpl::announceDeleting(EntryImpl* entry, ZMessage::Message* notice)
{
    ZUtils::Ptr<ZStudio::MessageService> messages = hostMessages();
    if (!entry || !notice)
        return;
    // The plug-ins that were asked are told, each once.
    for (const ZUtils::Ptr<ZStudio::LifetimePlugin>& plugin : lifetimePlugins(entry))
        plugin->onLifetime(static_cast<ZStudio::Entry*>(entry), notice);
    if (messages)
        messages->send(static_cast<ZStudio::EntryManager*>(this), nullptr, notice);
}

void EntryManagerImpl::announceReloaded(ZStudio::Entry* entry)
{
    ZMessage::CMessage message;
    ZUtils::Ptr<ZStudio::MessageService> messages = hostMessages();
    auto* listed = dynamic_cast<EntryImpl*>(entry);
    if (!listed || !message)
        return;
    message->setType(ZStudio::kObjectLifetimeMessage);
    message->addObjectField(ZStudio::kEntryField, entry);
    for (const ZUtils::Ptr<ZStudio::LifetimePlugin>& plugin : lifetimePlugins(listed))
        plugin->onLifetime(entry, message.get());
    if (messages)
        messages->send(static_cast<ZStudio::EntryManager*>(this), nullptr, message.get());
}

void EntryManagerImpl::announceCreating(EntryImpl* entry, ZUtils::Unknown* target, uint32_t flags)
{
    ZMessage::CMessage message;
    if (!entry || !entry->description() || !message)
        return;
    message->setType(ZStudio::kObjectCreatingMessage);
    message->addUUIDField(ZStudio::kClassIdField, entry->classId());
    if (target)
        message->addObjectField(ZStudio::kTargetObjectField, target);
    message->addUIntField(ZStudio::kFlagsField, flags);
    entry->description()->notifyLifetime(static_cast<ZStudio::Entry*>(entry), message.get());
}

void EntryManagerImpl::addListed(ZUtils::Ptr<EntryImpl> entry, size_t position)
{
    if (!entry)
        return;
    mById[entry->oid()] = entry.get();
    mEntries.insert(mEntries.begin() + static_cast<std::ptrdiff_t>(std::min(position, mEntries.size())),
                    std::move(entry));
}

EntryImpl* EntryManagerImpl::entryById(uint32_t oid) const
{
    auto found = mById.find(oid);
    return found == mById.end() ? nullptr : found->second;
}

void EntryManagerImpl::listChanged(EntryImpl* entry, bool appeared)
{
    if (mListListener)
        mListListener(entry, appeared);
    ZMessage::CMessage message;
    ZUtils::Ptr<ZStudio::MessageService> messages = hostMessages();
    if (!message || !messages)
        return;
    message->setType(ZStudio::kEntryListedMessage);
    message->addObjectField(ZStudio::kEntryField, entry);
    message->addIntField(ZStudio::kFlagsField, appeared ? static_cast<int32_t>(ZStudio::kEntryAppearedFlag) : 0);
    messages->send(static_cast<ZStudio::EntryManager*>(this), nullptr, message.get());
}

ZUtils::Result EntryManagerImpl::notifyEntry(uint32_t kind, ZStudio::Entry* entry, ZUtils::Unknown* argument)
{
    ZMessage::CMessage message;
    ZUtils::Ptr<ZStudio::MessageService> messages = hostMessages();
    if (!message || !messages)
        return ZUtils::kFailure;
    message->setType(kind);
    message->addObjectField(ZStudio::kEntryField, entry);
    return messages->send(static_cast<ZStudio::EntryManager*>(this), argument, message.get());
}

ZUtils::Result ObjectServiceImpl::moveEntry(int32_t flag, ZStudio::Entry* child, ZStudio::Entry* parent)
{
    if (!child || !parent)
        return ZUtils::kInvalidData;
    if (EntryManagerImpl* entries = hostEntries(); entries && entries->isReadOnly())
        return ZUtils::kFailure;
    ZUtils::Ptr<ZScene::Node> node;
    ZUtils::Ptr<ZScene::Container> container;
    if (ZUtils::failed(child->getObject(ZScene::Node::kIID, node.putVoid())) || !node ||
        ZUtils::failed(parent->getObject(ZScene::Container::kIID, container.putVoid())) || !container)
        return ZUtils::kSuccess;
    const ZUtils::Result result = flag ? container->addNode(node.get()) : container->removeNode(node.get());
    if (ZUtils::succeeded(result)) {
        for (ZStudio::Entry* moved : {child, parent}) {
            if (auto* entry = dynamic_cast<EntryImpl*>(moved))
                entry->markModified();
        }
        // The tree shows the node under its new container.
        if (EntryManagerImpl* entries = hostEntries())
            entries->notifyEntry(ZStudio::kInputsChangedMessage, child, nullptr);
    }
    return result;
}

ZUtils::Result ObjectServiceImpl::createObject(const ZUtils::UUID& classId, uint32_t oid, const char* name,
                                               ZUtils::Unknown*, ZStudio::Entry** out)
{
    *out = nullptr;
    EntryManagerImpl* entries = hostEntries();
    ZUtils::Ptr<EntryImpl> entry = entries ? entries->createEntry(classId, oid) : ZUtils::Ptr<EntryImpl>();
    if (!entry)
        return ZUtils::kFailure;
    // A taken name leaves the object unnamed.
    std::string problem;
    if (name && *name)
        entries->renameEntry(entry->oid(), name, &problem);
    *out = entry.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result ObjectServiceImpl::deleteObject(ZStudio::Entry* entry)
{
    EntryManagerImpl* entries = hostEntries();
    auto* listed = dynamic_cast<EntryImpl*>(entry);
    return entries && listed && entries->deleteEntry(listed->oid()) ? ZUtils::kSuccess : ZUtils::kFailure;
}

EntryManagerImpl* hostEntries()
{
    ZUtils::Ptr<ZStudio::EntryManager> manager(ZStudio::kEntryManagerClass);
    // Only the host registers the entry manager's class: the instance is ours.
    return static_cast<EntryManagerImpl*>(manager.get());
}

} // namespace ZStudioHost
