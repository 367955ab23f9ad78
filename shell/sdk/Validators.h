// The checks over groups of options: at most one given, at least one given, a number
// of list entries within a range, an even number of list entries.
#pragma once

#include "zshell/Option.h"
#include "zshell/Validator.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/String.h"
#include "zutils/Vector.h"

namespace ZShell {

// The description and the group's options, held in the order added.
template <class I>
class ValidatorBase : public ZUtils::Implement<I> {
public:
    void setDescription(const char* text) override { mDescription = text; }
    const char* getDescription() override { return mDescription.utf8(); }
    void addOption(Option* option) override { mOptions.add(ZUtils::Ptr<Option>(option)); }
    uint32_t getOptionCount() override { return mOptions.count(); }
    // kNoInterface, with null, for an index past the group.
    ZUtils::Result getOption(uint32_t index, Option** out) override
    {
        *out = nullptr;
        if (index >= mOptions.count())
            return ZUtils::kNoInterface;
        Option* option = mOptions[index].get();
        if (option)
            option->addRef();
        *out = option;
        return ZUtils::kSuccess;
    }

protected:
    ZUtils::String mDescription;
    ZUtils::Vector<ZUtils::Ptr<Option>> mOptions;
};

class ExclusiveOptionsImpl final : public ValidatorBase<Validator> {
public:
    void validate(Options* options) override;
};

class AtLeastOneOfOptionsImpl final : public ValidatorBase<Validator> {
public:
    void validate(Options* options) override;
};

class CountValidatorImpl final : public ValidatorBase<CountValidator> {
public:
    void validate(Options* options) override;
    ZUtils::Result setCount(int32_t minimum, int32_t maximum) override;
    ZUtils::Result getCount(int32_t* minimum, int32_t* maximum) override;

private:
    // Until setCount: any number of entries.
    int32_t mMinimum = 0;
    int32_t mMaximum = -1;
};

class MultipleOfTwoValidatorImpl final : public ValidatorBase<Validator> {
public:
    void validate(Options* options) override;
};

} // namespace ZShell
