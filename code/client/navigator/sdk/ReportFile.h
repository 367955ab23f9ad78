// The files of the developer reports: the first free numbered name of a pattern in the
// user's state folder ("$XDG_STATE_HOME/halvoran", "~/.local/state/halvoran" when it is
// not set), created exclusively, so that an existing report is never overwritten.
#pragma once

#include <stdio.h>

#include <string>

namespace HV {

// The folder, made (mode 0700) when missing; empty when it cannot be made.
std::string reportFolder();

// Creates the first of pattern 1 .. 999 ("hvmemory_%4.4d.txt") that does not exist,
// mode 0600, and opens it for writing; null when every number is taken or the file
// cannot be made. `path` (may be null) receives its path. The log names the file
// written ("Writing the report <path>"), or the failure.
FILE* createReportFile(const char* pattern, std::string* path);

// What the screen tells of a report: "Report written to <path>", or, without a path,
// that the report could not be written into the state folder.
std::string reportNotice(const std::string& path);

} // namespace HV
