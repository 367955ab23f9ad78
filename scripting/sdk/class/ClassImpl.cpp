// What is where: the program's own state (type character, names, hook, parents, nested
// programs), definition from member tables, and the counting of data words. Member
// lookups are in ClassMembers.cpp, the special members in ClassBuiltinMembers.cpp.
#include "ClassImpl.h"

#include <stdint.h>

#include "ScriptingLog.h"
#include "runtime/BindingImpl.h"
#include "runtime/OpenHashTable.h"
#include "runtime/RunningContext.h"
#include "runtime/ValueImpl.h"
#include "script/CompiledCode.h"
#include "types/PrimitiveTypes.h"
#include "types/SharedStrings.h"
#include "zutils/CollectObjects.h"

namespace ZScripting {

namespace {

// A data word as one type object counts it, with the number of values that hold it:
// each type object counts the values that share a data word on its own, so that a word
// a value of one type still holds (a binding kept by its global object, say) never
// stands for a new datum of another type at the same address.
struct DataReference {
    const ClassImpl* type; // null in an empty slot
    DataWord data;
    uint32_t holders;
};

size_t hashOf(const ClassImpl* type, DataWord data)
{
    // The finaliser of splitmix64 over both words: addresses differ in their middle bits.
    uint64_t word = static_cast<uint64_t>(data) ^ (reinterpret_cast<uintptr_t>(type) * 0x9e3779b97f4a7c15ull);
    word = (word ^ (word >> 30)) * 0xbf58476d1ce4e5b9ull;
    word = (word ^ (word >> 27)) * 0x94d049bb133111ebull;
    return static_cast<size_t>(word ^ (word >> 31));
}

struct DataReferenceTraits {
    static size_t hash(const DataReference& reference) { return hashOf(reference.type, reference.data); }
    static bool isEmpty(const DataReference& reference) { return reference.type == nullptr; }
    static DataReference empty() { return {nullptr, 0, 0}; }
};

using DataReferences = OpenHashTable<DataReference, DataReferenceTraits>;

// References taken on the data words of non-primitive values. Values may be released
// while the process ends, after ordinary statics are gone: the table lives as long as
// the process.
DataReferences& dataReferences()
{
    static auto* references = new DataReferences;
    return *references;
}

DataReference* findReference(DataReferences& references, const ClassImpl* type, DataWord data)
{
    return references.find(hashOf(type, data), [type, data](const DataReference& reference) {
        return reference.type == type && reference.data == data;
    });
}

} // namespace

ClassImpl::~ClassImpl()
{
    clear();
    for (auto& [name, program] : mPrograms)
        if (auto* nested = dynamic_cast<ClassImpl*>(program.get()); nested && nested->mModule == this)
            nested->mModule = nullptr;
}

int32_t ClassImpl::typeChar()
{
    if (mTypeChar)
        return mTypeChar;
    return mScript ? 'o' : 'x';
}

ZUtils::Result ClassImpl::setScript(CompiledCode* code)
{
    if (code) {
        ZUtils::Result verified = code->verify();
        if (ZUtils::failed(verified))
            return verified;
    }
    mScript = code;
    return ZUtils::kSuccess;
}

ZUtils::Result ClassImpl::reset(const std::string& name, const std::vector<ZUtils::Ptr<Class>>& parents,
                                CompiledCode* code, Value* scope)
{
    ZUtils::Result verified = code ? code->verify() : ZUtils::kSuccess;
    if (ZUtils::failed(verified))
        return verified;
    clear();
    mName = name;
    mScript = code;
    mConstantsInit = kNoInitializer;
    mCompiledBy = nullptr;
    mCompiledContext = nullptr;
    for (const ZUtils::Ptr<Class>& parent : parents)
        mParents.push_back({parent, parent->getName()});
    membersChanged();
    setEnclosing(scope);
    return ZUtils::kSuccess;
}

void ClassImpl::setHook(ClassHook* hook)
{
    if (hook == mHook)
        return;
    ClassHook* old = mHook;
    mHook = hook;
    if (old && old->release)
        old->release(this, old);
}

void ClassImpl::clear()
{
    mMembers.clear();
    mTypeChar = 0;
    setHook(nullptr);
    mFlags = 0;
    mModule = nullptr;
    mParents.clear();
    mVariableCount = 0;
    mScope = nullptr;
    membersChanged();
}

ZUtils::Result ClassImpl::getParents(ZUtils::UnknownCollector** out)
{
    auto programOf = [](const Parent& parent) -> ZUtils::Unknown* { return parent.program.get(); };
    if (ZUtils::failed(ZUtils::collectObjects(mParents, programOf, out)))
        return ZUtils::kFailure;
    return ZUtils::kSuccess;
}

ZUtils::Result ClassImpl::addProgram(Class* program)
{
    std::string name = program->getName();
    size_t dot = name.rfind('.');
    const std::string key = dot == std::string::npos ? name : name.substr(dot + 1);
    mPrograms[key] = program;
    mNames.add(key);
    membersChanged();
    return ZUtils::kSuccess;
}

Member* ClassImpl::ownMember(const char* name)
{
    const std::string_view key(name);
    if (!mNames.mayHold(key))
        return nullptr;
    auto found = mMembers.find(key);
    return found == mMembers.end() ? nullptr : found->second.get();
}

Member* ClassImpl::cachedMember(MemberCache& cache, const char* name, bool deep)
{
    const uint64_t epoch = memberEpoch();
    if (cache.epoch != epoch) {
        cache.member = deep ? findMemberDeep(name) : ownMember(name);
        cache.epoch = epoch;
    }
    return cache.member;
}

Member* ClassImpl::findMemberDeep(const char* name)
{
    if (Member* member = ownMember(name))
        return member;
    for (size_t i = mParents.size(); i-- > 0;)
        if (auto* parent = dynamic_cast<ClassImpl*>(mParents[i].program.get()))
            if (Member* member = parent->findMemberDeep(name))
                return member;
    return nullptr;
}

ZUtils::Result ClassImpl::define(const ClassDefinition* definition)
{
    if (!definition)
        return ZUtils::raiseError(ZUtils::kInvalidData, "No class definition", scriptingCategory().id());
    if (mName.empty() && definition->name)
        mName = definition->name;
    if (definition->description)
        mDescription = definition->description;
    if (definition->hook)
        setHook(definition->hook);
    // A program defined in parts keeps the flags of every part: its values' data words
    // already depend on them (kUncountedData decides how they are held).
    mFlags |= definition->flags & ~kDefineReplace;
    placeInModule(*definition);
    if (definition->parents)
        for (Class* const* parent = definition->parents; *parent; ++parent)
            mParents.push_back({*parent, (*parent)->getName()});
    defineMembers(definition->members, definition->flags & kDefineReplace);
    membersChanged();
    return ZUtils::kSuccess;
}

void ClassImpl::placeInModule(const ClassDefinition& definition)
{
    ZUtils::Ptr<Class> module;
    size_t dot = mName.rfind('.');
    if (dot != std::string::npos) {
        std::string moduleName = mName.substr(0, dot);
        if (ZUtils::failed(theBinding()->getProgram(moduleName.c_str(), module.put()))) {
            Z_LOG_WARNING("scripting", "Cannot find module '%s' when defining class '%s'", moduleName.c_str(),
                          mName.c_str());
            return;
        }
    } else if (definition.module) {
        module = definition.module;
        std::string moduleName = module->getName();
        mName = moduleName.empty() ? mName : moduleName + "." + mName;
    }
    ZUtils::Ptr<ZClass> nesting;
    if (!module || ZUtils::failed(nesting.query(module.get())) || nesting.get() == this)
        return;
    mModule = static_cast<ClassImpl*>(nesting.get());
    nesting->addProgram(this);
}

void ClassImpl::defineMembers(const MemberDefinition* members, bool replace)
{
    if (!members)
        return;
    for (const MemberDefinition* entry = members; entry->name; ++entry) {
        if (!entry->function)
            continue;
        auto& slot = mMembers[entry->name];
        mNames.add(entry->name);
        bool existed = static_cast<bool>(slot);
        if (!slot)
            slot = ZUtils::make<Member>();
        else if (replace)
            slot->reset();
        if (!slot->merge(*entry, existed && !replace, mName.c_str()))
            Z_LOG_WARNING("scripting", "Class %s, cannot define member %s, type %s", mName.c_str(), entry->name,
                          entry->type ? entry->type : "mixed");
    }
}

Member* ClassImpl::defineMember(const char* name, const char* description, const char* typeText, uint32_t flags,
                                const size_t* methodData)
{
    auto& slot = mMembers[name];
    mNames.add(name);
    if (!slot)
        slot = ZUtils::make<Member>();
    slot->description = description ? description : "";
    slot->type = typeText ? typeText : "";
    slot->flags = flags | Member::kScript;
    if (slot->isMethod()) {
        slot->data[0] = methodData ? methodData[0] : 0;
        slot->data[1] = methodData ? methodData[1] : 0;
    } else if (!slot->isConstant()) {
        slot->data[0] = mVariableCount++;
    }
    membersChanged();
    return slot.get();
}

ZUtils::Result ClassImpl::acquireData(Value* value)
{
    switch (mTypeChar) {
    case '0':
    case 'i':
    case 'f':
        // The stock wrapping members copy the payload: that is done at once, without a call.
        if (Member* wrap = cachedMember(mWrapMember, "__WRAP", false);
            wrap && PrimitiveTypes::wrapPayload(mTypeChar, wrap->function, value))
            return ZUtils::kSuccess;
        return callSpecial(value, "__WRAP", 0, nullptr, nullptr);
    default:
        break;
    }
    DataWord data = value->getData();
    auto& references = dataReferences();
    DataReference* found = tableMayCount() ? findReference(references, this, data) : nullptr;
    if (!found) {
        if (mFlags & kUncountedData) {
            // The stock string type shares the text at once, without a call; the text's
            // entry counts its holders.
            Member* wrap = cachedMember(mWrapMember, "__WRAP", false);
            if (wrap && PrimitiveTypes::wrapPayload(mTypeChar, wrap->function, value))
                return ZUtils::kSuccess;
            ZUtils::Result wrapped = callSpecial(value, "__WRAP", 0, nullptr, nullptr);
            ZUtils::Ptr<Class> now;
            value->getClass(now.put());
            if (wrapped != ZUtils::kFailure && now.get() != static_cast<Class*>(this))
                return ZUtils::kSuccess;
            data = value->getData();
        } else if (data) {
            reinterpret_cast<ZUtils::Unknown*>(data)->addRef();
        }
        // The wrapped word may be one that other values hold already (a shared text).
        found = findReference(references, this, data);
        if (!found) {
            found = references.insert(hashOf(this, data), {this, data, 0});
            ++mCountedData;
        }
    }
    ++found->holders;
    return ZUtils::kSuccess;
}

bool ClassImpl::acquireCopiedText(DataWord data)
{
    if (mTypeChar != 's' || (tableMayCount() && findReference(dataReferences(), this, data)))
        return false;
    SharedStrings::hold(reinterpret_cast<const char*>(data));
    return true;
}

uint32_t ClassImpl::dataHolders(DataWord data) const
{
    const DataReference* found = findReference(dataReferences(), this, data);
    return found ? found->holders : 0;
}

ZUtils::Result ClassImpl::releaseData(Value* value)
{
    DataWord data = value->getData();
    switch (mTypeChar) {
    case '0':
        return ZUtils::kSuccess;
    case 'i':
        if (!ValueImpl::holdsInline(value, data))
            delete reinterpret_cast<int32_t*>(data);
        return ZUtils::kSuccess;
    case 'f':
        if (!ValueImpl::holdsInline(value, data))
            delete reinterpret_cast<float*>(data);
        return ZUtils::kSuccess;
    default:
        break;
    }
    DataReference* found = tableMayCount() ? findReference(dataReferences(), this, data) : nullptr;
    if (!found) {
        // A text the stock string type shared is counted in its entry.
        if (mTypeChar == 's')
            SharedStrings::unshare(reinterpret_cast<const char*>(data));
        return ZUtils::kSuccess;
    }
    if (--found->holders > 0)
        return ZUtils::kSuccess;
    dataReferences().erase(found);
    --mCountedData;
    if (mFlags & kUncountedData) {
        Member* unwrap = cachedMember(mUnwrapMember, "__UNWRAP", false);
        if (!unwrap || !PrimitiveTypes::unwrapPayload(mTypeChar, unwrap->function, value))
            callSpecial(value, "__UNWRAP", 0, nullptr, nullptr);
    } else if (data)
        reinterpret_cast<ZUtils::Unknown*>(data)->release();
    return ZUtils::kSuccess;
}

} // namespace ZScripting
