// The stored form of a compiled program: names, its compiled script, variable count,
// constants initialiser, parents (by store identity and name) and script members.
// Counts and texts read from a stream are bounded; the code read back is verified
// before the program takes it.
#include "ClassImpl.h"
#include "ScriptingLog.h"
#include "runtime/BindingImpl.h"
#include "runtime/LocalMedia.h"
#include "runtime/RunningContext.h"
#include "script/CodecFields.h"
#include "script/CompiledCode.h"
#include "zio/StoredText.h"
#include "zio/StoredVersion.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Storable.h"
#include "zutils/LogSite.h"

namespace ZScripting {

namespace {

constexpr size_t kCountLimit = 1 << 16;
constexpr size_t kNoOffset = 0xFFFFFFFF;
bool sRemoteCodeAllowed = false;

ZUtils::LogCategory& ioCategory()
{
    static ZUtils::LogCategory category("io");
    return category;
}

ZUtils::Result persistSize(ZIO::Codec* codec, const char* name, size_t& value)
{
    return codec->codeSizeT(name, &value);
}

// The store identity of a program kept in a database; false for any other.
bool storeIdentity(Class* program, uint32_t& oid, ZUtils::UUID& database)
{
    ZUtils::Ptr<ZStore::Storable> stored;
    ZUtils::Ptr<ZStore::Database> owner;
    if (!program || ZUtils::failed(stored.query(program)) || ZUtils::failed(stored->getDatabase(owner.put())) ||
        !owner || ZUtils::failed(owner->getDatabaseId(&database)))
        return false;
    oid = stored->getOid();
    return true;
}

} // namespace

void ClassImpl::setRemoteCodeAllowed(bool allowed)
{
    sRemoteCodeAllowed = allowed;
}

bool ClassImpl::fromRemoteDatabase()
{
    ZUtils::Ptr<ZStore::Storable> stored;
    ZUtils::Ptr<ZStore::Database> owner;
    ZUtils::Ptr<ZIO::MediaObject> media;
    if (ZUtils::failed(stored.query(static_cast<ZClass*>(this))) || ZUtils::failed(stored->getDatabase(owner.put())) ||
        !owner)
        return false;
    // A database whose medium cannot be told counts as remote.
    if (ZUtils::failed(owner->getMediaObject(media.put())) || !media)
        return true;
    return !isLocalUri(media->uri());
}

ZUtils::Result ClassImpl::persistParents(ZIO::Codec* codec)
{
    const bool reading = codec->isReading();
    ZUtils::Result result = codec->beginGroup("parents");
    size_t count = mParents.size();
    if (ZUtils::succeeded(result))
        result = codec->codeSizeT("size", &count);
    if (ZUtils::succeeded(result) && reading && count > 255)
        return ZUtils::raiseError(ZUtils::kInvalidData, "A stored program has too many parents", ioCategory().id());
    std::vector<Parent> read;
    for (size_t i = 0; i < count && ZUtils::succeeded(result); ++i) {
        Parent parent = reading ? Parent{} : mParents[i];
        ZUtils::Result entry = codec->beginGroup("element");
        if (ZUtils::succeeded(entry))
            entry = ZIO::codeTextGroup(codec, "name", parent.name);
        uint32_t oid = 0;
        ZUtils::UUID database{};
        const bool identified = !reading && storeIdentity(parent.program.get(), oid, database);
        if (ZUtils::succeeded(entry))
            entry = codec->codeWeakReference("class", &oid, &database, 2);
        ZUtils::Ptr<Class> object;
        ZUtils::Ptr<ZIO::Persistent> persistent;
        // A parent in full only when it is not stored elsewhere and can be stored.
        if (!reading && !identified && ZUtils::succeeded(persistent.query(parent.program.get())) &&
            dynamic_cast<ClassImpl*>(parent.program.get()) && dynamic_cast<ClassImpl*>(parent.program.get())->mScript)
            object = parent.program;
        if (ZUtils::succeeded(entry))
            entry = codeObjectField(codec, "class", Class::kIID, object, 2);
        if (ZUtils::succeeded(entry))
            entry = codec->endGroup("element");
        if (!reading) {
            result = entry;
            continue;
        }
        if (ZUtils::failed(entry))
            continue;
        if (object) {
            parent.program = object;
        } else if (oid != 0) {
            ZStore::CDatabaseManager manager;
            ZUtils::Ptr<ZStore::Database> owner;
            if (manager && ZUtils::succeeded(manager->findDatabase(database, owner.put())) && owner)
                owner->getObject(oid, Class::kIID, parent.program.putVoid());
        }
        if (!parent.program && !parent.name.empty() &&
            ZUtils::failed(theBinding()->getProgram(parent.name.c_str(), parent.program.put())))
            theBinding()->findProgram(parent.name.c_str(), parent.program.put());
        if (parent.program)
            read.push_back(parent);
    }
    if (reading) {
        mParents = std::move(read);
        membersChanged();
    }
    if (ZUtils::succeeded(result))
        result = codec->endGroup("parents");
    return result;
}

ZUtils::Result ClassImpl::persistMembers(ZIO::Codec* codec)
{
    const bool reading = codec->isReading();
    ZUtils::Result result = codec->beginGroup("members");
    std::vector<std::pair<std::string, Member*>> scriptMembers;
    for (auto& [name, member] : mMembers)
        if (member->isScript())
            scriptMembers.emplace_back(name, member.get());
    size_t count = scriptMembers.size();
    if (ZUtils::succeeded(result))
        result = codec->codeSizeT("size", &count);
    if (ZUtils::succeeded(result) && reading) {
        if (count > kCountLimit)
            return ZUtils::raiseError(ZUtils::kInvalidData, "A stored program has too many members", ioCategory().id());
        mMembers.clear();
        membersChanged();
    }
    for (size_t i = 0; i < count && ZUtils::succeeded(result); ++i) {
        std::string key = reading ? std::string() : scriptMembers[i].first;
        ZUtils::Ptr<Member> member = reading ? ZUtils::make<Member>() : ZUtils::Ptr<Member>(scriptMembers[i].second);
        result = ZIO::codeTextGroup(codec, "key", key);
        if (ZUtils::succeeded(result))
            result = ZIO::codeTextGroup(codec, "description", member->description);
        if (ZUtils::succeeded(result))
            result = ZIO::codeTextGroup(codec, "type", member->type);
        if (ZUtils::succeeded(result))
            result = codec->codeUInt32("flags", &member->flags);
        if (ZUtils::succeeded(result))
            result = persistSize(codec, "data[0]", member->data[0]);
        if (ZUtils::succeeded(result))
            result = persistSize(codec, "data[1]", member->data[1]);
        if (ZUtils::succeeded(result) && reading) {
            member->flags |= Member::kScript;
            const bool variable = !member->isMethod() && !member->isConstant();
            if (variable && member->data[0] >= mVariableCount)
                return ZUtils::raiseError(ZUtils::kInvalidData, "A stored variable lies outside its object",
                                          ioCategory().id());
            mMembers[key] = member;
            mNames.add(key);
            membersChanged();
        }
    }
    if (ZUtils::succeeded(result))
        result = codec->endGroup("members");
    return result;
}

ZUtils::Result ClassImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kProgramVersion)
        return ZIO::refuseStoredVersion();
    const bool reading = codec->isReading();
    ZUtils::Result result = ZIO::codeTextGroup(codec, "name", mName);
    if (ZUtils::succeeded(result))
        result = ZIO::codeTextGroup(codec, "description", mDescription);
    ZUtils::Ptr<ZUtils::Unknown> script;
    if (!reading && mScript)
        script = ZUtils::Ptr<ZUtils::Unknown>(static_cast<ZIO::Persistent*>(mScript.get()));
    if (ZUtils::succeeded(result))
        result = codeObjectField(codec, "script", ZUtils::Unknown::kIID, script, 4);
    size_t variables = mVariableCount;
    if (ZUtils::succeeded(result))
        result = persistSize(codec, "variableCount", variables);
    if (ZUtils::succeeded(result) && reading && variables > kCountLimit)
        return ZUtils::raiseError(ZUtils::kInvalidData, "A stored program has too many variables", ioCategory().id());
    mVariableCount = variables;
    size_t constants = mConstantsInit == kNoInitializer ? kNoOffset : mConstantsInit;
    if (ZUtils::succeeded(result))
        result = persistSize(codec, "initializeConstants", constants);
    if (reading)
        mConstantsInit = constants == kNoOffset ? kNoInitializer : constants;
    if (ZUtils::succeeded(result))
        result = persistParents(codec);
    if (ZUtils::succeeded(result))
        result = persistMembers(codec);
    if (ZUtils::failed(result) || !reading)
        return result;
    auto* code = script ? dynamic_cast<CompiledCode*>(script.get()) : nullptr;
    if (code && fromRemoteDatabase() && !sRemoteCodeAllowed) {
        mMembers.clear();
        membersChanged();
        mScript = nullptr;
        return ZUtils::raiseError(kRemoteCodeRefused, "Compiled script code from a remote database is refused",
                                  scriptingCategory().id());
    }
    if (code && ZUtils::failed(code->verify())) {
        mMembers.clear();
        membersChanged();
        mScript = nullptr;
        return ZUtils::raiseErrorf(ZUtils::kInvalidData, scriptingCategory().id(),
                                   "The stored script code is invalid: %s", code->fault().c_str());
    }
    mScript = code;
    return ZUtils::kSuccess;
}

ZUtils::Result ClassImpl::onLoaded()
{
    mModule = nullptr;
    if (mConstantsInit != kNoInitializer && mScript)
        return runConstantsInitializer(mConstantsInit);
    return ZUtils::kSuccess;
}

} // namespace ZScripting
