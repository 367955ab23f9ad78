// The end of an installation: the downloaded content verified by its size and SHA-256,
// then the programs and the data laid out in a temporary folder beside the chosen one
// and renamed into place, so that a failure at any step leaves no half-installed
// folder; a content archive is unpacked into it, other content kept in its data
// folder; a desktop entry for the main program in the XDG applications folder.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "SetupSettings.h"

namespace ZSetupApp {

// The SHA-256 of the file as 64 lower-case hexadecimal digits, or "" when it cannot be
// read.
std::string fileSha256(const std::string& path);

// Whether the file has the settings' size and SHA-256; the reason in `error` if not.
bool verifyContent(const std::string& path, const SetupSettings& settings, std::string& error);

struct InstallRequest {
    std::string target;                      // the folder the person chose
    std::string programsFolder;              // where the programs to install are
    std::string content;                     // the verified content file
    std::string applications;                // the XDG applications folder for the desktop entry
    std::string desktop;                     // where a desktop shortcut goes; "" for none
    const std::atomic<bool>* stop = nullptr; // set: the installation stops, nothing kept
};

// Installs; false with the reason in `error`, the target then untouched.
bool installContent(const InstallRequest& request, const SetupSettings& settings, std::string& error);

// Whether the product can be installed in the folder before anything is downloaded:
// it is empty or missing, this user may create folders where it goes, and that file
// system has `bytes` free; false with the reason in `error`.
bool checkTarget(const std::string& target, uint64_t bytes, std::string& error);

// Removes the staging folders beside the target that installers which no longer run
// left behind (a killed installer cannot remove its own).
void removeStaleStaging(const std::string& target);

// What the installed desktop entry runs.
std::filesystem::path launchedProgram(const SetupSettings& settings, const std::filesystem::path& target);

// The files of the folder that the settings' program entries name: a name, or a
// pattern ("*.so") for every file that matches it, in name order.
std::vector<std::string> programFiles(const std::string& folder, const std::vector<std::string>& programs);

// $XDG_DATA_HOME (or ~/.local/share) and $XDG_CACHE_HOME (or ~/.cache).
std::string xdgDataHome();
std::string xdgCacheHome();

} // namespace ZSetupApp
