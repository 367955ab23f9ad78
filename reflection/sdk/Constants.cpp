/*
 * Keeps a table of constant records and hands out reference-counted views on them. A view stores
 * its owner and an index, and looks the record up again on each call, because appending to the
 * vector can move the records. The table looks for an existing view before it makes one, and a
 * view removes itself from its record when destroyed.
 */
#include "Constants.h"

#include "zutils/Allocator.h"

namespace ZReflection {

namespace {

const char* nullWhenEmpty(const std::string& text)
{
    return text.empty() ? nullptr : text.c_str();
}

} // namespace

ConstantImpl::ConstantImpl(Space* owner, uint32_t index) : mOwner(owner), mIndex(index) {}

ConstantImpl::~ConstantImpl()
{
    ConstantRecord* own = record();
    // After renumber() the record may already point at a newer view, which an older one must not
    // clear.
    if (own && own->view == this)
        own->view = nullptr;
}

const char* ConstantImpl::getName()
{
    ConstantRecord* own = record();
    return own ? own->name.c_str() : "";
}

const char* ConstantImpl::getFullName()
{
    const char* ownerName = mOwner->getFullName();
    // Rebuilt on each call, so the returned pointer lasts until the next call. Owner "A" and
    // constant "B" give "A::B"; an empty owner name gives just "B".
    mFullName = ownerName ? ownerName : "";
    if (!mFullName.empty())
        mFullName += "::";
    mFullName += getName();
    return mFullName.c_str();
}

const char* ConstantImpl::getDescription()
{
    ConstantRecord* own = record();
    return own ? nullWhenEmpty(own->description) : nullptr;
}

const char* ConstantImpl::getEnumName()
{
    ConstantRecord* own = record();
    return own ? nullWhenEmpty(own->enumName) : nullptr;
}

int32_t ConstantImpl::getValue()
{
    ConstantRecord* own = record();
    return own ? own->value : 0;
}

Constant* ConstantTable::view(Space* owner, uint32_t index)
{
    // The index is not checked here; callers pass one below count().
    ConstantRecord& record = mRecords[index];
    if (record.view) {
        record.view->addRef();
        return record.view;
    }
    ConstantImpl* made = new (ZUtils::CAllocator::theAllocator()) ConstantImpl(owner, index);
    record.view = made;
    return made;
}

ZUtils::Result ConstantTable::getConstants(Space* owner, ZUtils::UnknownCollector** out)
{
    *out = nullptr;
    ZUtils::CUnknownCollector collector;
    if (!collector)
        return ZUtils::kFailure;
    for (uint32_t i = 0; i < count(); ++i) {
        ZUtils::Ptr<Constant> item;
        // Takes over the reference view() returned, so an early return does not leak it.
        item.attach(view(owner, i));
        if (!item)
            return ZUtils::kFailure;
        ZUtils::Unknown* unknown = item.get();
        collector->add(1, &unknown);
    }
    *out = collector.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result ConstantTable::getConstant(Space* owner, const char* name, Constant** out)
{
    *out = nullptr;
    for (uint32_t i = 0; i < count(); ++i) {
        // A null name looks for a constant whose name is empty.
        if (mRecords[i].name == (name ? name : "")) {
            *out = view(owner, i);
            return *out ? ZUtils::kSuccess : ZUtils::kFailure;
        }
    }
    return ZUtils::kFailure;
}

ZUtils::Result ConstantTable::addConstant(Space* owner, const char* name, const char* description, const char* enumName,
                                          int32_t value, Constant** out)
{
    ConstantRecord record;
    record.name = name ? name : "";
    record.description = description ? description : "";
    record.enumName = enumName ? enumName : "";
    record.value = value;
    record.index = count();
    mRecords.push_back(std::move(record));
    if (out)
        *out = view(owner, count() - 1);
    return ZUtils::kSuccess;
}

void ConstantTable::renumber()
{
    for (uint32_t i = 0; i < count(); ++i) {
        mRecords[i].index = i;
        // Dropped without a release, since the record never held a reference.
        mRecords[i].view = nullptr;
    }
}

} // namespace ZReflection
