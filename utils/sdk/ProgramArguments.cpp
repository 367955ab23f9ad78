/*
 * Splits a command line into declared options and operands, and answers help and version requests
 * itself. The caller constructs the object with the usage text and option patterns, runs read
 * once, and goes on only when it returns -1; another result is the exit status. After that, has
 * and value query what read recorded.
 */
#include "zutils/ProgramArguments.h"

#include <stdio.h>

#include <cstring>

#include <utility>

#include "zutils/ProductVersion.h"

namespace ZUtils {

// Only looks and prints nothing. The scan covers all arguments after the program name, even those
// behind "--", and needs an exact match.
bool asksForAnAnswer(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        for (const char* form : {"--help", "-h", "-H", "-?", "/h", "/?", "/help", "--version"}) {
            if (std::strcmp(argv[i], form) == 0)
                return true;
        }
    }
    return false;
}

ProgramArguments::ProgramArguments(std::string usage, std::vector<std::string> options)
    : mUsage(std::move(usage)), mOptions(std::move(options))
{
    // Closes the last line of the usage text, which is printed with fputs and so gets no newline
    // of its own. An empty text stays empty.
    if (!mUsage.empty() && mUsage.back() != '\n')
        mUsage += '\n';
}

// Returns 0 after help or version, 2 after a refusal and -1 to continue. Arguments are handled
// left to right, so an unknown option before "--help" is refused first.
int ProgramArguments::read(int argc, char** argv)
{
    // The name is set before parsing because the version line and refusals print it:
    // "/usr/bin/tool" gives "tool", and a missing argv[0] gives an empty name.
    const std::string path = argc > 0 && argv[0] ? argv[0] : "";
    const size_t slash = path.rfind('/');
    mProgram = slash == std::string::npos ? path : path.substr(slash + 1);
    bool operandsOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // A lone "-" and an empty argument are operands too, as is everything after "--".
        if (operandsOnly || argument.size() < 2 || argument[0] != '-') {
            mOperands.push_back(argument);
            continue;
        }
        if (argument == "--") {
            operandsOnly = true;
            continue;
        }
        if (argument == "--help" || argument == "-h") {
            fputs(mUsage.c_str(), stdout);
            return 0;
        }
        if (argument == "--version") {
            puts(versionLine(mProgram).c_str());
            return 0;
        }
        bool known = false;
        for (const std::string& option : mOptions) {
            // A pattern must not be empty, since its last character selects the kind. With
            // "--size=", the argument "--size=10" records the value "10"; with "-D*", "-DX"
            // records "X"; other patterns must match whole. The first match wins, so a longer
            // prefix must be declared before a shorter one.
            const bool isPrefix = option.back() == '*';
            const std::string name = isPrefix ? option.substr(0, option.size() - 1) : option;
            const bool takesValue = isPrefix || option.back() == '=';
            if (takesValue ? argument.compare(0, name.size(), name) == 0 : argument == name) {
                mGiven.emplace_back(option, takesValue ? argument.substr(name.size()) : std::string());
                known = true;
                break;
            }
        }
        if (!known)
            return refuse("unknown option '" + argument + "'");
    }
    return -1;
}

// Takes the option as declared, with its trailing '=' or '*', because read stores the pattern and
// not the argument.
bool ProgramArguments::has(const std::string& option) const
{
    for (const auto& given : mGiven)
        if (given.first == option)
            return true;
    return false;
}

// The last occurrence wins. An empty result can mean absent, a plain flag or an empty value; has
// tells absence apart.
std::string ProgramArguments::value(const std::string& option) const
{
    std::string found;
    for (const auto& given : mGiven)
        if (given.first == option)
            found = given.second;
    return found;
}

// An empty problem prints the usage alone. The result 2 is passed on by read as its own.
int ProgramArguments::refuse(const std::string& problem) const
{
    if (!problem.empty())
        fprintf(stderr, "%s: %s\n\n", mProgram.c_str(), problem.c_str());
    fputs(mUsage.c_str(), stderr);
    return 2;
}

} // namespace ZUtils
