/*
 * Turns a text of key=value lines into a SetupSettings and checks the values that the download and
 * the install rest on. Lines are taken in order: a later line of a single-valued key replaces the
 * earlier one, while program and brand lines add up. A line without "=" or with an unknown key
 * stops the reading with its line number; the values are checked after the last line, and the
 * first check that fails gives the reason. Picture and document paths are resolved here, whereas
 * launch and icon stay relative to the installed folder.
 */
#include "SetupSettings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace ZSetupApp {
namespace {

// Stripping "\r" lets a file with CRLF line ends read the same as one with LF. A text of blanks
// only has no first character to keep and gives "".
std::string trimmed(const std::string& text)
{
    size_t first = text.find_first_not_of(" \t\r");
    size_t last = text.find_last_not_of(" \t\r");
    return first == std::string::npos ? std::string() : text.substr(first, last + 1 - first);
}

bool isSha256(const std::string& text)
{
    return text.size() == 64 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// Whether a path of the settings stays inside the installed folder: relative, with no
// ".." part.
bool inside(const std::string& path)
{
    // An empty path passes, so launch= and icon= may be left out.
    if (!path.empty() && path[0] == '/')
        return false;
    // Parts are compared whole: "a..b/c" passes, but "a/../b" is refused although it would end up
    // inside.
    for (const std::filesystem::path& part : std::filesystem::path(path))
        if (part == "..")
            return false;
    return true;
}

} // namespace

std::optional<SetupSettings> readSetupSettings(const std::string& path, std::string& error)
{
    std::ifstream file(path);
    if (!file) {
        error = "cannot read the settings file " + path;
        return std::nullopt;
    }
    std::filesystem::path folder = std::filesystem::absolute(path).parent_path();
    // An empty value stays empty, as joining it would name the folder itself; an absolute value
    // replaces the folder in the join.
    auto local = [&](const std::string& value) { return value.empty() ? value : (folder / value).string(); };
    SetupSettings settings;
    std::string line;
    int number = 0;
    while (std::getline(file, line)) {
        ++number;
        line = trimmed(line);
        if (line.empty() || line[0] == '#')
            continue;
        // The first "=" divides the line, so a value may hold more of them.
        size_t equals = line.find('=');
        if (equals == std::string::npos) {
            error = path + ":" + std::to_string(number) + ": no \"key=value\"";
            return std::nullopt;
        }
        std::string key = trimmed(line.substr(0, equals));
        std::string value = trimmed(line.substr(equals + 1));
        if (key == "name")
            settings.name = value;
        else if (key == "edition")
            settings.edition = value;
        else if (key == "options")
            settings.options = static_cast<uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
        else if (key == "server")
            settings.server = value;
        else if (key == "content")
            settings.contentPath = value;
        else if (key == "content-size")
            settings.contentSize = std::strtoull(value.c_str(), nullptr, 10);
        else if (key == "content-sha256")
            settings.contentSha256 = value;
        else if (key == "program") {
            settings.programs.push_back(value);
            if (settings.mainProgram.empty())
                settings.mainProgram = value;
        } else if (key == "launch")
            settings.launch = value;
        else if (key == "icon")
            settings.icon = value;
        else if (key == "background")
            settings.background = local(value);
        else if (key == "page-background")
            settings.pageBackground = local(value);
        else if (key == "brand") {
            // "a.png | Fly" gives the picture a.png and the text "Fly"; without a bar the whole
            // value is the picture and the text is empty.
            size_t bar = value.find('|');
            settings.brands.emplace_back(local(trimmed(value.substr(0, bar))),
                                         bar == std::string::npos ? std::string() : trimmed(value.substr(bar + 1)));
        } else if (key == "requirements")
            settings.requirements = local(value);
        else if (key == "responses")
            settings.responses = local(value);
        else if (key == "language")
            settings.language = value;
        else {
            error = path + ":" + std::to_string(number) + ": unknown key \"" + key + "\"";
            return std::nullopt;
        }
    }
    if (settings.server.rfind("https://", 0) != 0 && settings.server.rfind("http://", 0) != 0)
        error = "the settings name no content server (server=https://...)";
    else if (settings.contentPath.empty() || settings.contentPath[0] != '/')
        error = "the settings name no content path (content=/...)";
    else if (!inside(settings.launch) || !inside(settings.icon))
        error = "the settings' launch= and icon= must name files inside the installed folder";
    else if (settings.contentSize == 0 || !isSha256(settings.contentSha256))
        error = "the settings give no content size and SHA-256 (content-size=, content-sha256=)";
    // Text in `error` is what marks a failed check, so the caller passes it in empty.
    if (!error.empty())
        return std::nullopt;
    settings.contentFile = std::filesystem::path(settings.contentPath).filename().string();
    return settings;
}

} // namespace ZSetupApp
