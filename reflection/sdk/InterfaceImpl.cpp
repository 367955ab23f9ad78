/*
 * Holds the stored description of an interface: its id, table offset, parents, methods and
 * constants. Changes go into the records and then mark the stored object modified, while lookups
 * return views that refer to a record by index. persist() runs the same sequence for reading and
 * writing, and after reading the records are renumbered so that indexes match positions and no
 * record points at a view. Entry 0 of a method's parameters is its result, which addMethod()
 * creates and persist() insists on when reading.
 */
#include "InterfaceImpl.h"

#include "MethodImpl.h"
#include "StoredFields.h"
#include "zio/StoredVersion.h"
#include "zutils/Allocator.h"

namespace ZReflection {

namespace {

bool sameName(const std::string& text, const char* name)
{
    return text == (name ? name : "");
}

} // namespace

InterfaceImpl::~InterfaceImpl() = default;

void InterfaceImpl::define(const char* fullName, const char* description, const ZUtils::UUID* iid,
                           uint32_t virtualTableOffset)
{
    setNames(fullName, description);
    if (iid) {
        mIID = *iid;
        mFlags |= kFlagHasIID;
    } else {
        mIID = ZUtils::UUID{};
        // getIID() goes by this flag and not by the id's value, so a redefinition without an id
        // must clear it.
        mFlags &= ~kFlagHasIID;
    }
    mVirtualTableOffset = virtualTableOffset;
    markModified();
}

const char* InterfaceImpl::getName()
{
    return shortName();
}

ZUtils::Result InterfaceImpl::getIID(ZUtils::UUID& out)
{
    if (!(mFlags & kFlagHasIID))
        return ZUtils::kFailure;
    out = mIID;
    return ZUtils::kSuccess;
}

Method* InterfaceImpl::methodView(uint32_t index)
{
    MethodRecord& record = mMethods[index];
    // The record's pointer carries no reference, so an existing view needs one added for the
    // caller. The index must be within mMethods.
    if (record.view) {
        record.view->addRef();
        return record.view;
    }
    MethodImpl* made = new (ZUtils::CAllocator::theAllocator()) MethodImpl(this, index);
    record.view = made;
    return made;
}

// Shared by the three getMethods() forms. The output stays null until the collector is complete,
// so a failure half way hands out no partial list. The named forms fail when nothing matches,
// while the form without a name returns an empty collector for an interface without methods.
template <class Test>
ZUtils::Result InterfaceImpl::collectMethods(Test test, ZUtils::UnknownCollector** out, bool failWhenNone)
{
    *out = nullptr;
    ZUtils::CUnknownCollector collector;
    if (!collector)
        return ZUtils::kFailure;
    uint32_t found = 0;
    for (uint32_t i = 0; i < mMethods.size(); ++i) {
        if (!test(mMethods[i]))
            continue;
        ZUtils::Ptr<Method> view;
        view.attach(methodView(i));
        if (!view)
            return ZUtils::kFailure;
        ZUtils::Unknown* item = view.get();
        collector->add(1, &item);
        ++found;
    }
    if (failWhenNone && found == 0)
        return ZUtils::kFailure;
    *out = collector.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result InterfaceImpl::getMethods(const char* name, uint32_t argumentCount, ZUtils::UnknownCollector** out)
{
    return collectMethods(
        [&](const MethodRecord& record) {
            // The extra one is the result entry: 2 arguments match a record with 3 parameters.
            // Widening to size_t first keeps the largest 32-bit count from wrapping to 0 where
            // size_t is 64 bits.
            return sameName(record.name, name) && record.parameters.size() == size_t(argumentCount) + 1;
        },
        out, true);
}

ZUtils::Result InterfaceImpl::getMethods(const char* name, ZUtils::UnknownCollector** out)
{
    return collectMethods([&](const MethodRecord& record) { return sameName(record.name, name); }, out, true);
}

ZUtils::Result InterfaceImpl::getMethods(ZUtils::UnknownCollector** out)
{
    return collectMethods([](const MethodRecord&) { return true; }, out, false);
}

ZUtils::Result InterfaceImpl::getMethod(const char* name, uint32_t overload, Method** out)
{
    *out = nullptr;
    for (uint32_t i = 0; i < mMethods.size(); ++i) {
        if (!sameName(mMethods[i].name, name))
            continue;
        // Counts down over matching names in declaration order, so overload 0 is the first
        // declared and 1 the second. Running out of matches ends in failure.
        if (overload-- == 0) {
            *out = methodView(i);
            return *out ? ZUtils::kSuccess : ZUtils::kFailure;
        }
    }
    return ZUtils::kFailure;
}

// Appends a method with its result entry in place. The record's index is its declaration position,
// while msvcVTableIndex places overloads side by side and may therefore shift for methods added
// before.
ZUtils::Result InterfaceImpl::addMethod(const char* name, const char* description, uint32_t flags, Method** out)
{
    const uint32_t n = static_cast<uint32_t>(mMethods.size());
    MethodRecord record;
    record.name = name ? name : "";
    record.description = description ? description : "";
    record.flags = flags;
    record.index = n;
    record.msvcVTableIndex = n;
    // Overloads share the table place of the first-declared one, later ones first.
    for (uint32_t i = n; i-- > 0;) {
        if (mMethods[i].name != record.name)
            continue;
        // Say A and B hold places 0 and 1 and another A is added. The new A takes place 0, the old
        // A moves to 1 and B to 2. A further A again takes 0, because the backward search finds
        // the newest overload, which holds the group's lowest place.
        const uint32_t base = mMethods[i].msvcVTableIndex;
        record.msvcVTableIndex = base;
        for (MethodRecord& earlier : mMethods)
            if (earlier.msvcVTableIndex >= base)
                ++earlier.msvcVTableIndex;
        break;
    }
    // Entry 0 must exist before arguments are appended, since argument n is read from entry n + 1.
    record.parameters.push_back(TypeRecord{});
    mMethods.push_back(std::move(record));
    markModified();
    if (out) {
        *out = methodView(n);
        if (!*out)
            return ZUtils::kFailure;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result InterfaceImpl::getParents(ZUtils::UnknownCollector** out)
{
    *out = nullptr;
    ZUtils::CUnknownCollector collector;
    if (!collector)
        return ZUtils::kFailure;
    for (ZStore::Ref<Interface>& parent : mParents) {
        // A parent that cannot be resolved is left out without failing the call, so the list can
        // be shorter than getParentCount().
        if (ZUtils::failed(parent.resolve()) || !parent.get())
            continue;
        ZUtils::Unknown* item = parent.get();
        collector->add(1, &item);
    }
    *out = collector.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result InterfaceImpl::addParent(Interface* parent)
{
    mParents.emplace_back(parent);
    markModified();
    return ZUtils::kSuccess;
}

// The order of the steps is the order of fields in the stream, so moving one breaks stored data. A
// step runs only while the earlier ones have succeeded, and versions outside 1 to kVersion are
// refused before anything is coded.
ZUtils::Result InterfaceImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    const bool reading = codec->isReading();
    if (version < 1 || version > kVersion)
        return ZUtils::kFailure;
    ZUtils::Result result = codec->codeUInt32("flags", &mFlags);
    if (ZUtils::succeeded(result))
        result = codeText(codec, "fullName", mFullName);
    if (ZUtils::succeeded(result))
        result = codeText(codec, "description", mDescription);
    if (ZUtils::succeeded(result))
        result = codec->codeUUID("iid", &mIID);
    if (ZUtils::succeeded(result)) {
        // The stream codes this as a size_t, so a local of that type carries the value in both
        // directions.
        size_t offset = mVirtualTableOffset;
        result = codec->codeSizeT("virtualTableOffset", &offset);
        mVirtualTableOffset = static_cast<uint32_t>(offset);
    }
    if (ZUtils::succeeded(result))
        result = codeVector(codec, "parents", mParents,
                            [&](ZStore::Ref<Interface>& parent) { return parent.code(codec, "element"); });
    if (ZUtils::succeeded(result))
        result = codeVector(codec, "methods", mMethods,
                            [&](MethodRecord& method) { return codeMethodRecord(codec, method, version); });
    if (ZUtils::succeeded(result))
        result = codeVector(codec, "constants", mConstants.records(),
                            [&](ConstantRecord& constant) { return codeConstantRecord(codec, constant, version); });
    if (reading) {
        // Done even when reading failed part way, so that records already read have valid indexes
        // and no view pointers.
        renumber();
        // Every method has its result entry: a stream without one is corrupt.
        for (const MethodRecord& method : mMethods)
            if (ZUtils::succeeded(result) && method.parameters.empty())
                result = ZUtils::kNoInterface;
    }
    return result;
}

ZUtils::Result InterfaceImpl::onLoaded()
{
    renumber();
    return ZUtils::kSuccess;
}

void InterfaceImpl::renumber()
{
    // The vector position is the authority for the index. View pointers are cleared without a
    // release because they hold no reference; msvcVTableIndex is left as stored.
    for (uint32_t i = 0; i < mMethods.size(); ++i) {
        mMethods[i].index = i;
        mMethods[i].view = nullptr;
    }
    mConstants.renumber();
}

} // namespace ZReflection
