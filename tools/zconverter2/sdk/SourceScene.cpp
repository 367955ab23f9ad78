/*
 * Turns the text description into an ordered list of source nodes and answers the exporter's
 * questions about them. readFile loads the text up to a size limit and hands it to read, which
 * goes through the lines and stops at the first one that readLine refuses. readLine completes an
 * entry before adding it to the list and the name map, so a reference can only reach an earlier
 * line and no cycle can arise. Nodes hold references to their parents and instance sources, which
 * therefore live at least as long.
 */
#include "SourceScene.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "zstore/Text.h"

namespace ZConverter {

namespace {

// A separator at the very end adds no empty part: "a\nb\n" gives two lines, not three. An empty
// text gives no parts at all.
std::vector<std::string> splitAt(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    return parts;
}

// The whole text has to be a number: for "1x" strtof stops at the x, so the text is refused. Empty
// text is tested first because strtof would then leave `end` on the terminator, which looks like
// success.
bool readNumber(const std::string& text, float* out)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    *out = strtof(text.c_str(), &end);
    return end && *end == '\0';
}

// Digits only, so "-2" is refused although strtoull would accept the sign. At most ten digits keep
// the value well inside unsigned long long before the range test; 2147483647 is the largest id
// that passes.
bool readId(const std::string& text, uint32_t* out)
{
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const unsigned long long value = strtoull(text.c_str(), nullptr, 10);
    if (value > 0x7FFFFFFFull)
        return false;
    *out = static_cast<uint32_t>(value);
    return true;
}

// Takes the exact lower-case words; for anything else `out` keeps its value.
bool readYesNo(const std::string& text, bool* out)
{
    if (text != "yes" && text != "no")
        return false;
    *out = text == "yes";
    return true;
}

} // namespace

ZUtils::Result SourceNodeImpl::getKind(ZStore::Text** out)
{
    return ZStore::newText(mKind.c_str(), out);
}

// An index at or past the parent count gives kInvalidData and a null `out`. The parent handed out
// carries a reference for the caller.
ZUtils::Result SourceNodeImpl::getParent(uint32_t index, ZExport::SourceNode** out)
{
    *out = nullptr;
    if (index >= mParents.size())
        return ZUtils::kInvalidData;
    *out = mParents[index].get();
    (*out)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result SourceNodeImpl::getPosition(float* x, float* y, float* z)
{
    *x = mPosition[0];
    *y = mPosition[1];
    *z = mPosition[2];
    return ZUtils::kSuccess;
}

ZUtils::Result SourceNodeImpl::getStringAttribute(const char* name, ZStore::Text** out)
{
    auto found = mTexts.find(name);
    if (found == mTexts.end())
        return ZUtils::kFailure;
    return ZStore::newText(found->second.c_str(), out);
}

ZUtils::Result SourceNodeImpl::setStringAttribute(const char* name, const char* text)
{
    mTexts[name] = text ? text : "";
    return ZUtils::kSuccess;
}

// A description sets only "canBeContainer", and only on lines with a container key. For other
// nodes the failure leaves the choice of a default to the caller.
ZUtils::Result SourceNodeImpl::getBoolAttribute(const char* name, bool* out)
{
    auto found = mBools.find(name);
    if (found == mBools.end())
        return ZUtils::kFailure;
    *out = found->second;
    return ZUtils::kSuccess;
}

ZUtils::Result SourceNodeImpl::setBoolAttribute(const char* name, bool value)
{
    mBools[name] = value;
    return ZUtils::kSuccess;
}

// A null id stands for a line without a class key. readLine refuses a null id as a value, so the
// two cannot be confused.
ZUtils::Result SourceNodeImpl::getRequestedClass(ZUtils::UUID* out)
{
    if (mRequestedClass.isNull())
        return ZUtils::kFailure;
    *out = mRequestedClass;
    return ZUtils::kSuccess;
}

ZUtils::Result SourceNodeImpl::getName(ZStore::Text** out)
{
    return ZStore::newText(mName.c_str(), out);
}

bool SourceScene::readFile(const std::string& path, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot read " + path;
        return false;
    }
    std::string text;
    char buffer[65536];
    // The last read usually fails with the buffer partly filled, so gcount decides whether there
    // is something left to append: 70,000 bytes arrive as 65,536 and then 4,464.
    while (in.read(buffer, sizeof(buffer)) || in.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(in.gcount()));
        // Tested after each block, so a huge file is given up at most one block past the limit.
        if (text.size() > kMaxFileBytes) {
            *error = path + " is larger than " + std::to_string(kMaxFileBytes) + " bytes";
            return false;
        }
    }
    return read(text, error);
}

