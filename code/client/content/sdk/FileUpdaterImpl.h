// The content file updater (see content/Content.h).
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "zio/Media.h"
#include "zutils/Implement.h"

namespace HV {

class FileUpdaterImpl : public ZUtils::Implement<FileUpdater> {
public:
    ZUtils::Result process(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle) override;
    ZUtils::Result cancel(ZUtils::WorkQueue* queue) override;
    ZUtils::Result addFile(const char* name) override;

    // The copy block's size.
    static constexpr uint32_t kBlockSize = 16384;

private:
    ZUtils::Result run();
    ZUtils::Result updateFile(const std::string& name, bool offline);
    // Copies the server's object into a temporary file beside `localPath`, stamps it
    // with `modified` and moves it into place once every byte has arrived.
    ZUtils::Result download(const std::string& name, ZIO::MediaObject* server, const std::string& serverAddress,
                            const std::string& localPath, uint64_t modified);

    std::vector<std::string> mFiles;
    bool mCancelled = false;
    uint8_t mBlock[kBlockSize];
};

} // namespace HV
