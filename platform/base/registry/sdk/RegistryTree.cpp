#include "RegistryTree.h"

#include <algorithm>

namespace ZRegistry {

namespace {

size_t characterCount(std::string_view utf8)
{
    // Continuation bytes (10xxxxxx) do not start a character.
    return size_t(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (uint8_t(c) & 0xC0) != 0x80; }));
}

} // namespace

std::string foldName(std::string_view name)
{
    std::string folded(name);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return folded;
}

RegistryNode* RegistryNode::child(std::string_view childName) const
{
    const auto found = children.find(foldName(childName));
    return found == children.end() ? nullptr : found->second.get();
}

RegistryNode& RegistryNode::addChild(std::string_view childName)
{
    auto& slot = children[foldName(childName)];
    if (!slot) {
        slot = std::make_unique<RegistryNode>();
        slot->name = std::string(childName);
    }
    return *slot;
}

RegistryValue* RegistryNode::value(std::string_view valueName)
{
    const std::string folded = foldName(valueName);
    for (RegistryValue& candidate : values) {
        if (foldName(candidate.name) == folded)
            return &candidate;
    }
    return nullptr;
}

RegistryValue& RegistryNode::setValue(std::string_view valueName)
{
    if (RegistryValue* existing = value(valueName))
        return *existing;
    RegistryValue& added = values.emplace_back();
    added.name = std::string(valueName);
    return added;
}

bool RegistryNode::removeValue(std::string_view valueName)
{
    const std::string folded = foldName(valueName);
    const auto found =
        std::find_if(values.begin(), values.end(), [&](const RegistryValue& v) { return foldName(v.name) == folded; });
    if (found == values.end())
        return false;
    values.erase(found);
    return true;
}

bool splitKeyPath(std::string_view path, std::vector<std::string_view>& components)
{
    components.clear();
    if (!path.empty() && path.back() == '\\')
        path.remove_suffix(1);
    if (path.empty())
        return true;
    size_t start = 0;
    while (true) {
        const size_t end = path.find('\\', start);
        const std::string_view component = path.substr(start, end == std::string_view::npos ? path.npos : end - start);
        if (component.empty() || characterCount(component) > maxKeyNameLength)
            return false;
        components.push_back(component);
        if (end == std::string_view::npos)
            return true;
        start = end + 1;
    }
}

std::string joinKeyPath(std::string_view base, std::string_view relative)
{
    if (base.empty())
        return std::string(relative);
    if (relative.empty())
        return std::string(base);
    std::string joined(base);
    joined += '\\';
    joined += relative;
    return joined;
}

bool validValueName(std::string_view name)
{
    return characterCount(name) <= maxValueNameLength;
}

} // namespace ZRegistry
