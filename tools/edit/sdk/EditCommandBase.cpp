/*
 * Turns a typed console line into a call of the derived command's run. The constructor makes an
 * option set that then carries all of the command's state except the abbreviation, the cached
 * usage text and the output flag; init and the declaring helpers fill it, and execute reads it for
 * each line. execute works through a fixed order of gates (parse, apply, help, output database),
 * and a line stopped at any of them never reaches run. When the option set could not be made, the
 * helpers do nothing or return null and execute fails.
 */
#include "zeditcommand/EditCommandBase.h"

#include "zeditcommand/StringLogger.h"
#include "zshell/Validator.h"
#include "zstore/Database.h"
#include "zutils/Logger.h"
#include "zutils/Result.h"

namespace ZStore {

EditCommandBase::EditCommandBase() : mOptions(ZShell::COptions::kCLSID) {}

EditCommandBase::~EditCommandBase() = default;

void EditCommandBase::init(const char* name, const char* abbreviation, const char* description,
                           const char* argumentDeclaration, const char* help)
{
    // init clears this flag, so a constructor must call requireOutput(true) after init, not before
    // it.
    mRequiresOutput = false;
    // With "list" and "ls" shortName gives "ls"; with "list" and null or "" it gives "list" again.
    mAbbreviation = (abbreviation && *abbreviation) ? abbreviation : name;
    if (!mOptions)
        return;
    mOptions->setProgramName(name);
    mOptions->setSummary(description);
    if (argumentDeclaration) {
        ZUtils::Ptr<ZShell::StringListOption> plain = arguments();
        if (plain)
            plain->setDescription(argumentDeclaration);
    }
    if (help)
        mOptions->setBanner(help);
}

ZUtils::Ptr<ZShell::StringListOption> EditCommandBase::arguments()
{
    ZUtils::Ptr<ZShell::StringListOption> plain;
    if (mOptions)
        mOptions->getInputs(plain.put());
    return plain;
}

void EditCommandBase::limitArguments(int32_t minimum, int32_t maximum)
{
    // A call with (1, -1) asks for at least one plain word and sets no upper bound.
    ZShell::CCountValidator validator;
    ZUtils::Ptr<ZShell::StringListOption> plain = arguments();
    if (!validator || !plain || !mOptions)
        return;
    validator->setCount(minimum, maximum);
    validator->addOption(plain.get());
    mOptions->addValidator(validator.get());
}

ZUtils::Ptr<ZShell::BoolOption> EditCommandBase::addBoolOption(const char* names, const char* declaration,
                                                               bool defaultValue)
{
    // The result is null when the option or the option set is missing, so callers test it before
    // use.
    ZShell::CBoolOption option;
    if (!option || !mOptions)
        return {};
    option->setDefault(defaultValue);
    ZShell::declareOption(mOptions.get(), option.get(), names, declaration);
    return option;
}

const char* EditCommandBase::name()
{
    return mOptions ? mOptions->getProgramName() : "";
}

const char* EditCommandBase::description()
{
    return mOptions ? mOptions->getSummary() : "";
}

const char* EditCommandBase::shortName()
{
    return mAbbreviation.utf8();
}

const char* EditCommandBase::usage()
{
    // The text is made at the first call, so options declared after that do not show in it. The
    // returned pointer refers to mUsageText, which the command owns.
    if (mUsageText.empty() && mOptions) {
        ZUtils::Ptr<StringLogger> text = ZUtils::make<StringLogger>();
        if (text) {
            mOptions->printUsage(text.get(), true);
            mUsageText = text->text();
        }
    }
    return mUsageText.utf8();
}

ZUtils::Result EditCommandBase::execute(uint32_t count, const char* const* words, EditContext* context)
{
    if (!mOptions || !context || count < 1 || !words)
        return ZUtils::kFailure;
    // One command object serves many console lines; without the reset, options set by an earlier
    // line would still count in this one.
    mOptions->reset();
    mOptions->parseArguments(static_cast<int>(count), words);
    ZUtils::Result result = mOptions->applyArguments(true);
    if (ZUtils::failed(result)) {
        ZUtils::Ptr<ZUtils::Logger> error;
        if (ZUtils::succeeded(context->getError(error.put())) && error)
            mOptions->printUsage(error.get(), false);
        return result;
    }
    // This comes before the database check, so help can be printed with no output database open.
    // Bad words on the same line have failed already.
    ZUtils::Ptr<ZShell::Option> help;
    mOptions->findOption("help", help.put());
    if (help && help->isSet()) {
        ZUtils::Ptr<ZUtils::Logger> output;
        if (ZUtils::succeeded(context->getOutput(output.put())) && output)
            mOptions->printUsage(output.get(), true);
        return ZUtils::kSuccess;
    }
    // The database is fetched only to learn that one is open, and its reference ends with this
    // block; run asks the context again for its own.
    if (mRequiresOutput) {
        ZUtils::Ptr<Database> database;
        if (ZUtils::failed(context->getOutputDatabase(database.put())) || !database) {
            ZUtils::String message;
            message.printf("%s requires an output database", name());
            mOptions->setError(message.utf8());
            ZUtils::Ptr<ZUtils::Logger> error;
            if (ZUtils::succeeded(context->getError(error.put())) && error)
                mOptions->printUsage(error.get(), false);
            return ZUtils::kFailure;
        }
    }
    return run(context);
}

} // namespace ZStore
