// "ZScripting::CClass": a program, the runtime's class. One implementation serves the
// type objects of the primitive types, native programs defined from member tables and
// (with a script) compiled script classes. Every member access, call, cast, comparison
// and construction on a value goes through the value's program.
#pragma once

#include <typeinfo>

#include <stdint.h>

#include <atomic>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Member.h"
#include "NameFilter.h"
#include "script/CompiledCode.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zscripting/NativeModules.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZScripting {

class CompiledCode;
class ObjectImpl;
struct ClassContext;

// Compiled code read from a database that came over the network.
inline constexpr ZUtils::Result kRemoteCodeRefused = ZUtils::resultCode(0x80041220);

class ClassImpl final : public ZUtils::ImplementAggregatable<ZClass, ZIO::Persistent> {
public:
    explicit ClassImpl(ZUtils::Unknown* outer = nullptr) : ImplementAggregatable(outer) {}
    ~ClassImpl() override;

    // Persistence of compiled programs (native members, the hook and nested programs
    // are not stored). Code read from a database that came over the network is refused
    // unless remote code is allowed.
    static constexpr uint32_t kProgramVersion = 1;
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kProgramClassId, kProgramVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override;
    static void setRemoteCodeAllowed(bool allowed);

    int32_t typeChar() override;
    const char* getName() override { return mName.c_str(); }
    const char* getDescription() override { return mDescription.c_str(); }
    ClassHook* getHook() override { return mHook; }
    ZUtils::Result getSource(ZIO::MediaObject** out) override;
    ZUtils::Result getMemberNames(Value* object, ZUtils::StringCollector** out) override;
    ZUtils::Result getMember(Value* object, const char* name, Value* result) override;
    ZUtils::Result getMemberInfo(Value* object, const char* name, const char** description, const char** typeText,
                                 int32_t* readOnly, int32_t* constant, int32_t* method) override;
    ZUtils::Result getParents(ZUtils::UnknownCollector** out) override;
    ZUtils::Result initObject(Value* outer, uint32_t argc, Value** argv, Value* result) override;
    ZUtils::Result setMember(Value* object, const char* name, Value* value) override;
    ZUtils::Result invoke(Value* object, const char* name, uint32_t flags, uint32_t argc, Value** argv,
                          Value* result) override;
    const char* describe(Value* object, uint32_t argc, Value** argv) override;
    bool equals(Value* a, Value* b) override;
    ZUtils::Result callMain(Value* object, uint32_t argc, const char** argv, Value* result) override;
    ZUtils::Result getMain(Value* object, Function** out) override;
    ZUtils::Result getInterface(Value* value, const ZUtils::UUID& iid, void** out) override;
    ZUtils::Result cast(Value* value) override;
    ZUtils::Result acquireData(Value* value) override;
    ZUtils::Result releaseData(Value* value) override;
    // Acquires the data word of a value of this type copied into another value: the
    // string type counts one more holder of a text it shared itself (which its entry
    // counts) without a look-up, and answers true; false, with nothing done, otherwise.
    bool acquireCopiedText(DataWord data);
    // How many values hold the counted data word `data` of this type (0 for the payloads
    // of null, int and float, which are never shared, and for the texts the string type
    // shares itself, whose entries count their holders).
    uint32_t dataHolders(DataWord data) const;
    ZUtils::Result getIterator(Value* object, Iterator** out) override;
    ZUtils::Result compileMedia(ZIO::MediaObject* media, uint32_t flags, CompileListener* listener) override;
    ZUtils::Result compileText(const char* text, uint32_t flags, CompileListener* listener) override;
    ZUtils::Result compileTree(SyntaxTree* tree, uint32_t flags, CompileListener* listener) override;
    ZUtils::Result recompile(CompileListener* listener) override;
    ZUtils::Result define(const ClassDefinition* definition) override;
    ZUtils::Result addProgram(Class* program) override;

    // The compiled code whose offsets the script members name (verified before use).
    ZUtils::Result setScript(CompiledCode* code);
    // Empties the program and makes it a compiled program: its name, parents, code and
    // enclosing object (may be null). The members are defined afterwards.
    ZUtils::Result reset(const std::string& name, const std::vector<ZUtils::Ptr<Class>>& parents, CompiledCode* code,
                         Value* scope);
    // The code offset of the constants initialiser, kNoInitializer for none.
    static constexpr size_t kNoInitializer = ~size_t(0);
    size_t constantsInitializer() const { return mConstantsInit; }
    // The binding that compiled the program and its compiled class there (not counted:
    // only compared with and used by that binding).
    void setCompiledContext(const void* binding, ClassContext* context)
    {
        mCompiledBy = binding;
        mCompiledContext = context;
    }
    const void* compiledBy() const { return mCompiledBy; }
    ClassContext* compiledContext() const { return mCompiledContext; }
    void setConstantsInitializer(size_t offset) { mConstantsInit = offset; }
    CompiledCode* script() const { return mScript.get(); }
    // The object in whose context the program was defined (its enclosing object).
    void setEnclosing(Value* object);
    Value* enclosing() const { return mScope.get(); }
    // Runs the script's code at `offset` once, with a program value of this program as
    // the object context, while construction rights are in force.
    ZUtils::Result runConstantsInitializer(size_t offset);
    // The character setTypeChar gave a primitive type object; 0 for any other program.
    int32_t primitiveTypeChar() const { return mTypeChar; }
    // Makes a primitive type object.
    void setTypeChar(int32_t typeChar)
    {
        mTypeChar = typeChar;
        membersChanged();
    }
    // Grows whenever any program's members, parents, nested programs or type character
    // change: what was found by name before stays valid while it is unchanged.
    static uint64_t memberEpoch() { return sMemberEpoch.load(std::memory_order_relaxed); }
    // Grows with every such change of this program.
    uint32_t generation() const { return mGeneration; }
    uint32_t flags() const { return mFlags; }
    ClassImpl* module() const { return mModule; }

