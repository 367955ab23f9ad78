// The HTML export log: every message of the process log written during an export as
// a box titled "<category> - <level>", grouped under the log sections open at the
// time, with counts of errors and warnings.
//
//     ZUtils::Ptr<ZExport::Logger> log(ZExport::CLogger::kCLSID);
//     log->open("export_1", "world.zml2");        // saved as export_1.html by close
//     ZUtils::CLog::theLog()->setDefaultLogger(log.get());
//     ... export ...
//     uint32_t errors = log->getErrorCount();
//     log->close();
#pragma once

#include <stdint.h>

#include "zutils/Logger.h"
#include "zutils/Unknown.h"

namespace ZExport {

class Logger : public ZUtils::Logger {
public:
    Z_INTERFACE(Logger, ZUtils::Logger, "{AD51D76E-9DCA-11DC-8658-001BFC65C205}");

    // Starts a log saved as the base name followed by ".html"; `target` (or null) is
    // named in its heading. kFailure when the document cannot be made.
    virtual ZUtils::Result open(const char* baseName, const char* target) = 0;
    // Saves and ends the log; kFailure when none is open or it cannot be saved.
    virtual ZUtils::Result close() = 0;
    // The file the log is saved as ("" when closed).
    virtual const char* getFileName() = 0;
    // Messages of level error and warning since the log was made.
    virtual uint32_t getErrorCount() = 0;
    virtual uint32_t getWarningCount() = 0;
};

// A new export log ("ZExport::CLogger").
struct CLogger {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{AD51D76F-9DCA-11DC-8658-001BFC65C205}");
};

} // namespace ZExport
