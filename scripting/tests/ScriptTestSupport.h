// Shared helpers of the script tests: parsing text and writing trees as compact text.
#pragma once

#include <string>
#include <vector>

#include "zscripting/Interpreter.h"
#include "zutils/Implement.h"

namespace ScriptTest {

struct Report {
    std::string message;
    std::string source; // "<null>" when the parse had no source name
    int32_t line;
};

// Records every report of a parse.
class RecordingListener final : public ZUtils::Implement<ZScripting::CompileListener> {
public:
    void report(const char* message, const char* sourceName, int32_t line) override
    {
        reports.push_back({message, sourceName ? sourceName : "<null>", line});
    }
    std::vector<Report> reports;
};

// A tree as text: Kind "text"(child, child ...).
std::string dump(ZScripting::SyntaxTree* node);

struct Parsed {
    ZUtils::Result result;
    ZUtils::Ptr<ZScripting::SyntaxTree> root;
    std::vector<Report> reports;
};

Parsed parse(const std::string& text, uint32_t flags = ZScripting::kParseNoTokens);

} // namespace ScriptTest
