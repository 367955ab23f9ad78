#include "Member.h"

#include <ctype.h>
#include <string.h>

#include "ScriptingLog.h"
#include "runtime/ValueImpl.h"

namespace ZScripting {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\n' || c == '\t' || c == '\r';
}

const char* skipBlanks(const char* text)
{
    while (isBlank(*text))
        ++text;
    return text;
}

// Whether `word` is a beginning of `keyword` (compared over the word's length).
bool abbreviates(const std::string& word, const char* keyword)
{
    return !word.empty() && word.size() <= strlen(keyword) && strncmp(word.c_str(), keyword, word.size()) == 0;
}

} // namespace

bool Member::merge(const MemberDefinition& entry, bool existed, const char* programName)
{
    const char* text = entry.type ? entry.type : "";
    bool firstFunction = !hasFunction;
    if (firstFunction) {
        function = entry.function;
        hasFunction = true;
        type = text;
    }
    text = skipBlanks(text);
    if (*text == '(') {
        if (existed && !isMethod()) {
            Z_LOG_WARNING("scripting", "Class %s, cannot overload method member %s with not-method member", programName,
                          entry.name);
            return false;
        }
        std::string signature = text;
        while (!signature.empty() && isBlank(signature.back()))
            signature.pop_back();
        if (signature.back() != ')') {
            Z_LOG_WARNING("scripting", "Class %s, cannot define method %s, unmatched braces", programName, entry.name);
            return false;
        }
        flags |= kMethod;
        if (!firstFunction && entry.function != function) {
            if (function) {
                addAlternatives(type, function);
                function = nullptr;
            }
            addAlternatives(signature, entry.function);
            size_t close = type.rfind(')');
            if (close != std::string::npos)
                type.insert(close, ";" + signature.substr(1, signature.size() - 2));
        }
    } else {
        if (isMethod()) {
            Z_LOG_WARNING("scripting", "Class %s, cannot overload member %s with method", programName, entry.name);
            return false;
        }
        const char* end = strchr(text, '(');
        std::string words(text, end ? end : text + strlen(text));
        size_t at = 0;
        while (at < words.size()) {
            size_t start = words.find_first_not_of(" \n\t\r", at);
            if (start == std::string::npos)
                break;
            size_t stop = words.find_first_of(" \n\t\r", start);
            std::string word = words.substr(start, stop == std::string::npos ? std::string::npos : stop - start);
            if (abbreviates(word, "readonly"))
                flags |= kReadOnly;
            else if (abbreviates(word, "constant"))
                flags |= kConstant;
            at = stop == std::string::npos ? words.size() : stop;
        }
    }
    substituteProgramName(programName);
    if (description.empty() && entry.description)
        description = entry.description;
    return true;
}

void Member::addAlternatives(const std::string& signature, NativeFunction native)
{
    int depth = 0;
    int32_t commas = 0;
    bool sawParameter = false;
    bool afterColon = false;
    bool variadic = false;
    auto add = [&] {
        alternatives.push_back({variadic ? kVariadic : (sawParameter ? commas + 1 : 0), native});
        commas = 0;
        sawParameter = afterColon = variadic = false;
    };
    for (size_t i = 0; i < signature.size(); ++i) {
        char c = signature[i];
        if (c == '(') {
            if (++depth > 1 && !afterColon)
                sawParameter = true;
            continue;
        }
        if (c == ')') {
            if (depth == 1) {
                add();
                return;
            }
            --depth;
            continue;
        }
        if (depth != 1)
            continue;
        if (c == ';') {
            add();
        } else if (afterColon) {
            continue;
        } else if (c == ':') {
            afterColon = true;
        } else if (c == '.' && i + 1 < signature.size() && signature[i + 1] == '.') {
            variadic = true;
        } else if (c == ',') {
            ++commas;
        } else if (!isBlank(c)) {
            sawParameter = true;
        }
    }
}

void Member::reset()
{
    description.clear();
    type.clear();
    flags = 0;
    function = nullptr;
    hasFunction = false;
    alternatives.clear();
    value = nullptr;
}

void Member::substituteProgramName(const char* programName)
{
    size_t at = 0;
    size_t nameLength = strlen(programName);
    while ((at = type.find("%t", at)) != std::string::npos) {
        type.replace(at, 2, programName);
        at += nameLength;
    }
}

NativeFunction Member::choose(uint32_t argc, int32_t selector) const
{
    if (!hasFunction)
        return nullptr;
    if (function || alternatives.empty())
        return function;
    if (selector > 0 && static_cast<size_t>(selector) < alternatives.size())
        return alternatives[selector].function;
    for (const Alternative& alternative : alternatives)
        if (alternative.parameterCount == kVariadic || alternative.parameterCount == static_cast<int32_t>(argc))
            return alternative.function;
    return alternatives.front().function;
}

Value* Member::constantValue()
{
    if (!value)
        value = ZUtils::make<ValueImpl>();
    return value.get();
}

} // namespace ZScripting
