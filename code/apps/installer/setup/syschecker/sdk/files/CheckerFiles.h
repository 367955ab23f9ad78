// The checker's files: whole files read (with what went wrong, as the installer's
// message boxes tell it), and its private temporary folder for the answers and issue
// pages it writes.
#pragma once

#include <string>

namespace ZSetup {

enum class FileRead {
    Ok,
    NotOpened,
    Invalid, // its size cannot be taken (not a regular file)
    Short,   // it could not be read in full
};
// The file's bytes (those read, when it fails part way).
FileRead readWholeFile(const std::string& path, std::string& bytes);

// The checker's own temporary folder (made once per process with mkdtemp, mode 0700);
// "" when none can be made.
const std::string& privateTemporaryFolder();
// Creates `name` in that folder afresh (never through a link) and writes `bytes`;
// the path, or "" on failure.
std::string writePrivateFile(const std::string& name, const std::string& bytes);

} // namespace ZSetup
