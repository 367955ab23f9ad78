/*
 * Keeps an event's arguments as tagged records and reads each back through a value object made on
 * request. The add methods append a record with its kind and zero in the fields that kind does not
 * use. getArgument copies one record into a new ArgumentValue, whose getters choose the field by
 * the kind. Such a value therefore stays valid when the event is cleared or changed afterwards.
 */
#include "EventImpl.h"

#include "zshellext/EventArgumentBase.h"
#include "zutils/Allocator.h"
#include "zutils/FactoryRegistration.h"

namespace ZShellExt {

namespace {

// One argument as a value generator; the scalar readings convert between the kinds,
// and a vector reads back only from a vector.
class ArgumentValue final : public EventArgumentBase {
public:
    explicit ArgumentValue(const EventImpl::Argument& argument) : mArgument(argument) {}

    uint32_t getType() override { return mArgument.type; }
    bool getBool() override { return getFloat() != 0.0f; }
    uint32_t getUInt() override
    {
        // An unsigned argument is returned exactly; the others go through getInt, so an int of -7
        // reads as 4294967289.
        return mArgument.type == kUIntArgument ? mArgument.uintValue : static_cast<uint32_t>(getInt());
    }
    int32_t getInt() override
    {
        switch (mArgument.type) {
        case kIntArgument:
            return mArgument.intValue;
        case kUIntArgument:
            return static_cast<int32_t>(mArgument.uintValue);
        default:
            // Floats and vectors both land here: the fraction is cut off toward zero, so 12.5
            // gives 12, and a vector's y is ignored.
            return static_cast<int32_t>(mArgument.vector.x);
        }
    }
    float getFloat() override
    {
        switch (mArgument.type) {
        case kIntArgument:
            return static_cast<float>(mArgument.intValue);
        case kUIntArgument:
            // A float has 24 significant bits, so large values are rounded: 0xFFFFFFF0 becomes
            // 4294967296.
            return static_cast<float>(mArgument.uintValue);
        default:
            return mArgument.vector.x;
        }
    }
    ZUtils::Result getVec2f(ZMath::Vec2<float>& out) override
    {
        // A float argument also lives in the vector field but is refused here, and out is left
        // untouched.
        if (mArgument.type != kVec2fArgument)
            return ZUtils::kFailure;
        out = mArgument.vector;
        return ZUtils::kSuccess;
    }

private:
    EventImpl::Argument mArgument;
};

const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<EventImpl>> sEvent(kEventClass,
                                                                                        "ZShellExt::CEvent", "UI event",
                                                                                        "zuievent");

} // namespace

ZUtils::Result EventImpl::getArgument(uint32_t index, ZShell::ValueGenerator** out)
{
    *out = nullptr;
    // Valid indices end one before the count: with one argument, index 1 already fails and the
    // caller gets null.
    if (index >= mArguments.size())
        return ZUtils::kFailure;
    *out = new (ZUtils::CAllocator::theAllocator()) ArgumentValue(mArguments[index]);
    return *out ? ZUtils::kSuccess : ZUtils::kFailure;
}

void EventImpl::addUIntArgument(uint32_t value)
{
    mArguments.push_back({kUIntArgument, 0, value, {0.0f, 0.0f}});
}

void EventImpl::addIntArgument(int32_t value)
{
    mArguments.push_back({kIntArgument, value, 0, {0.0f, 0.0f}});
}

void EventImpl::addFloatArgument(float value)
{
    // Stored in x, so that the scalar getters treat a float and the first component of a vector
    // alike.
    mArguments.push_back({kFloatArgument, 0, 0, {value, 0.0f}});
}

void EventImpl::addVec2fArgument(const ZMath::Vec2<float>& value)
{
    mArguments.push_back({kVec2fArgument, 0, 0, value});
}

} // namespace ZShellExt
