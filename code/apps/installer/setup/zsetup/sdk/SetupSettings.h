// What an installer's settings file names ("key=value" lines, '#' starts a comment):
// the product, the content server and the content's size and SHA-256, the programs to
// install, the pictures of the skin and the slideshow, the requirements document.
// Relative paths are taken from the settings file's folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ZSetupApp {

struct SetupSettings {
    std::string name = "Halvoran";
    std::string edition = "1";
    uint32_t options = 0;    // the option boxes checked at first
    std::string server;      // "https://host:port"
    std::string contentPath; // the content's path on the server
    std::string contentFile; // its name in the installed data folder
    uint64_t contentSize = 0;
    std::string contentSha256;         // 64 hexadecimal digits, lower case
    std::vector<std::string> programs; // files of the programs folder (names or patterns),
                                       // installed in bin/; the first is the main program
    std::string mainProgram;
    std::string launch;         // what the desktop entry runs, a path in the installed folder
                                // ("" : the main program in bin/)
    std::string icon;           // the entry's icon, a path in the installed folder, or ""
    std::string background;     // the main window's picture
    std::string pageBackground; // the pages' picture
    std::vector<std::pair<std::string, std::string>> brands; // picture, text
    std::string requirements;
    std::string responses;
    std::string language = "eng";
};

// The settings, or nothing with the reason in `error`.
std::optional<SetupSettings> readSetupSettings(const std::string& path, std::string& error);

} // namespace ZSetupApp
