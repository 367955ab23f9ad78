// The line handling of the database console: reading command lines from a stream
// (backslash continuation, a last line without line end), expanding "${name}" and
// "$(name)" variables ("$$" is one "$"), splitting lines into words and running them
// through the edit context. Lines whose first word starts with "#" are comments and
// are not expanded.
//
// A line that names an unknown variable, leaves a reference open or expands without
// end is not run: the message (with the line's number in a script) goes to the log
// and the line fails with kInvalidData.
#pragma once

#include <stdint.h>

#include <map>
#include <string>

#include "zutils/Result.h"

namespace ZIO {
class ReadStream;
}

namespace ZStore {

class EditContext;

class EditScriptRunner {
public:
    static constexpr ZUtils::Result kBadLine = ZUtils::kInvalidData;
    // At most this many references are expanded in one line.
    static constexpr uint32_t kMaxExpansions = 1000;

    void setContext(EditContext* context) { mContext = context; }
    void clearVariables() { mVariables.clear(); }
    // False (the first value kept) when the name is defined already.
    bool setVariable(const std::string& name, const std::string& value);

    // Expands the references of the line; false (and the message logged) on an
    // unknown variable, an unclosed reference or an expansion without end.
    // `lineNumber` 0: the line has no number (command-line option, console input).
    bool substituteVariables(std::string& line, uint32_t lineNumber) const;
    // Expands, splits and runs one line; 0 for an empty line or a comment.
    ZUtils::Result executeLine(std::string line, uint32_t lineNumber = 0);
    // Runs every line of the stream. Not interactive (a script): the first failing
    // line ends the reading with its result. Interactive: writes the prompt "z >"
    // before each read and goes on after failures. Reading ends at the end of the
    // input or once the application quits.
    ZUtils::Result readCommands(ZIO::ReadStream* stream, bool interactive);

private:
    EditContext* mContext = nullptr;
    std::map<std::string, std::string> mVariables;
};

} // namespace ZStore
