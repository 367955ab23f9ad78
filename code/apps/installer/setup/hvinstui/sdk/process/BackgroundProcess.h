// Programs the installer starts in the background: the command line is split into the
// program's path and its arguments, and the program is started from that explicit path
// (never looked up in PATH, never through a shell), with the installer's environment
// and current folder and none of its open files.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace HvInstUi {

// The words of a command line: white space separates them; double quotes group, and
// inside them a backslash before a double quote or a backslash stands for that
// character. None when a quote is left open.
std::optional<std::vector<std::string>> splitCommandLine(const std::string& commandLine);

// Starts the command line's program, waiting for it to end when asked. A program that
// is not an absolute path, or that cannot be started, is not started: false.
bool startProcess(const std::string& commandLine, bool wait);

} // namespace HvInstUi
