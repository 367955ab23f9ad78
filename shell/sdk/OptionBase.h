// The templates under every typed option: OptionBase joins the shared option state to
// a typed interface and answers every Option operation from it; SimpleOptionBase adds
// a value and a default of one plain type (bool, integer, float, enumeration).
#pragma once

#include "OptionBaseImpl.h"
#include "zshell/Option.h"
#include "zutils/Implement.h"

namespace ZShell {

template <class I>
class OptionBase : public ZUtils::Implement<I> {
public:
    bool isSet() override { return mState.given; }
    bool isEnabled() override { return mState.enabled; }
    void setEnabled(bool enabled) override { mState.enabled = enabled; }
    void setNames(const char* nameText) override { mState.names = nameText; }
    const char* getNames() override { return mState.names.utf8(); }
    void setName(const char* name) override { mState.name = name; }
    const char* getName() override { return mState.name.utf8(); }
    void setDescription(const char* text) override { mState.describe(text); }
    const char* getDescription() override { return mState.description.utf8(); }
    void setArgumentName(const char* name) override { mState.argumentName = name; }
    const char* getArgumentName() override { return mState.argumentName.utf8(); }
    void setGroup(const char* name) override { mState.group = name; }
    const char* getGroup() override { return mState.group.utf8(); }
    void setRequiresValue(bool required) override { mState.requiresValue = required; }
    bool requiresValue() override { return mState.requiresValue; }

    // The value is converted even when a repeat or a missing value was reported: the
    // last value given wins.
    void setValue(Options* options, const char* value) override
    {
        mState.noteGiven(options, value);
        convert(options, value ? value : "");
    }

    void reset() override
    {
        mState.given = false;
        dropEntries();
    }

protected:
    // Converts and stores a value text (never null).
    virtual void convert(Options* options, const char* value) = 0;
    // What a reset drops besides the given flag (the entries of a list).
    virtual void dropEntries() {}

    OptionBaseImpl mState;
};

template <class I, class T>
class SimpleOptionBase : public OptionBase<I> {
public:
    void setDefault(T value) override { mDefault = value; }
    T getValue() override { return this->isSet() ? mValue : mDefault; }

protected:
    T mValue{};
    T mDefault{};
};

} // namespace ZShell
