// The option set: declared options and their names, validators, the collected
// (name, value) pairs and inputs, the first error, and the usage text.
#pragma once

#include "zshell/Option.h"
#include "zshell/Options.h"
#include "zshell/Validator.h"
#include "zutils/AVLTree.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/String.h"
#include "zutils/Vector.h"

namespace ZShell {

class OptionsImpl final : public ZUtils::Implement<Options> {
public:
    // Option files may name further option files; nesting stops at this depth.
    static constexpr uint32_t kMaxOptionFileDepth = 16;
    // An option file larger than this is not read.
    static constexpr uint64_t kMaxOptionFileSize = 16u << 20;

    OptionsImpl();

    void parseArguments(int argc, const char* const* argv) override;
    void addValidator(Validator* validator) override;
    void addOption(Option* option) override;
    const char* getError() override { return mError.utf8(); }
    void setError(const char* text) override;
    ZUtils::Result applyArguments(bool strict) override;
    ZUtils::Result findOption(const char* name, Option** out) override;
    void setGroup(const char* name) override { mGroup = name; }
    const char* getGroup() override { return mGroup.utf8(); }
    void setSummary(const char* text) override { mSummary = text; }
    const char* getSummary() override { return mSummary.utf8(); }
    void setProgramName(const char* name) override { mProgramName = name; }
    const char* getProgramName() override { return mProgramName.utf8(); }
    void setBanner(const char* text) override { mBanner = text; }
    void setFooter(const char* text) override { mFooter = text; }
    void printUsage(ZUtils::Logger* out, bool full) override;
    ZUtils::Result getInputs(StringListOption** out) override { return ZUtils::handOut(mInputs, out); }
    bool hasError() override { return !mError.empty(); }
    void reset() override;
    ZUtils::Result getOptions(ZUtils::UnknownCollector** out) override;
    const char* getBanner() override { return mBanner.utf8(); }
    const char* getFooter() override { return mFooter.utf8(); }

    // Splits a names text: the short names (one code point each) before the
    // first dash, then every dash-separated long name (empty ones included). A
    // names text of a single dash has the one empty long name.
    static void splitNames(const ZUtils::String& nameText, ZUtils::Vector<ZUtils::String>& shortNames,
                           ZUtils::Vector<ZUtils::String>& longNames);

private:
    struct Pair {
        ZUtils::String name;
        ZUtils::String value;
        // A short option written alone ("-O") and followed by a plain word: the
        // index of that word among the input words. The first application decides:
        // an option that takes a value takes the word, else the word is an input.
        int32_t heldInput = -1;
        enum class Held { kUndecided, kValue, kInput } held = Held::kUndecided;
    };

    // Classifies one command-line argument or option-file word.
    void processArgument(const ZUtils::String& argument);
    // Decides what the word after each lone short option is and, when some was held
    // back, fills the input list again from the input words in their order.
    void placeHeldInputs();
    // Reads the words of the option file at the URI as arguments.
    void readOptionsFile(const ZUtils::String& uri);
    // Enters a name of the option in the name index, logging a clash.
    void enterName(const ZUtils::String& name, Option* option);
    void printFullUsage(ZUtils::Logger* out);
    void printOptionLine(ZUtils::Logger* out, Option* option);

    // Members are destroyed from the last: pairs, inputs, validators, options, names.
    ZUtils::AVLMap<ZUtils::String, ZUtils::Ptr<Option>> mNames;
    ZUtils::Vector<ZUtils::Ptr<Option>> mOptions;
    ZUtils::Vector<ZUtils::Ptr<Validator>> mValidators;
    ZUtils::String mError;
    ZUtils::String mGroup;
    ZUtils::String mInvokedName;
    ZUtils::String mProgramName;
    ZUtils::String mSummary;
    ZUtils::String mBanner;
    ZUtils::String mFooter;
    bool mHelpRequested = false;
    // Every plain word in command-line order (the inputs, and the words that a lone
    // short option may take), and the pair of the lone short option just read.
    ZUtils::Vector<ZUtils::String> mInputWords;
    int32_t mLoneShortPair = -1;
    ZUtils::Ptr<StringListOption> mInputs;
    ZUtils::Vector<Pair> mPairs;
    // The option files being read, innermost last (by the media object's URI).
    ZUtils::Vector<ZUtils::String> mOpenFiles;
};

} // namespace ZShell
