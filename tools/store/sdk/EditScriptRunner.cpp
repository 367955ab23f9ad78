#include "EditScriptRunner.h"

#include <string.h>

#include <algorithm>
#include <vector>

#include "StoreToolsLog.h"
#include "zeditcommand/EditCommand.h"
#include "zio/Streams.h"
#include "zutils/Logger.h"
#include "zutils/Ptr.h"

namespace ZStore {

namespace {

constexpr uint32_t kChunkSize = 1024;

// " (line N)" for a numbered line, else nothing.
std::string lineSuffix(uint32_t lineNumber)
{
    return lineNumber ? " (line " + std::to_string(lineNumber) + ")" : std::string();
}

bool isBlank(char c)
{
    return c == ' ' || c == '\r' || c == '\n' || c == '\t';
}

} // namespace

bool EditScriptRunner::setVariable(const std::string& name, const std::string& value)
{
    return mVariables.emplace(name, value).second;
}

bool EditScriptRunner::substituteVariables(std::string& line, uint32_t lineNumber) const
{
    const std::string original = line;
    uint32_t expansions = 0;
    size_t scan = 0;
    for (;;) {
        size_t dollar = line.find('$', scan);
        if (dollar == std::string::npos || dollar + 1 >= line.size())
            return true;
        char next = line[dollar + 1];
        if (next == '$') {
            line.erase(dollar, 1);
            scan = dollar + 1;
            continue;
        }
        if (next != '{' && next != '(') {
            scan = dollar + 1;
            continue;
        }
        char closing = next == '{' ? '}' : ')';
        size_t end = line.find(closing, dollar + 2);
        if (end == std::string::npos) {
            Z_LOG_ERROR(kEditCategoryName,
                        "Didn't find '%c' character to close variable starting at character %d in command '%s'%s",
                        closing, static_cast<int>(dollar), original.c_str(), lineSuffix(lineNumber).c_str());
            return false;
        }
        std::string name = line.substr(dollar + 2, end - dollar - 2);
        auto variable = mVariables.find(name);
        if (variable == mVariables.end()) {
            Z_LOG_ERROR(kEditCategoryName, "Unknown variable '%s' at character %d in command '%s'%s", name.c_str(),
                        static_cast<int>(dollar), original.c_str(), lineSuffix(lineNumber).c_str());
            return false;
        }
        if (++expansions > kMaxExpansions) {
            Z_LOG_ERROR(kEditCategoryName, "Variables in command '%s' expand without end%s", original.c_str(),
                        lineSuffix(lineNumber).c_str());
            return false;
        }
        line.replace(dollar, end - dollar + 1, variable->second);
        // A value may hold references itself: scanning goes on inside it.
        scan = dollar + 1;
    }
}

ZUtils::Result EditScriptRunner::executeLine(std::string line, uint32_t lineNumber)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.pop_back();
    // A comment is not expanded: it may mention variables that are not defined.
    size_t first = line.find_first_not_of(" \t\r\n");
    if (first == std::string::npos || line[first] == '#')
        return ZUtils::kSuccess;
    if (!substituteVariables(line, lineNumber))
        return kBadLine;
    std::vector<std::string> words;
    size_t position = 0;
    while (position < line.size()) {
        while (position < line.size() && isBlank(line[position]))
            ++position;
        size_t start = position;
        while (position < line.size() && !isBlank(line[position]))
            ++position;
        if (position > start)
            words.push_back(line.substr(start, position - start));
    }
    if (words.empty() || words[0][0] == '#')
        return ZUtils::kSuccess;
    if (!mContext)
        return ZUtils::kFailure;
    std::vector<const char*> pointers;
    for (const std::string& word : words)
        pointers.push_back(word.c_str());
    return mContext->runCommand(static_cast<uint32_t>(pointers.size()), pointers.data());
}

ZUtils::Result EditScriptRunner::readCommands(ZIO::ReadStream* stream, bool interactive)
{
    if (!stream)
        return ZUtils::kFailure;
    std::string buffer;
    uint32_t lineNumber = interactive ? 0 : 1;
    uint32_t joined = 0;  // line feeds joined into the pending line
    size_t lineBegin = 0; // where the physical line being read starts in the buffer
    char chunk[kChunkSize];
    // Runs one whole line; true when reading has to end with `result`.
    auto runLine = [&](const std::string& line, uint32_t lineFeeds, ZUtils::Result& result) {
        result = executeLine(line, lineNumber);
        if (!interactive)
            lineNumber += 1 + lineFeeds;
        return (!interactive && ZUtils::failed(result)) || (mContext && mContext->isQuitting());
    };
    for (;;) {
        if (interactive && mContext) {
            ZUtils::Ptr<ZUtils::Logger> output;
            if (ZUtils::succeeded(mContext->getOutput(output.put())) && output)
                output->write("z >");
        }
        uint32_t count = 0;
        ZUtils::Result read = stream->read(chunk, kChunkSize, &count, true);
        if (ZUtils::failed(read)) {
            Z_LOG_ERROR(kEditCategoryName, "Error reading from command input stream");
            if (!interactive || (mContext && mContext->isQuitting()))
                return read;
        }
        if (count == 0) {
            ZUtils::Result result = ZUtils::kSuccess;
            if (!buffer.empty() && runLine(buffer, joined, result))
                return result;
            return ZUtils::kSuccess;
        }
        // The buffer holds the pending line from 0; the physical line being read starts at
        // lineBegin. Each byte is searched and scanned once: the text before lineBegin has
        // no backslash left among its trailing blanks.
        const size_t before = buffer.size();
        buffer.append(chunk, count);
        size_t start = 0;
        for (;;) {
            size_t lineFeed = buffer.find('\n', std::max(lineBegin, before));
            if (lineFeed == std::string::npos)
                break;
            bool continued = false;
            for (size_t at = lineFeed; at > lineBegin; --at) {
                char c = buffer[at - 1];
                if (c == '\\') {
                    buffer[at - 1] = ' ';
                    continued = true;
                } else if (!isBlank(c)) {
                    break;
                }
            }
            if (continued) {
                buffer[lineFeed] = ' ';
                lineBegin = lineFeed + 1;
                ++joined;
                continue;
            }
            ZUtils::Result result = ZUtils::kSuccess;
            if (runLine(buffer.substr(start, lineFeed - start), joined, result))
                return result;
            start = lineBegin = lineFeed + 1;
            joined = 0;
        }
        buffer.erase(0, start);
        lineBegin -= start;
    }
}

} // namespace ZStore
