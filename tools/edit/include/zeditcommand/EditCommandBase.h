// The shared base of console commands: the command's word, abbreviation, description
// and help live in its option set; execute parses the typed words into the options,
// prints the brief usage and fails on bad words, prints the full usage for an option
// "help" when the command declares one, checks that an output database is open when
// the command needs one, and only then calls run.
//
// A concrete command calls init in its constructor, then declares its options on
// options() (typed options, validators on arguments()) and sets requireOutput() when it
// cannot run without an output database.
#pragma once

#include <stdint.h>

#include "zeditcommand/EditCommand.h"
#include "zshell/Option.h"
#include "zshell/Options.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/String.h"

namespace ZStore {

class EditCommandBase : public ZUtils::Implement<EditCommand> {
public:
    EditCommandBase();
    ~EditCommandBase() override;

    // The options' program name and summary.
    const char* name() override;
    const char* description() override;
    // The abbreviation given to init, else the name.
    const char* shortName() override;
    // The full usage, made once and kept.
    const char* usage() override;
    ZUtils::Result execute(uint32_t count, const char* const* words, EditContext* context) override;

    // The command's own work; only execute calls it.
    virtual ZUtils::Result run(EditContext* context) = 0;

protected:
    // Names the command: word, abbreviation (null or "" for none), one-line
    // description, declaration of the plain words ("=uri:help", null for none) and
    // the help text printed first in the full usage.
    void init(const char* name, const char* abbreviation, const char* description, const char* argumentDeclaration,
              const char* help);
    ZShell::Options* options() { return mOptions.get(); }
    // The option that collects the plain (non-option) words.
    ZUtils::Ptr<ZShell::StringListOption> arguments();
    // Binds a count validator to the plain words (maximum -1: no upper bound).
    void limitArguments(int32_t minimum, int32_t maximum);
    // A boolean option with its names ("l-library"), declaration and default, added
    // to the options.
    ZUtils::Ptr<ZShell::BoolOption> addBoolOption(const char* names, const char* declaration, bool defaultValue);
    void requireOutput(bool required) { mRequiresOutput = required; }

private:
    ZUtils::Ptr<ZShell::Options> mOptions;
    ZUtils::String mAbbreviation;
    ZUtils::String mUsageText;
    bool mRequiresOutput = false;
};

} // namespace ZStore
