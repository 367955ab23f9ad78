// One run of the converter: a source scene exported into a target database (an XML
// database when its name ends in ".zml2"), with an HTML export log of the run.
#pragma once

#include <stdint.h>

#include <string>

namespace ZConverter {

struct ConversionRequest {
    // The source description (SourceScene.h) and the target database, as paths.
    std::string source;
    std::string target;
    // The export log's path without ".html"; empty: the target's without its extension.
    std::string logBase;
};

struct ConversionResult {
    // 0: exported without errors; 1: the export or its log had errors; 2: nothing was
    // exported (the source or the target could not be read).
    int exitCode = 2;
    // What went wrong before the export began ("" when it began).
    std::string problem;
    uint32_t exported = 0;
    uint32_t errors = 0;
    uint32_t warnings = 0;
    std::string logFile;
};

ConversionResult convert(const ConversionRequest& request);

} // namespace ZConverter
