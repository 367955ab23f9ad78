// The text option and the list of texts.
#pragma once

#include "OptionBase.h"
#include "zutils/Vector.h"

namespace ZShell {

class StringOptionImpl final : public OptionBase<StringOption> {
public:
    void setDefault(const char* value) override { mDefault = value; }
    const char* getValue() override { return isSet() ? mValue.utf8() : mDefault.utf8(); }

protected:
    void convert(Options* options, const char* value) override;

private:
    ZUtils::String mValue;
    ZUtils::String mDefault;
};

class StringListOptionImpl final : public OptionBase<StringListOption> {
public:
    // Given any number of times; every value adds entries.
    StringListOptionImpl() { mState.acceptsRepeats = true; }

    uint32_t getCount() override { return mEntries.count(); }
    // The empty text for an index past the entries.
    const char* getEntry(uint32_t index) override { return index < mEntries.count() ? mEntries[index].utf8() : ""; }
    void setSeparators(const char* separators) override { mSeparators = separators; }
    const char* getSeparators() override { return mSeparators.utf8(); }

protected:
    void convert(Options* options, const char* value) override;
    void dropEntries() override { mEntries.clear(); }

private:
    ZUtils::Vector<ZUtils::String> mEntries;
    ZUtils::String mSeparators{",;"};
};

} // namespace ZShell
