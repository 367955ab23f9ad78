// The arguments of a console program, read alike by every program of the build:
//
//     ZUtils::ProgramArguments arguments("usage: zworld_clips <image> <folder>\n", {"--level="});
//     if (const int end = arguments.read(argc, argv); end >= 0)
//         return end;                       // "--help" answered (0) or an unknown option (2)
//     if (arguments.operands().size() != 2)
//         return arguments.refuse();        // the usage on standard error, 2
//
// "--help" and "-h" print the usage on standard output and end the program with 0;
// "--version" prints the program's name with the product's version line
// (zutils/ProductVersion.h) and ends it with 0. An argument that begins with "-" and is
// none of the program's options is refused with a message naming it, then the usage,
// on standard error: exit code 2. So no option is ever taken for a file name. After
// "--" every argument is an operand, and a lone "-" is one. An option given as
// "--name=" takes the rest of its argument as its value; one given as "--prefix*"
// stands for every argument that begins with "--prefix" (the options of a library the
// program passes its command line on to), with the rest as its value.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace ZUtils {

// Whether the command line asks for the usage (any of the forms of "help" the
// programs know: "--help", "-h", "-H", "-?", "/h", "/?", "/help") or the version
// ("--version"): a program then only answers, and changes nothing.
bool asksForAnAnswer(int argc, const char* const* argv);

class ProgramArguments {
public:
    ProgramArguments(std::string usage, std::vector<std::string> options = {});

    // Reads the arguments: -1 when the program goes on, else the exit code to end with.
    int read(int argc, char** argv);

    // The arguments that are no options, in their order.
    const std::vector<std::string>& operands() const { return mOperands; }
    // Whether the option (as declared: "--quiet", "--frames=") was given.
    bool has(const std::string& option) const;
    // The value of the last "--name=value" given for the option "--name=" ("" when none).
    std::string value(const std::string& option) const;

    // Refuses the arguments for a problem the program found itself (a wrong number of
    // operands, a value it cannot read): the problem, when given, and the usage on
    // standard error. Returns the exit code 2.
    int refuse(const std::string& problem = std::string()) const;

private:
    std::string mProgram;
    std::string mUsage;
    std::vector<std::string> mOptions;
    std::vector<std::pair<std::string, std::string>> mGiven;
    std::vector<std::string> mOperands;
};

} // namespace ZUtils
