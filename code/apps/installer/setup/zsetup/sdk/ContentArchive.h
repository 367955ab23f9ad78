// The product's content as the installer serves it: one tar file (POSIX ustar, with GNU
// long names) of folders and regular files, unpacked into the folder being installed.
// Only plain relative names are taken: a member named from "/" or with a ".." part, a
// link, a device or any other kind of member refuses the whole archive, so nothing is
// written outside the folder. Files come out readable by everyone (0644, 0755 for
// those the archive marks executable), folders 0755.
#pragma once

#include <atomic>
#include <filesystem>
#include <string>

namespace ZSetupApp {

class ContentArchive {
public:
    explicit ContentArchive(std::string path) : path_(std::move(path)) {}

    // Whether the file is a tar file by its name.
    static bool isArchiveName(const std::string& name);

    // Unpacks into `folder` (which exists); false with the reason in `error`. Stops,
    // false, as soon as `stop` is set.
    bool unpack(const std::filesystem::path& folder, const std::atomic<bool>& stop, std::string& error) const;

private:
    std::string path_;
};

} // namespace ZSetupApp
