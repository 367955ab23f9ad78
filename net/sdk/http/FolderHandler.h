// Serves the regular files of a local folder as the resources under a mount URI:
// "http://127.0.0.1:8080/files/a/b.txt" with the mount "http://127.0.0.1:8080/files"
// opens "<folder>/a/b.txt" through the file scheme. The handler re-checks what the
// session already made safe: the URI must lie under the mount, and no segment of the
// rest may be "." or "..", hold a backslash or a control character. Symbolic links are
// served only when what they lead to lies inside the folder.
//
// Like a static file server's open file cache, the handler keeps the files it opened
// (up to kMostOpenFiles) and answers with the same open file, and so with the blocks the
// read cache holds of it, while its path still leads to the same unchanged file (device,
// inode, size, modification and change times, looked at on every open). The answer's
// size and date are those of that look.
#pragma once

#include <sys/stat.h>

#include <string>
#include <unordered_map>

#include "zio/Media.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZNet {

class FolderHandler : public ZUtils::Implement<ZIO::URIHandler> {
public:
    static constexpr size_t kMostOpenFiles = 256;

    FolderHandler(std::string mount, std::string folder);

    const char* scheme() override { return "http"; }
    const char* description() override { return "Files of a local folder"; }
    // 0x80040001 when the URI names no regular file of the folder.
    ZUtils::Result open(const char* uri, ZIO::MediaObject** object) override;

private:
    // What tells one state of a file from another.
    struct FileIdentity {
        dev_t device;
        ino_t inode;
        off_t size;
        timespec modified;
        timespec changed;
        bool operator==(const FileIdentity& other) const;
        static FileIdentity of(const struct stat& info);
    };
    struct OpenFile {
        FileIdentity identity;
        ZUtils::Ptr<ZIO::MediaObject> media;
    };

    // Opens the file of a path that names a regular file without a symbolic link (its
    // status in `info`) and keeps it for the next opens.
    ZUtils::Result openAndKeep(const std::string& path, const struct stat& info, ZIO::MediaObject** object);
    // Hands out a kept file with the size and date of the look just taken at it.
    static ZUtils::Result share(ZIO::MediaObject* file, const struct stat& info, ZIO::MediaObject** object);

    std::string mMount;
    std::string mFolder;
    ZUtils::Ptr<ZIO::URIHandler> mFiles; // the file scheme
    std::unordered_map<std::string, OpenFile> mOpenFiles;
};

} // namespace ZNet
