/*
 * Gives callers views on methods and on the types inside them, without holding pointers into the
 * records. A method view finds its record by index through the owning interface, and a type view
 * finds its entry by a path of positions below that method. Setters change the record and then
 * call the method's markModified(), which also drops the prepared call bridge. invoke() builds
 * that bridge when needed and reuses it for later calls.
 */
#include "MethodImpl.h"

#include "InterfaceImpl.h"
#include "ReflectionLog.h"
#include "TypeText.h"
#include "zutils/Allocator.h"
#include "zutils/FactoryManager.h"

namespace ZReflection {

namespace {

// Also the answer when the record or entry behind a view can no longer be found, not just for a
// bad argument index.
ZUtils::Result outOfRange()
{
    return ZUtils::raiseError(ZUtils::kNoInterface, "Argument index out of range", reflectionCategory().id());
}

// An argument entry as addArgument makes it: kind int, no flags, pointers or array.
TypeRecord newArgument(const char* name)
{
    TypeRecord argument;
    argument.name = name ? name : "";
    argument.kind = kKindInt;
    return argument;
}

} // namespace

// Method views ----------------------------------------------------------------------

MethodImpl::MethodImpl(InterfaceImpl* owner, uint32_t index) : mOwner(owner), mIndex(index)
{
    // The reference keeps the description, and so the record, alive for as long as the view
    // exists. The matching release is in the destructor.
    static_cast<Interface*>(mOwner)->addRef();
}

MethodImpl::~MethodImpl()
{
    MethodRecord* own = record();
    // The record may have been given another view since renumber() cleared its pointer; that one
    // must stay registered.
    if (own && own->view == this)
        own->view = nullptr;
    mBridge = nullptr;
    // Comes last because record() above reads through the owner, and this may be the final
    // reference to it.
    static_cast<Interface*>(mOwner)->release();
}

MethodRecord* MethodImpl::record()
{
    return mOwner->methodRecord(mIndex);
}

// Walks the nested parameter lists from the method downwards. Path {2, 0} means the method's
// second argument, then the result entry of that function type. An empty path or a position past
// the end gives null. The pointer found is into a vector, so it should not be kept across an
// append to that list.
TypeRecord* MethodImpl::typeAt(const std::vector<uint32_t>& path)
{
    MethodRecord* own = record();
    if (!own || path.empty())
        return nullptr;
    std::vector<TypeRecord>* entries = &own->parameters;
    TypeRecord* type = nullptr;
    for (uint32_t entry : path) {
        if (entry >= entries->size())
            return nullptr;
        type = &(*entries)[entry];
        entries = &type->parameters;
    }
    return type;
}

Type* MethodImpl::typeView(std::vector<uint32_t> path)
{
    // Checked up front so that no view is made for an entry that does not exist; callers turn the
    // null into an error.
    if (!typeAt(path))
        return nullptr;
    return new (ZUtils::CAllocator::theAllocator()) TypeImpl(this, std::move(path));
}

void MethodImpl::markModified()
{
    // The bridge was prepared from the old signature, so the next invoke() has to prepare a new
    // one.
    mBridge = nullptr;
    mOwner->markModified();
}

const char* MethodImpl::getName()
{
    MethodRecord* own = record();
    return own ? own->name.c_str() : "";
}

// Builds the text in a member, so the returned pointer lasts until the next call. A method run of
// A::B without any entries gives "void A::B::run()", with " const" added when the flag is set.
const char* MethodImpl::getSignature()
{
    mSignature.clear();
    MethodRecord* own = record();
    if (!own)
        return mSignature.c_str();
    if (own->parameters.empty())
        mSignature += "void";
    else
        appendDeclaration(mSignature, own->parameters[0], nullptr);
    mSignature += ' ';
    mSignature += mOwner->getFullName();
    mSignature += "::";
    mSignature += own->name;
    mSignature += '(';
    for (size_t i = 1; i < own->parameters.size(); ++i) {
        if (i > 1)
            mSignature += ", ";
        appendDeclaration(mSignature, own->parameters[i], own->parameters[i].name.c_str());
    }
    mSignature += ')';
    if (own->flags & kMethodConst)
        mSignature += " const";
    return mSignature.c_str();
}

const char* MethodImpl::getDescription()
{
    MethodRecord* own = record();
    return own && !own->description.empty() ? own->description.c_str() : nullptr;
}

uint32_t MethodImpl::getFlags()
{
    MethodRecord* own = record();
    return own ? own->flags : 0;
}

ZUtils::Result MethodImpl::getInterface(Interface** out)
{
    *out = mOwner;
    (*out)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result MethodImpl::getReturnType(Type** out)
{
    *out = typeView({0});
    return *out ? ZUtils::kSuccess : outOfRange();
}

uint32_t MethodImpl::getArgumentCount()
{
    MethodRecord* own = record();
    // Entry 0 is the result and is not counted; the empty test keeps the subtraction from
    // wrapping.
    return own && !own->parameters.empty() ? static_cast<uint32_t>(own->parameters.size() - 1) : 0;
}

// Both outputs are optional and are cleared first, so they are null after a range error. The name
// points into the record and is not a copy.
ZUtils::Result MethodImpl::getArgument(uint32_t index, const char** name, Type** out)
{
    if (name)
        *name = nullptr;
    if (out)
        *out = nullptr;
    if (index >= getArgumentCount())
        return outOfRange();
    // Cannot be null here, because the index was just checked against the count; argument 0 is
    // entry 1.
    TypeRecord* argument = typeAt({index + 1});
    if (name)
        *name = argument->name.c_str();
    if (out && !(*out = typeView({index + 1})))
        return ZUtils::kFailure;
    return ZUtils::kSuccess;
}

ZUtils::Result MethodImpl::addArgument(const char* name, Type** out)
{
    if (out)
        *out = nullptr;
    MethodRecord* own = record();
    if (!own || own->parameters.empty())
        return outOfRange();
    own->parameters.push_back(newArgument(name));
    markModified();
    // The new entry is the last one: after a result and two arguments it is entry 3, which
    // getArgument() knows as index 2.
    if (out && !(*out = typeView({static_cast<uint32_t>(own->parameters.size() - 1)})))
        return ZUtils::kFailure;
    return ZUtils::kSuccess;
}

ZUtils::Result MethodImpl::invoke(void* object, void** arguments, void* result)
{
    // The slot depends on the interface's table offset, which define() can change without going
    // through this view, so the offset is compared as well.
    if (!mBridge || mBridgeOffset != mOwner->getVirtualTableOffset()) {
        MethodRecord* own = record();
        if (!own)
            return outOfRange();
        ZUtils::CFactoryManager manager;
        ZUtils::Ptr<PlatformInvoke> bridge;
        if (!manager ||
            ZUtils::failed(manager->createInstanceOfInterface(nullptr, PlatformInvoke::kIID, bridge.putVoid())) ||
            !bridge)
            return ZUtils::raiseError(ZUtils::kNotImplemented, "Method::invoke unavailable", reflectionCategory().id());
        mBridgeOffset = mOwner->getVirtualTableOffset();
        ZUtils::Result prepared = bridge->prepare(*own, mBridgeOffset);
        // Kept even when preparing failed, so later calls go straight to the bridge, and
        // FfiPlatformInvoke then returns its stored failure. A change to the signature through
        // this view drops it and allows another attempt.
        mBridge = bridge;
        if (ZUtils::failed(prepared))
            return prepared;
    }
    return mBridge->invoke(object, arguments, result);
}

// Type views ------------------------------------------------------------------------

TypeImpl::TypeImpl(MethodImpl* method, std::vector<uint32_t> path) : mMethod(method), mPath(std::move(path)) {}

// Extends a copy of this view's path. From {2}, entry 1 gives {2, 1}, the first argument of the
// function type at entry 2.
std::vector<uint32_t> TypeImpl::childPath(uint32_t entry) const
{
    std::vector<uint32_t> path = mPath;
    path.push_back(entry);
    return path;
}

uint32_t TypeImpl::getKind()
{
    TypeRecord* type = record();
    return type ? type->kind : kKindVoid;
}

ZUtils::Result TypeImpl::setKind(uint32_t kind)
{
    TypeRecord* type = record();
    if (!type)
        return outOfRange();
    // Setting the same kind again changes nothing, so a function type keeps its arguments and the
    // description is not marked modified.
    if (type->kind == kind)
        return ZUtils::kSuccess;
    type->kind = kind;
    // Nested entries belong to the old kind. Flags, pointer count, array size and type name are
    // kept.
    type->parameters.clear();
    if (kind != kKindNamed)
        type->interface.clear();
    // A function type starts with its result entry, as a method does; addArgument() refuses a list
    // without one.
    if (kind == kKindFunction)
        type->parameters.push_back(TypeRecord{});
    mMethod->markModified();
    return ZUtils::kSuccess;
}

// Common path of the simple setters: find the record, apply the change, then mark the method
// modified. Unlike setKind(), it does not compare values, so setting an equal value still marks
// the description and drops the bridge.
template <class Change>
ZUtils::Result TypeImpl::changeRecord(Change change)
{
    TypeRecord* type = record();
    if (!type)
        return outOfRange();
    change(*type);
    mMethod->markModified();
    return ZUtils::kSuccess;
}

uint32_t TypeImpl::getFlags()
{
    TypeRecord* type = record();
    return type ? type->flags : 0;
}

ZUtils::Result TypeImpl::setFlags(uint32_t flags)
{
    return changeRecord([&](TypeRecord& type) { type.flags = flags; });
}

ZUtils::Result TypeImpl::getReturnType(Type** out)
{
    *out = mMethod->typeView(childPath(0));
    return *out ? ZUtils::kSuccess : outOfRange();
}

uint32_t TypeImpl::getArgumentCount()
{
    TypeRecord* type = record();
    // Asking a type that is not a function is no error here: the count is 0, which makes
    // getArgument() refuse any index.
    if (!type || type->kind != kKindFunction || type->parameters.empty())
        return 0;
    return static_cast<uint32_t>(type->parameters.size() - 1);
}

ZUtils::Result TypeImpl::getArgument(uint32_t index, const char** name, Type** out)
{
    if (name)
        *name = nullptr;
    if (out)
        *out = nullptr;
    if (index >= getArgumentCount())
        return outOfRange();
    TypeRecord* argument = mMethod->typeAt(childPath(index + 1));
    if (name)
        *name = argument->name.c_str();
    if (out && !(*out = mMethod->typeView(childPath(index + 1))))
        return ZUtils::kFailure;
    return ZUtils::kSuccess;
}

ZUtils::Result TypeImpl::addArgument(const char* name, Type** out)
{
    if (out)
        *out = nullptr;
    TypeRecord* type = record();
    if (!type)
        return outOfRange();
    // The wrong kind gets its own error, distinct from the range error for a missing record or
    // result entry.
    if (type->kind != kKindFunction)
        return ZUtils::raiseError(ZUtils::kInvalidData, "Type is not a function", reflectionCategory().id());
    if (type->parameters.empty())
        return outOfRange();
    type->parameters.push_back(newArgument(name));
    const uint32_t entry = static_cast<uint32_t>(type->parameters.size() - 1);
    mMethod->markModified();
    if (out && !(*out = mMethod->typeView(childPath(entry))))
        return ZUtils::kFailure;
    return ZUtils::kSuccess;
}

uint32_t TypeImpl::getPointerCount()
{
    TypeRecord* type = record();
    return type ? type->pointerCount : 0;
}

ZUtils::Result TypeImpl::setPointerCount(uint32_t count)
{
    return changeRecord([&](TypeRecord& type) { type.pointerCount = count; });
}

uint32_t TypeImpl::getArraySize()
{
    TypeRecord* type = record();
    return type ? type->arraySize : 0;
}

ZUtils::Result TypeImpl::setArraySize(uint32_t size)
{
    return changeRecord([&](TypeRecord& type) { type.arraySize = size; });
}

uint32_t TypeImpl::getSize()
{
    TypeRecord* type = record();
    return type ? typeSize(*type) : 0;
}

ZUtils::Result TypeImpl::getInterface(Interface** out)
{
    *out = nullptr;
    TypeRecord* type = record();
    if (!type)
        return outOfRange();
    *out = namedInterface(type->interface).detach();
    // Success does not promise an interface: the output can still be null when the link yields
    // none, so callers have to test it.
    return ZUtils::kSuccess;
}

ZUtils::Result TypeImpl::setInterface(Interface* description)
{
    return changeRecord([&](TypeRecord& type) {
        type.interface = description;
        loosenLink(type.interface);
    });
}

const char* TypeImpl::getTypeName()
{
    TypeRecord* type = record();
    // An empty name is reported as null, while getExtraInfo() returns an empty string in that
    // case.
    return type && !type->typeName.empty() ? type->typeName.c_str() : nullptr;
}

ZUtils::Result TypeImpl::setTypeName(const char* name)
{
    // Null clears the name, after which getTypeName() gives null again.
    return changeRecord([&](TypeRecord& type) { type.typeName = name ? name : ""; });
}

const char* TypeImpl::getExtraInfo()
{
    TypeRecord* type = record();
    return type ? type->extraInfo.c_str() : "";
}

ZUtils::Result TypeImpl::setExtraInfo(const char* text)
{
    return changeRecord([&](TypeRecord& type) { type.extraInfo = text ? text : ""; });
}

} // namespace ZReflection
