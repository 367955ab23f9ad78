// How a content action waits for its files without holding the background work
// queue: its file updater runs on the download scheduler's lanes, and the action
// leaves the queue with kContentFetching meanwhile. The content manager queues it
// again once filesSettled() holds, and the action then goes on with the files.
#pragma once

#include "content/Content.h"
#include "zutils/Unknown.h"

namespace HV {

class FileWait : public ZUtils::Unknown {
public:
    Z_INTERFACE(FileWait, ZUtils::Unknown, "{2DFADC1B-6AB9-489C-BFDE-99D47161D590}");
    // Whether the fetch the action waits for has ended (with the files or without).
    virtual bool filesSettled() = 0;
};

} // namespace HV
