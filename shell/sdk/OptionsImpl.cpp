/*
 * Sorts command-line words into (name, value) pairs and inputs while parsing, and sets the
 * declared options from them only when the arguments are applied. Options can therefore be
 * declared after parsing, and an application can be repeated, since it first resets the options
 * and then replays the kept pairs. A plain word after a lone short option stays undecided until
 * the first application, which looks the option up. Errors meet in one text through setError(),
 * and it lasts until the next application or reset.
 */
#include "OptionsImpl.h"

#include "ShellLog.h"
#include "TextOptions.h"
#include "zio/URI.h"
#include "zutils/CollectObjects.h"
#include "zutils/LogSite.h"

namespace ZShell {

OptionsImpl::OptionsImpl()
{
    // The input list keeps every input whole.
    StringListOptionImpl* inputs = new (ZUtils::CAllocator::theAllocator()) StringListOptionImpl();
    mInputs.attach(inputs);
    if (mInputs)
        mInputs->setSeparators("");
    reset();
}

// For example, "h?-help-usage" gives the short names h and ? and the long names help and usage.
// Since a dash separates names, a long name cannot contain one: "-dry-run" declares dry and run.
void OptionsImpl::splitNames(const ZUtils::String& nameText, ZUtils::Vector<ZUtils::String>& shortNames,
                             ZUtils::Vector<ZUtils::String>& longNames)
{
    ZUtils::StringIterator it = nameText.begin();
    if (*it != '-') {
        for (; it.valid() && *it != '-'; ++it)
            shortNames.add(ZUtils::String(*it, 1));
    }
    if (it.valid())
        ++it; // past the dash that starts the long names
    ZUtils::String name;
    while (it.nextToken('-', name))
        longNames.add(name);
    // Ensures at least one name, which addOption() relies on when it falls back to shortNames[0].
    // An empty text would get the empty name too, so the callers test for that first.
    if (shortNames.empty() && longNames.empty())
        longNames.add(ZUtils::String());
}

// The first option to enter a name keeps it. The later option is still listed and can be found by
// its other names that do not clash.
void OptionsImpl::enterName(const ZUtils::String& name, Option* option)
{
    if (ZUtils::Ptr<Option>* holder = mNames.find(name)) {
        Z_LOG_ERROR(kShellCategoryName, "Option %s (%s) clashes with %s", name.utf8(), option->getNames(),
                    (*holder)->getName());
        return;
    }
    mNames.insert(name, ZUtils::Ptr<Option>(option));
}

void OptionsImpl::addOption(Option* option)
{
    if (!option)
        return;
    ZUtils::String nameText(option->getNames());
    if (!nameText.empty()) {
        ZUtils::Vector<ZUtils::String> shortNames, longNames;
        splitNames(nameText, shortNames, longNames);
        for (const ZUtils::String& name : shortNames)
            enterName(name, option);
        option->setName(longNames.empty() ? shortNames[0].utf8() : longNames[0].utf8());
        for (const ZUtils::String& name : longNames)
            enterName(name, option);
    }
    // The group set at this moment is used, so a later setGroup() affects only options added after
    // it.
    if (!*option->getGroup())
        option->setGroup(mGroup.utf8());
    // Before the first listed option whose name is not smaller.
    ZUtils::String name(option->getName());
    uint32_t at = 0;
    while (at < mOptions.count() && ZUtils::String(mOptions[at]->getName()).compare(name) < 0)
        ++at;
    mOptions.insert(ZUtils::Ptr<Option>(option), at);
}

void OptionsImpl::addValidator(Validator* validator)
{
    if (validator)
        mValidators.add(ZUtils::Ptr<Validator>(validator));
}

void OptionsImpl::setError(const char* text)
{
    if (!mError.empty())
        return;
    // hasError() tests for a non-empty text, so a null or empty message needs words of its own to
    // count as an error.
    mError = text && *text ? text : "Unknown error";
}

void OptionsImpl::parseArguments(int argc, const char* const* argv)
{
    if (argc < 1)
        return;
    ZIO::URI program(argv[0]);
    mInvokedName = program.getFileName();
    if (mProgramName.empty())
        mProgramName = mInvokedName;
    // Validators quote an option's name in their messages. With a count of exactly 1 and a program
    // called tool, missing inputs read "'tool' must have 1 values, got 0".
    if (mInputs && !*mInputs->getName())
        mInputs->setName(mInvokedName.utf8());
    for (int i = 1; i < argc; ++i)
        processArgument(ZUtils::String(argv[i]));
}

void OptionsImpl::processArgument(const ZUtils::String& argument)
{
    // A lone short option can claim only the argument right after it, so the index is taken and
    // cleared before any branch or early return.
    const int32_t loneShortPair = mLoneShortPair;
    mLoneShortPair = -1;
    if (argument.empty() || argument == "-")
        return;
    const char* text = argument.utf8();
    if (argument.startsWith("--")) {
        ZUtils::String rest(text + 2);
        // Splits at the first equals sign: "--define=A=1" gives the name define and the value
        // "A=1". Without one the value is empty, and the next word is not taken for it.
        ZUtils::StringIterator equals = rest.find('=');
        Pair pair;
        if (equals.valid()) {
            pair.name = rest(rest.begin(), equals);
            pair.value = rest(equals + 1);
        } else {
            pair.name = rest;
        }
        mPairs.add(pair);
    } else if (text[0] == '-') {
        // One code point names the option; the rest, after an optional "=", is its value.
        ZUtils::StringIterator nameAt = argument.begin() + 1;
        // Both "-O2" and "-O=2" give the name O and the value "2", while "-help" gives the name h
        // and the value "elp".
        ZUtils::StringIterator valueAt = nameAt + 1;
        // Taken before the equals sign is skipped, so "-O=" has an explicit empty value and claims
        // no following word.
        const bool lone = !valueAt.valid();
        if (*valueAt == '=')
            ++valueAt;
        Pair pair{ZUtils::String(*nameAt, 1), argument(valueAt)};
        if (lone)
            mLoneShortPair = static_cast<int32_t>(mPairs.count());
        mPairs.add(pair);
    } else if (argument == "/h" || argument == "/?" || argument == "/help") {
        mHelpRequested = true;
    } else if (text[0] == '@') {
        readOptionsFile(ZUtils::String(text + 1));
    } else if (mInputs) {
        // The word after a lone short option waits for the option to be known.
        if (loneShortPair >= 0)
            mPairs[static_cast<uint32_t>(loneShortPair)].heldInput = static_cast<int32_t>(mInputWords.count());
        else
            mInputs->setValue(this, text);
        mInputWords.add(argument);
    }
}

// After "-O 3 a.txt" the pair O points at word 0. If O requires a value, it gets "3" and the
// inputs become a.txt alone; otherwise they become 3 and a.txt, in that order.
void OptionsImpl::placeHeldInputs()
{
    bool held = false;
    ZUtils::Vector<bool> taken;
    for (uint32_t i = 0; i < mInputWords.count(); ++i)
        taken.add(false);
    for (uint32_t i = 0; i < mPairs.count(); ++i) {
        Pair& pair = mPairs[i];
        if (pair.heldInput < 0)
            continue;
        held = true;
        // Decided once and kept, so later applications split the words the same way even if
        // options were added or enabled in between.
        if (pair.held == Pair::Held::kUndecided) {
            ZUtils::Ptr<Option> option;
            const bool takesValue = ZUtils::succeeded(findOption(pair.name.utf8(), option.put())) &&
                                    option->isEnabled() && option->requiresValue();
            pair.held = takesValue ? Pair::Held::kValue : Pair::Held::kInput;
            if (takesValue)
                pair.value = mInputWords[static_cast<uint32_t>(pair.heldInput)];
        }
        taken[static_cast<uint32_t>(pair.heldInput)] = pair.held == Pair::Held::kValue;
    }
    if (!held || !mInputs)
        return;
    // Returns the list to the state reset() gives it, so a count check still applies when every
    // word was taken as a value.
    mInputs->reset();
    mInputs->setRequiresValue(false);
    mInputs->setValue(this, "");
    for (uint32_t i = 0; i < mInputWords.count(); ++i) {
        if (!taken[i])
            mInputs->setValue(this, mInputWords[i].utf8());
    }
}

// An exact name wins; otherwise the text may shorten a long name if only one option matches. So
// "--verb" finds verbose, and so does "-v" when no option is named v. On success the caller owns a
// reference; on failure the output is null.
ZUtils::Result OptionsImpl::findOption(const char* name, Option** out)
{
    *out = nullptr;
    ZUtils::String wanted(name);
    if (ZUtils::Ptr<Option>* exact = mNames.find(wanted)) {
        *out = exact->get();
        (*out)->addRef();
        return ZUtils::kSuccess;
    }
    Option* candidate = nullptr;
    for (const ZUtils::Ptr<Option>& option : mOptions) {
        ZUtils::String nameText(option->getNames());
        if (nameText.empty())
            continue;
        ZUtils::Vector<ZUtils::String> shortNames, longNames;
        splitNames(nameText, shortNames, longNames);
        for (const ZUtils::String& longName : longNames) {
            if (!longName.startsWith(wanted))
                continue;
            // Several long names of the same option may match; only a second option makes the text
            // ambiguous.
            if (candidate && candidate != option.get())
                return ZUtils::kFailure; // ambiguous
            candidate = option.get();
        }
    }
    if (!candidate)
        return ZUtils::kFailure;
    candidate->addRef();
    *out = candidate;
    return ZUtils::kSuccess;
}

// A lenient call skips unknown and disabled options, runs no validators and returns success even
// if setting a value left an error. A strict call stops at the first unknown or disabled name.
ZUtils::Result OptionsImpl::applyArguments(bool strict)
{
    mError = ZUtils::String();
    for (const ZUtils::Ptr<Option>& option : mOptions)
        option->reset();
    // Has to come before the loop over the pairs, because it fills in the values taken from held
    // words.
    placeHeldInputs();
    for (const Pair& pair : mPairs) {
        ZUtils::Ptr<Option> option;
        if (ZUtils::failed(findOption(pair.name.utf8(), option.put()))) {
            if (!strict)
                continue;
            ZUtils::String message;
            setError(message.printf("Unknown option '%s'", pair.name.utf8()).utf8());
            return ZUtils::kFailure;
        }
        if (!option->isEnabled()) {
            if (!strict)
                continue;
            ZUtils::String message;
            setError(message.printf("Disabled option '%s'", pair.name.utf8()).utf8());
            return ZUtils::kFailure;
        }
        option->setValue(this, pair.value.utf8());
    }
    if (mHelpRequested) {
        ZUtils::Ptr<Option> help;
        if (ZUtils::succeeded(findOption("help", help.put())) && !help->isSet())
            help->setValue(this, "true");
    }
    if (!strict)
        return ZUtils::kSuccess;
    for (const ZUtils::Ptr<Validator>& validator : mValidators) {
        if (hasError())
            break;
        validator->validate(this);
    }
    return hasError() ? ZUtils::kFailure : ZUtils::kSuccess;
}

void OptionsImpl::reset()
{
    mError = ZUtils::String();
    mHelpRequested = false;
    if (mInputs) {
        // Given, with no entries: a count check over the inputs always applies.
        mInputs->reset();
        mInputs->setRequiresValue(false);
        mInputs->setValue(this, "");
    }
    // These three are cleared together: a pair's heldInput is an index into the input words, and
    // mLoneShortPair is an index into the pairs.
    mPairs.purge();
    mInputWords.purge();
    mLoneShortPair = -1;
}

ZUtils::Result OptionsImpl::getOptions(ZUtils::UnknownCollector** out)
{
    return ZUtils::collectObjects(mOptions, out, ZUtils::OnAddFailure::kReturn);
}

} // namespace ZShell
