// Serves the regular files of a local folder as the resources under a mount URI:
// "http://127.0.0.1:8080/files/a/b.txt" with the mount "http://127.0.0.1:8080/files"
// opens "<folder>/a/b.txt" through the file scheme. The handler re-checks what the
// session already made safe: the URI must lie under the mount, and no segment of the
// rest may be "." or "..", hold a backslash or a control character. Symbolic links are
// served only when what they lead to lies inside the folder.
#pragma once

#include <string>

#include "zutils/Implement.h"
#include "zio/Media.h"

namespace ZNet {

class FolderHandler : public ZUtils::Implement<ZIO::URIHandler> {
public:
    FolderHandler(std::string mount, std::string folder);

    const char* scheme() override { return "http"; }
    const char* description() override { return "Files of a local folder"; }
    // 0x80040001 when the URI names no regular file of the folder.
    ZUtils::Result open(const char* uri, ZIO::MediaObject** object) override;

private:
    std::string mMount;
    std::string mFolder;
};

} // namespace ZNet
