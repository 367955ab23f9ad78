// The URI logger ("ZIO::CURILogger"). Lines written to a file end in "\r\n", the
// log file's stored form.
#pragma once

#include "zio/Media.h"
#include "zio/URILogger.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZIO {

class URILoggerImpl : public ZUtils::Implement<URILogger> {
public:
    // Writes the text as it is (opening the configured URI on the first call).
    ZUtils::Result write(const char* text) override;
    // "<level>: <category>: <text>\n"; an error also flushes the target.
    ZUtils::Result logMessage(ZUtils::Log* log, uint32_t level, uint32_t category, const char* text) override;
    ZUtils::Result open(const char* uri, bool append) override;
    bool isOpen() override { return mMedia && mStream; }

private:
    // Opens the file named by "ZSDK.Log"/"Filename", once.
    void openConfigured();
    // The file's own write stream: created 0600, refusing a symbolic link.
    ZUtils::Result openLogFile(const char* path, bool append);

    ZUtils::Ptr<MediaObject> mMedia;
    ZUtils::Ptr<WriteStream> mStream;
    bool mConfigured = false;
    bool mLineEnds = false;
};

} // namespace ZIO
