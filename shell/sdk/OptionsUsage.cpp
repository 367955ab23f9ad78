// The usage texts of the option set.
#include "OptionsImpl.h"

namespace ZShell {

namespace {

// The column where descriptions start, unless the head of a line is longer.
constexpr uint32_t kDescriptionColumn = 35;

void write(ZUtils::Logger* out, const ZUtils::String& text)
{
    out->write(text.utf8());
}

// The usage placeholder of an option without a declared argument name, by type.
ZUtils::String placeholderOf(Option* option)
{
    ZUtils::String placeholder(option->getArgumentName());
    void* typed = nullptr;
    // Asked even when an argument name is declared, because the list suffix applies to it too: a
    // declared "file" becomes "file,...". The query only tests the type, so the reference it adds
    // is released at once.
    bool isList = ZUtils::succeeded(option->queryInterface(StringListOption::kIID, &typed));
    if (isList)
        option->release();
    if (placeholder.empty()) {
        struct Kind {
            const ZUtils::UUID& iid;
            const char* placeholder;
        };
        // The first interface the option answers to decides. A boolean option gets an empty
        // placeholder, so its usage line shows no "=" part, and an option matching none of these
        // keeps "value".
        const Kind kinds[] = {
            {StringListOption::kIID, "entry"}, {StringOption::kIID, "string"}, {BoolOption::kIID, ""},
            {IntegerOption::kIID, "int"},      {FloatOption::kIID, "float"},   {Vec4fOption::kIID, "x,y,z"},
            {Vec2uiOption::kIID, "x,y"},
        };
        placeholder = "value";
        for (const Kind& kind : kinds) {
            if (ZUtils::succeeded(option->queryInterface(kind.iid, &typed))) {
                option->release();
                placeholder = kind.placeholder;
                break;
            }
        }
    }
    if (isList)
        placeholder += ",...";
    return placeholder;
}

} // namespace

// The short form gives the summary, the current error if there is one, and a pointer to the full
// form.
void OptionsImpl::printUsage(ZUtils::Logger* out, bool full)
{
    if (!out)
        return;
    if (full) {
        printFullUsage(out);
        return;
    }
    ZUtils::String text;
    if (!mSummary.empty()) {
        if (!mProgramName.empty())
            text.printf("%s: %s\n", mProgramName.utf8(), mSummary.utf8());
        else
            text.printf("%s\n", mSummary.utf8());
    }
    if (hasError())
        text.printf("Error processing arguments: %s\n", mError.utf8());
    write(out, text);
    // The hint is printed only if the option set can resolve "help", so it does not advertise an
    // option that was never declared.
    ZUtils::Ptr<Option> help;
    if (ZUtils::succeeded(findOption("help", help.put())))
        out->write("Use --help for more information\n");
}

// Writes the banner, the usage line, the options by group, the validators' descriptions and the
// footer, in that order. A part whose text is empty is left out.
void OptionsImpl::printFullUsage(ZUtils::Logger* out)
{
    ZUtils::String text;
    if (!mBanner.empty())
        write(out, text.printf("%s\n", mBanner.utf8()));
    // The invoked name is preferred in the line, but the program name decides whether there is
    // one. parseArguments() fills an empty program name from the invoked one.
    if (!mProgramName.empty()) {
        text = "Usage: ";
        text += mInvokedName.empty() ? mProgramName : mInvokedName;
        if (!mOptions.empty())
            text += " [OPTION...]";
        // A non-empty name also shows that mInputs is set, so it is used below without another
        // test. With the name "file" the line can read "Usage: tool [OPTION...] [file...]".
        const char* inputName = mInputs ? mInputs->getArgumentName() : "";
        if (*inputName) {
            text.printf(" [%s...]\n\n", inputName);
            if (*mInputs->getDescription())
                text.printf("    %s = %s\n", inputName, mInputs->getDescription());
        } else {
            text += "\n\n";
        }
        write(out, text);
    }

    // Groups in the foundation's string order: the unnamed group first.
    ZUtils::AVLSet<ZUtils::String> groups;
    for (const ZUtils::Ptr<Option>& option : mOptions)
        groups.insert(ZUtils::String(option->getGroup()));
    for (const auto& group : groups) {
        // String::printf() appends, so the text is emptied before each reuse; otherwise the
        // earlier blocks would be written again.
        text = ZUtils::String();
        if (group.key.empty())
            text = "\nThe options are:\n\n";
        else
            text.printf("\nThe options for %s are:\n\n", group.key.utf8());
        write(out, text);
        // Scanning the whole list for each group keeps the order of mOptions within the group.
        for (const ZUtils::Ptr<Option>& option : mOptions)
            if (group.key == option->getGroup())
                printOptionLine(out, option.get());
    }

    for (const ZUtils::Ptr<Validator>& validator : mValidators) {
        const char* description = validator->getDescription();
        if (*description) {
            text = ZUtils::String();
            write(out, text.printf("    %s\n", description));
        }
    }
    if (!mFooter.empty()) {
        text = ZUtils::String();
        write(out, text.printf("\n%s\n", mFooter.utf8()));
    }
}

// An option without a description is left out of the usage text. For a boolean option with the
// names "h?-help" and no argument name, the head is "-?, -h, --help", which ends at column 18 and
// gets 17 spaces of padding.
void OptionsImpl::printOptionLine(ZUtils::Logger* out, Option* option)
{
    if (!*option->getDescription())
        return;

    // Long names in order, short names put in front one by one (so reversed).
    ZUtils::Vector<ZUtils::String> entries;
    ZUtils::String nameText(option->getNames());
    if (nameText.empty()) {
        entries.add(ZUtils::String("--"));
    } else {
        ZUtils::Vector<ZUtils::String> shortNames, longNames;
        splitNames(nameText, shortNames, longNames);
        for (const ZUtils::String& name : longNames)
            entries.add(ZUtils::String("--") + name);
        for (const ZUtils::String& name : shortNames)
            entries.insert(ZUtils::String("-") + name, 0);
    }

    ZUtils::String line("    ");
    uint32_t column = 4;
    for (uint32_t i = 0; i < entries.count(); ++i) {
        if (i > 0) {
            line += ", ";
            column += 2;
        }
        line += entries[i];
        column += entries[i].size();
    }

    ZUtils::String placeholder = placeholderOf(option);
    if (!placeholder.empty()) {
        // Brackets mark a value that may be omitted, as in "--level=[int]".
        if (!option->requiresValue())
            placeholder = ZUtils::String("[") + placeholder + ZUtils::String("]");
        line.printf("=%s ", placeholder.utf8());
        // The 2 counts the equals sign and the trailing space. That space still separates the
        // description when the head is too long for any padding.
        column += placeholder.size() + 2;
    }
    for (; column < kDescriptionColumn; ++column)
        line += " ";
    line.printf("%s\n", option->getDescription());
    write(out, line);
}

} // namespace ZShell