    // The member `name`, made when missing, set up as a script member: a method takes
    // (parameter count, code offset) from `methodData`, a variable the next slot.
    Member* defineMember(const char* name, const char* description, const char* typeText, uint32_t flags,
                         const size_t* methodData);
    // The member lookups; `direct` bypasses the indirection members "->" and "->=".
    ZUtils::Result getMember(Value* object, const char* name, bool direct, Value* result);
    ZUtils::Result setMember(Value* object, const char* name, bool direct, Value* value);
    // The member's own cell (a variable's slot, a constant's value), found as the
    // lookups find members but without indirection; kNotFound when it has none.
    ZUtils::Result getMemberCell(Value* object, const char* name, Value** out);
    // Calls the program's own member `name` (no parents, no access check) on `value`;
    // kNotFound when there is none.
    ZUtils::Result callSpecial(Value* value, const char* name, uint32_t argc, Value** argv, Value* result);
    // The function value of script method `name` for an object part: from the
    // outermost part inwards (or on `part` alone), the first part whose program has it.
    ZUtils::Result getObjectMethod(ObjectImpl* part, const char* name, bool onlyThisPart, Function** out);
    // The own member of that name, or null.
    Member* ownMember(const char* name);
    // The own member or the nearest one of a parent (last parent first), or null.
    Member* findMemberDeep(const char* name);

    // Replaces the hook record, telling the old one it is released.
    void setHook(ClassHook* hook);

    // The program behind a type object of this implementation, else null.
    static ClassImpl* of(Class* type)
    {
        return type && typeid(*type) == typeid(ClassImpl) ? static_cast<ClassImpl*>(type) : nullptr;
    }
    // Whether reads ("`->") or writes ("`->=") of members through an arrow go through a
    // member of the program or of a parent instead of finding the member named.
    bool readsThroughArrow();
    bool writesThroughArrow();

private:
    void membersChanged()
    {
        ++mGeneration;
        sMemberEpoch.fetch_add(1, std::memory_order_relaxed);
    }
    // A member as `cache` last found it (own, or with `deep` as findMemberDeep finds
    // it), looked up again after any change of members.
    struct MemberCache {
        uint64_t epoch = 0;
        Member* member = nullptr;
    };
    Member* cachedMember(MemberCache& cache, const char* name, bool deep);

    // The program a program value's member lookup goes to first (null when none).
    Class* forwardedProgram(Value* object, const char* name);

    struct Parent {
        ZUtils::Ptr<Class> program;
        std::string name;
    };

    void clear();
    ZUtils::Result persistParents(ZIO::Codec* codec);
    ZUtils::Result persistMembers(ZIO::Codec* codec);
    // Whether this program was read from a database whose medium is not local.
    bool fromRemoteDatabase();
    // Whether the running thread's member-access mode hides members with access marks.
    static bool hidesMarked(const Member& member);
    ZUtils::Result readMember(Member& member, Value* object, const char* name, Value* result);
    ZUtils::Result writeMember(Member& member, Value* object, const char* name, Value* value);
    ZUtils::Result invokeMember(Member& member, Value* object, const char* name, uint32_t flags, uint32_t argc,
                                Value** argv, Value* result);
    ZUtils::Result runNative(Member& member, const char* name, int32_t selector, Value* object, uint32_t argc,
                             Value** argv, Value* result);
    void defineMembers(const MemberDefinition* members, bool replace);
    void placeInModule(const ClassDefinition& definition);
    void collectNames(std::vector<std::string>& names);

    int32_t mTypeChar = 0;
    std::string mName;
    std::string mDescription;
    ClassHook* mHook = nullptr;
    uint32_t mFlags = 0;
    // Both maps are searched by a name's characters, without a string made of them, and
    // only for names that mNames may hold.
    std::map<std::string, ZUtils::Ptr<Member>, std::less<>> mMembers;
    // The module this program is nested in; not counted (the module holds this program,
    // and clears the link when it lets its nested programs go).
    ClassImpl* mModule = nullptr;
    std::map<std::string, ZUtils::Ptr<Class>, std::less<>> mPrograms;
    // Every name ever filed in mMembers or mPrograms.
    NameFilter mNames;
    std::vector<Parent> mParents;
    ZUtils::Ptr<CompiledCode> mScript;
    ZUtils::Ptr<Value> mScope;
    size_t mVariableCount = 0;
    int32_t mConstructing = 0;
    size_t mConstantsInit = kNoInitializer;
    const void* mCompiledBy = nullptr;
    ClassContext* mCompiledContext = nullptr;
    MemberCache mWrapMember;
    MemberCache mUnwrapMember;
    // The data words of this type in the process's table of holders. The string type
    // files there only the texts that wrapping members of another program shared: while
    // it has none, its texts are known to count their holders in their entries.
    size_t mCountedData = 0;
    bool tableMayCount() const { return mTypeChar != 's' || mCountedData > 0; }
    MemberCache mArrowRead;
    MemberCache mArrowWrite;
    uint32_t mGeneration = 0;

    static inline std::atomic<uint64_t> sMemberEpoch{1};
};

} // namespace ZScripting