// Counts from 1 and includes blank and comment lines, so the number in a message is the one an
// editor shows. Entries read before the refused line stay in the list.
bool SourceScene::read(const std::string& text, std::string* error)
{
    size_t number = 0;
    for (const std::string& line : splitAt(text, '\n')) {
        ++number;
        std::string problem;
        if (!readLine(line, &problem)) {
            *error = "line " + std::to_string(number) + ": " + problem;
            return false;
        }
    }
    return true;
}

bool SourceScene::readLine(const std::string& line, std::string* error)
{
    // Splitting at white space also drops a carriage return at the end of a line, which the binary
    // read leaves in the text.
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    if (words.empty() || words[0][0] == '#')
        return true;
    static const char* const kinds[] = {"level", "zone", "transform", "dummy"};
    bool known = false;
    for (const char* kind : kinds)
        known |= words[0] == kind;
    if (!known) {
        *error = "unknown kind '" + words[0] + "'";
        return false;
    }
    if (words.size() < 2) {
        *error = "a " + words[0] + " without a name";
        return false;
    }
    // Names are shared by all kinds: `zone A` after `level A` is refused, because parent and
    // instance refer to nodes by name alone.
    if (mByName.count(words[1])) {
        *error = "a second node called '" + words[1] + "'";
        return false;
    }
    if (mEntries.size() >= kMaxNodes) {
        *error = "more than " + std::to_string(kMaxNodes) + " nodes";
        return false;
    }
    SourceEntry entry;
    entry.node = ZUtils::make<SourceNodeImpl>(words[0], words[1]);
    SourceNodeImpl& node = *entry.node;
    // The current line's name is not in the map yet, so `transform T instance=T` finds nothing and
    // is refused.
    auto earlier = [this](const std::string& name) -> SourceNodeImpl* {
        auto found = mByName.find(name);
        return found == mByName.end() ? nullptr : mEntries[found->second].node.get();
    };
    for (size_t i = 2; i < words.size(); ++i) {
        const size_t equals = words[i].find('=');
        const std::string key = words[i].substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : words[i].substr(equals + 1);
        if (equals == std::string::npos) {
            *error = "'" + words[i] + "' is no key=value";
            return false;
        }
        bool good = true;
        if (key == "parent") {
            for (const std::string& name : splitAt(value, ',')) {
                SourceNodeImpl* parent = earlier(name);
                if (!parent) {
                    *error = "no node called '" + name + "' before this line";
                    return false;
                }
                node.mParents.emplace_back(parent);
            }
        } else if (key == "instance") {
            node.mInstanceOf = earlier(value);
            if (!node.mInstanceOf) {
                *error = "no node called '" + value + "' before this line";
                return false;
            }
        } else if (key == "position") {
            const auto parts = splitAt(value, ',');
            good = parts.size() == 3;
            for (size_t axis = 0; good && axis < 3; ++axis)
                good = readNumber(parts[axis], &node.mPosition[axis]);
        } else if (key == "class") {
            // With or without braces.
            const bool braced = value.size() > 2 && value.front() == '{' && value.back() == '}';
            const std::string text = braced ? value.substr(1, value.size() - 2) : value;
            // An id that decodes to null is refused as well, since null means that no class was
            // asked for.
            good = ZUtils::succeeded(node.mRequestedClass.decode(text.c_str())) && !node.mRequestedClass.isNull();
        } else if (key == "container") {
            bool canBe = true;
            good = readYesNo(value, &canBe);
            node.mBools["canBeContainer"] = canBe;
        } else if (key == "segments") {
            for (const std::string& id : splitAt(value, ',')) {
                uint32_t segment = 0;
                // `good` comes first, so once an id is unreadable the later ones are not read. The
                // line is then refused below and its entry dropped with the segments gathered so
                // far.
                good = good && readId(id, &segment);
                entry.segments.push_back(segment);
            }
        } else if (key == "export") {
            good = readYesNo(value, &entry.exported);
        } else if (key == "attach") {
            good = readYesNo(value, &entry.attached);
        } else {
            *error = "unknown key '" + key + "'";
            return false;
        }
        if (!good) {
            *error = "cannot read '" + words[i] + "'";
            return false;
        }
    }
    // The size is taken before the entry is added, when it equals the index the entry will get.
    mByName[node.name()] = mEntries.size();
    mEntries.push_back(std::move(entry));
    return true;
}

} // namespace ZConverter
