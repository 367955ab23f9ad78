// Where the machine inventory reads the machine: Linux's own files (/proc, /sys, /etc),
// the environment and the volume-space query, all under one root folder so that tests
// can lay out a machine of their own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ZSetup {

class SystemSources {
public:
    explicit SystemSources(std::string root = "/");
    virtual ~SystemSources() = default;

    // The file's text (at most 1 MiB), or nothing when it cannot be read.
    virtual std::optional<std::string> readFile(const std::string& path) const;
    // The first line of a file with its trailing white space cut, or "" .
    std::string readLine(const std::string& path) const;
    // The names in a folder, sorted; empty when it cannot be listed.
    virtual std::vector<std::string> listFolder(const std::string& path) const;
    // The last component of a symbolic link's target, or "" .
    virtual std::string linkName(const std::string& path) const;
    virtual std::optional<std::string> environment(const char* name) const;

    struct VolumeSpace {
        uint64_t totalBytes = 0;
        uint64_t freeBytes = 0;      // free to the caller
        uint64_t totalFreeBytes = 0; // free on the volume
    };
    virtual std::optional<VolumeSpace> volumeSpace(const std::string& path) const;

    // The monitors of the running X display ($DISPLAY) as X RandR gives them (the
    // screen itself where RandR has no monitors); none without a display. Only the
    // machine's own sources (root "/") ask the display.
    struct Screen {
        uint32_t width = 0, height = 0;     // pixels
        uint32_t widthMm = 0, heightMm = 0; // millimetres, 0: not known
    };
    virtual std::vector<Screen> screens() const;

    const std::string& root() const { return root_; }

protected:
    std::string under(const std::string& path) const;

private:
    std::string root_;
};

// "key=value" lines (os-release, application.ini): the value of `key` without quotes.
std::string keyValue(const std::string& text, const std::string& key);

} // namespace ZSetup
