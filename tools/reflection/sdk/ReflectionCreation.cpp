// The second half of a reflection build: after the parse, the working tables are
// pruned of what other reflection objects already describe, and the namespaces,
// interfaces, constants, parents and methods left are created in the reflection.
#include <string.h>

#include "ReflectionBuilder.h"
#include "zstore/DatabaseManager.h"
#include "zstore/StoredOfClass.h"
#include "zutils/String.h"

namespace ZReflectionTools {

// Fills mOthers, which prune() searches, so it has to run before prune() for anything to be
// recognised as described elsewhere.
void ReflectionBuilder::collectOtherReflections(ZReflection::Reflection* reflection)
{
    for (const ZUtils::Ptr<ZStore::Database>& database : ZStore::connectedDatabases()) {
        ZStore::forEachStoredOfClass<ZReflection::Reflection>(database.get(), ZReflection::CReflection::kCLSID,
                                                              [&](ZReflection::Reflection* other) {
                                                                  // When the command writes to a database, the object
                                                                  // being built has already been created there and can
                                                                  // turn up in this walk. If it were kept, its own
                                                                  // contents would count as described elsewhere.
                                                                  if (other == reflection)
                                                                      return;
                                                                  bool known = false;
                                                                  // Compared by pointer, so an object reached twice is
                                                                  // listed once.
                                                                  for (auto& seen : mOthers)
                                                                      known = known || seen.get() == other;
                                                                  if (!known)
                                                                      mOthers.emplace_back(other);
                                                              });
    }
}

// Works bottom-up: each child is pruned before its parent decides whether to keep it. A namespace
// whose only interface is known elsewhere becomes empty and is dropped, which can in turn empty
// the one above it. The namespace passed in is itself only emptied, never removed.
void ReflectionBuilder::prune(int ns)
{
    ReflectionNamespaceRecord& record = mNamespaces[static_cast<size_t>(ns)];
    std::vector<int> constants;
    for (int c : record.constants) {
        bool known = false;
        // A match on the full name is enough; the value is not compared. Once one is found, the
        // remaining lookups are skipped by the short circuit.
        for (auto& other : mOthers) {
            ZUtils::Ptr<ZReflection::Constant> found;
            known = known || (ZUtils::succeeded(other->findConstant(mConstants[static_cast<size_t>(c)].fullName.c_str(),
                                                                    found.put())) &&
                              found);
        }
        if (!known)
            constants.push_back(c);
    }
    std::vector<int> interfaces;
    for (int i : record.interfaces) {
        ReflectionInterfaceRecord& cls = mInterfaces[static_cast<size_t>(i)];
        // Classes that did not turn out to be interfaces, and external ones, leave the list here
        // without being looked up, so create() does not see them in this namespace.
        if (cls.state != ReflectionInterfaceRecord::kInterface || cls.external)
            continue;
        bool bound = false;
        for (auto& other : mOthers) {
            ZUtils::Ptr<ZReflection::Interface> found;
            // The first reflection that knows the name wins. Keeping its interface in `reflected`
            // lets parents and method types still point to it, while `existed` stops addParents()
            // and addMethods() from adding to an object that belongs to another reflection.
            if (!bound && ZUtils::succeeded(other->findInterface(cls.fullName.c_str(), found.put())) && found) {
                cls.reflected = found;
                cls.existed = true;
                bound = true;
            }
        }
        if (!bound)
            interfaces.push_back(i);
    }
    std::vector<int> children;
    for (int child : mNamespaces[static_cast<size_t>(ns)].children) {
        prune(child);
        // Read after the recursive call, so these are the lists that survived pruning.
        const ReflectionNamespaceRecord& c = mNamespaces[static_cast<size_t>(child)];
        if (!c.constants.empty() || !c.interfaces.empty() || !c.children.empty())
            children.push_back(child);
    }
    // The new lists replace the old ones only now, because the loops above were still walking the
    // old ones.
    ReflectionNamespaceRecord& pruned = mNamespaces[static_cast<size_t>(ns)];
    pruned.constants = std::move(constants);
    pruned.interfaces = std::move(interfaces);
    pruned.children = std::move(children);
}

// Adds up the methods of all ancestors along the first parent, which is the number of slots before
// the interface's own methods. If Circle derives from Shape with 3 methods, and Shape from a root
// with 3, then Shape gets 3 and Circle 3 + 3 = 6. Further parents do not count, and an interface
// without parents gets 0.
uint32_t ReflectionBuilder::methodBase(int interface) const
{
    uint32_t base = 0;
    const ReflectionInterfaceRecord* record = &mInterfaces[static_cast<size_t>(interface)];
    // The limit makes the loop end even if the parent links form a cycle. A chain longer than 64
    // would be summed only up to that depth.
    for (int depth = 0; !record->parents.empty() && depth < 64; ++depth) {
        const ReflectionInterfaceRecord& parent = mInterfaces[static_cast<size_t>(record->parents[0])];
        base += parent.methodCount;
        record = &parent;
    }
    return base;
}

// Creates the contents of one namespace record in `target`, then recurses into its children. It
// sets `reflected` on the interfaces, which addParents() and addMethods() rely on, so the whole
// tree has to be created before either of them runs.
void ReflectionBuilder::create(int ns, ZReflection::Namespace* target, ZReflection::Reflection* reflection)
{
    ReflectionNamespaceRecord& record = mNamespaces[static_cast<size_t>(ns)];
    for (int c : record.constants) {
        const ReflectionConstantRecord& constant = mConstants[static_cast<size_t>(c)];
        ZUtils::Ptr<ZReflection::Constant> existing;
        // A constant already present under this name stays as it is; neither its value nor its
        // documentation is updated.
        if (ZUtils::succeeded(target->getConstant(constant.name.c_str(), existing.put())) && existing)
            continue;
        target->addConstant(constant.name.c_str(), constant.documentation.c_str(), constant.enumName.c_str(),
                            constant.value, nullptr);
    }
    for (int i : record.interfaces) {
        if (mInterfaces[static_cast<size_t>(i)].external)
            continue;
        ZUtils::Ptr<ZReflection::Interface> existing;
        if (ZUtils::succeeded(target->getInterface(mInterfaces[static_cast<size_t>(i)].name.c_str(), existing.put())) &&
            existing) {
            // An interface already in the target is bound rather than made again. Marking it as
            // existing keeps its parents and methods from being added a second time.
            mInterfaces[static_cast<size_t>(i)].reflected = existing;
            mInterfaces[static_cast<size_t>(i)].existed = true;
            continue;
        }
        uint32_t base = methodBase(i);
        ReflectionInterfaceRecord& cls = mInterfaces[static_cast<size_t>(i)];
        ZUtils::Ptr<ZReflection::Interface> made;
        // An interface without a declared IID is still created, with null in place of the
        // identifier, and is warned about below. If creation fails, `reflected` stays null and the
        // later passes skip the interface.
        if (ZUtils::failed(reflection->createInterface(target, cls.name.c_str(), cls.documentation.c_str(),
                                                       cls.hasIid ? &cls.iid : nullptr, base, made.put())) ||
            !made)
            continue;
        cls.reflected = made;
        // The leading entries came from parents and are skipped, so each constant is stored only
        // with the interface that declares it. With 2 inherited out of 5, indexes 2 to 4 are
        // added.
        for (size_t k = cls.inheritedConstants; k < cls.constants.size(); ++k) {
            const ReflectionConstantRecord& constant = mConstants[static_cast<size_t>(cls.constants[k])];
            made->addConstant(constant.name.c_str(), constant.documentation.c_str(), constant.enumName.c_str(),
                              constant.value, nullptr);
        }
        // The first flag given to report() is false for the warnings and true for the by-value
        // error in addMethods().
        if (!cls.hasIid)
            report(prefixed(
                       cls.sourceName, cls.sourceLine,
                       ZUtils::String().printf("warning: IID declaration missing for %s", cls.fullName.c_str()).utf8()),
                   false, false);
    }
    for (int child : record.children) {
        const ReflectionNamespaceRecord& c = mNamespaces[static_cast<size_t>(child)];
        ZUtils::Ptr<ZReflection::Namespace> made;
        // An existing namespace is reused, so its contents are merged with the new ones. The
        // pointer is cleared before creation in case the failed lookup left something in it.
        if (ZUtils::failed(target->getNamespace(c.name.c_str(), made.put())) || !made) {
            made = nullptr;
            // If the namespace cannot be made, its whole subtree is skipped, and the interfaces in
            // it keep a null `reflected` unless they were bound earlier.
            if (ZUtils::failed(
                    reflection->createNamespace(target, c.name.c_str(), c.documentation.c_str(), made.put())) ||
                !made)
                continue;
        }
        create(child, made.get(), reflection);
    }
}

// A separate pass over all interfaces, because a parent may be created after its child, for
// instance when it lives in a namespace visited later. Only interfaces made by this build are
// changed. A parent may belong to another reflection, and one without a reflected object is left
// out silently.
void ReflectionBuilder::addParents()
{
    for (ReflectionInterfaceRecord& cls : mInterfaces) {
        if (cls.external || cls.existed || !cls.reflected || cls.state != ReflectionInterfaceRecord::kInterface)
            continue;
        for (int parent : cls.parents)
            if (mInterfaces[static_cast<size_t>(parent)].reflected)
                cls.reflected->addParent(mInterfaces[static_cast<size_t>(parent)].reflected.get());
    }
}

// Gives names such as "Demo::Mover::move" for messages.
std::string ReflectionBuilder::methodFullName(const ReflectionMethodRecord& method) const
{
    return mInterfaces[static_cast<size_t>(method.interface)].fullName + "::" + method.function.name;
}

// Copies one parsed type into a reflection type and calls itself for the parts of function types.
// `method` is not changed; it only supplies the name and source position for the warning.
void ReflectionBuilder::setType(ZReflection::Type* type, const ReflectionTypeRecord& record,
                                const ReflectionMethodRecord& method)
{
    // The parser's flag bits are translated one by one, so the stored values do not depend on how
    // the parser numbers its own. A const reference is stored as 2 + 8 = 10.
    uint32_t flags = 0;
    if (record.flags & kFlagSigned)
        flags |= 1;
    if (record.flags & kFlagConst)
        flags |= 2;
    if (record.flags & kFlagArray)
        flags |= 4;
    if (record.flags & kFlagReference)
        flags |= 8;
    if (record.flags & kFlagVarArgs)
        flags |= 16;
    type->setKind(static_cast<uint32_t>(record.kind));
    type->setFlags(flags);
    if (record.flags & kFlagArray)
        type->setArraySize(record.arraySize);
    type->setPointerCount(record.pointerDepth);
    if (!record.typeName.empty())
        type->setTypeName(record.typeName.c_str());
    if (!record.annotation.empty())
        type->setExtraInfo(record.annotation.c_str());
    // A type that resolved to a reflected interface is linked to it. One that did not, and has no
    // type name of its own, turns into void but keeps the original name and the pointer count
    // already set, so an unknown X** is stored as void** and the warning shows the same stars. If
    // it does have a type name, what was set above stands.
    if (record.kind == kKindNamed && record.interface >= 0) {
        const ReflectionInterfaceRecord& cls = mInterfaces[static_cast<size_t>(record.interface)];
        if (cls.state == ReflectionInterfaceRecord::kInterface && cls.reflected) {
            type->setInterface(cls.reflected.get());
        } else if (record.typeName.empty()) {
            type->setKind(kKindVoid);
            type->setTypeName(cls.fullName.c_str());
            std::string stars(record.pointerDepth, '*');
            report(
                prefixed(method.sourceName, method.sourceLine,
                         ZUtils::String()
                             .printf("warning: %s uses unknown %s%s, replacing it by void%s.",
                                     methodFullName(method).c_str(), cls.fullName.c_str(), stars.c_str(), stars.c_str())
                             .utf8()),
                false, false);
        }
    }
    // Entry 0 is the return type and the rest are arguments, so three entries mean a result and
    // two arguments. Each is filled by a recursive call, which handles function types nested in
    // function types.
    if (record.kind == kKindFunction && !record.entries.empty()) {
        ZUtils::Ptr<ZReflection::Type> result;
        if (ZUtils::succeeded(type->getReturnType(result.put())) && result)
            setType(result.get(), record.entries[0], method);
        for (size_t i = 1; i < record.entries.size(); ++i) {
            ZUtils::Ptr<ZReflection::Type> argument;
            if (ZUtils::succeeded(type->addArgument(record.entries[i].name.c_str(), argument.put())) && argument)
                setType(argument.get(), record.entries[i], method);
        }
    }
}

// Runs once the interfaces exist, since setType() can link a type only to an interface whose
// `reflected` is set; any other would be replaced by void.
void ReflectionBuilder::addMethods()
{
    for (const ReflectionMethodRecord& method : mMethods) {
        const ReflectionInterfaceRecord& cls = mInterfaces[static_cast<size_t>(method.interface)];
        // Bound interfaces already have their methods, and adding them here would duplicate them.
        if (!cls.reflected || cls.existed || cls.external)
            continue;
        ZUtils::Ptr<ZReflection::Method> made;
        if (ZUtils::failed(cls.reflected->addMethod(method.function.name.c_str(), method.documentation.c_str(),
                                                    method.flags, made.put())) ||
            !made)
            continue;
        for (size_t i = 0; i < method.function.entries.size(); ++i) {
            const ReflectionTypeRecord& entry = method.function.entries[i];
            ZUtils::Ptr<ZReflection::Type> type;
            if (i == 0)
                made->getReturnType(type.put());
            else
                made->addArgument(entry.name.c_str(), type.put());
            if (!type)
                continue;
            // A named type without any pointer level cannot be described as a value here.
            // Everything else goes through setType().
            bool byValue = entry.pointerDepth == 0 && entry.kind == kKindNamed;
            if (!byValue) {
                setType(type.get(), entry, method);
                continue;
            }
            // The best name available: the full name of the resolved record, then the text of the
            // type, then "void".
            std::string typeText = entry.interface >= 0 ? mInterfaces[static_cast<size_t>(entry.interface)].fullName
                                   : !entry.typeName.empty() ? entry.typeName
                                                             : std::string("void");
            std::string text =
                ZUtils::String()
                    .printf("error: in method %s, the type %s ", methodFullName(method).c_str(), typeText.c_str())
                    .utf8();
            // Entry 0 is the return type, so the index is also the parameter number counted from
            // 1.
            text += i == 0 ? std::string("cannot be returned")
                           : ZUtils::String().printf("(parameter %d) cannot be passed", static_cast<int>(i)).utf8();
            text += " by value, replacing it by void*.";
            report(prefixed(method.sourceName, method.sourceLine, text), true, false);
            // Replaced by void* with the original name kept. The loop goes on after the error, so
            // one build reports every such type instead of stopping at the first.
            type->setTypeName(typeText.c_str());
            type->setKind(kKindVoid);
            type->setPointerCount(1);
        }
    }
}

} // namespace ZReflectionTools
