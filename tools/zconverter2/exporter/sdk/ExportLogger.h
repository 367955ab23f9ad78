// The HTML export log ("ZExport::CLogger"): an output of the process log that builds an
// HTML document of the messages, grouped by the log sections open when they came, and
// saves it when closed.
#pragma once

#include <stdarg.h>
#include <stdint.h>

#include <vector>

#include "zexporter/Logger.h"
#include "zutils/Implement.h"
#include "zutils/String.h"

struct _xmlDoc;
struct _xmlNode;

namespace ZExport {

class ExportLogger final : public ZUtils::Implement<Logger, ZUtils::SectionLogger> {
public:
    ExportLogger() = default;
    ~ExportLogger() override;

    ZUtils::Result write(const char* text) override;
    ZUtils::Result logMessage(ZUtils::Log* log, uint32_t level, uint32_t category, const char* text) override;
    ZUtils::Result open(const char* baseName, const char* target) override;
    ZUtils::Result close() override;
    const char* getFileName() override { return mFileName.utf8(); }
    uint32_t getErrorCount() override { return mErrorCount; }
    uint32_t getWarningCount() override { return mWarningCount; }

    void beginSection(const char* format, va_list* arguments) override;
    void endSection() override;

private:
    struct Section {
        ZUtils::String title;
        _xmlNode* element = nullptr;
    };

    // Where the next entry goes: the innermost open section, its elements (and those
    // of the sections around it) made on first need.
    _xmlNode* place();
    // Writes the document to the file; whether it was written whole.
    bool save();

    _xmlDoc* mDocument = nullptr;
    _xmlNode* mBody = nullptr;
    ZUtils::String mFileName;
    uint32_t mErrorCount = 0;
    uint32_t mWarningCount = 0;
    std::vector<Section> mSections;
};

} // namespace ZExport
