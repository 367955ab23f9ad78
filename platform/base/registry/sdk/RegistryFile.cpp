#include "RegistryFile.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

namespace ZRegistry {

namespace {

void appendQuoted(std::string& out, std::string_view text)
{
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (uint8_t(c) < 0x20 || uint8_t(c) == 0x7F) {
                char escaped[5];
                std::snprintf(escaped, sizeof escaped, "\\x%02X", unsigned(uint8_t(c)));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

void appendKey(const std::vector<const RegistryNode*>& path, const RegistryNode& node, std::string& out)
{
    if (path.empty() && node.values.empty())
        return;
    out += "key";
    for (const RegistryNode* level : path) {
        out += ' ';
        appendQuoted(out, level->name);
    }
    out += '\n';
    for (const RegistryValue& value : node.values) {
        if (value.type == ValueType::DWord) {
            out += "dword ";
            appendQuoted(out, value.name);
            out += ' ';
            out += std::to_string(value.dword);
        } else {
            out += "sz ";
            appendQuoted(out, value.name);
            out += ' ';
            appendQuoted(out, value.text);
        }
        out += '\n';
    }
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads the tokens of one line: bare words and quoted texts. False when malformed.
bool tokenize(std::string_view line, std::vector<std::string>& tokens)
{
    tokens.clear();
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        std::string token;
        if (line[i] != '"') {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                token += line[i++];
            tokens.push_back(std::move(token));
            continue;
        }
        ++i;
        bool closed = false;
        while (i < line.size()) {
            const char c = line[i++];
            if (c == '"') {
                closed = true;
                break;
            }
            if (c != '\\') {
                token += c;
                continue;
            }
            if (i >= line.size())
                return false;
            const char escape = line[i++];
            switch (escape) {
            case '\\':
                token += '\\';
                break;
            case '"':
                token += '"';
                break;
            case 'n':
                token += '\n';
                break;
            case 'r':
                token += '\r';
                break;
            case 't':
                token += '\t';
                break;
            case 'x': {
                const int high = i < line.size() ? hexDigit(line[i]) : -1;
                const int low = i + 1 < line.size() ? hexDigit(line[i + 1]) : -1;
                if (high < 0 || low < 0)
                    return false;
                token += char(high * 16 + low);
                i += 2;
                break;
            }
            default:
                return false;
            }
        }
        if (!closed)
            return false;
        tokens.push_back(std::move(token));
    }
    return true;
}

bool parseDWord(const std::string& text, uint32_t& value)
{
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const unsigned long long parsed = std::strtoull(text.c_str(), nullptr, 10);
    if (parsed > 0xFFFFFFFFull)
        return false;
    value = uint32_t(parsed);
    return true;
}

} // namespace

std::string serializeRegistry(const RegistryNode& root)
{
    std::string out = "# zregistry 1\n";
    // Every key before its subkeys, walked with a stack of its own: the tree's depth
    // never reaches the call stack.
    using Child = std::map<std::string, std::unique_ptr<RegistryNode>>::const_iterator;
    std::vector<const RegistryNode*> path;
    std::vector<Child> next;
    appendKey(path, root, out);
    const RegistryNode* node = &root;
    next.push_back(root.children.begin());
    while (!next.empty()) {
        if (next.back() == node->children.end()) {
            next.pop_back();
            if (!path.empty())
                path.pop_back();
            node = path.empty() ? &root : path.back();
            continue;
        }
        node = next.back()->second.get();
        ++next.back();
        path.push_back(node);
        appendKey(path, *node, out);
        next.push_back(node->children.begin());
    }
    return out;
}

void parseRegistry(std::string_view text, RegistryNode& root)
{
    RegistryNode* current = nullptr; // values before the first "key" line are skipped
    std::vector<std::string> tokens;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line[0] == '#' || !tokenize(line, tokens) || tokens.empty())
            continue;
        if (tokens[0] == "key") {
            current = tokens.size() - 1 <= maxKeyDepth ? &root : nullptr;
            for (size_t i = 1; i < tokens.size() && current; ++i)
                current = tokens[i].empty() ? nullptr : &current->addChild(tokens[i]);
        } else if (current && tokens.size() == 3 && tokens[0] == "dword") {
            uint32_t number;
            if (parseDWord(tokens[2], number)) {
                RegistryValue& value = current->setValue(tokens[1]);
                value.type = ValueType::DWord;
                value.dword = number;
                value.text.clear();
            }
        } else if (current && tokens.size() == 3 && tokens[0] == "sz") {
            RegistryValue& value = current->setValue(tokens[1]);
            value.type = ValueType::String;
            value.dword = 0;
            value.text = tokens[2];
        }
    }
}

} // namespace ZRegistry
