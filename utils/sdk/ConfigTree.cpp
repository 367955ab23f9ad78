#include "ConfigTree.h"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "zregistry/AtomicFile.h"
#include "zutils/Allocator.h"

#include "zutilsdata23.h"

#include "ComponentCategories.h"

namespace ZUtils {

namespace {

template <class T>
T* newInternal(const String& name)
{
    CAllocator::theAllocator(); // makes sure the internal allocator exists
    return new (internalAllocator()) T(name);
}

// Calls `visit` with each "."-separated component of `path` (empty ones included).
template <class Visit>
bool forEachComponent(const char* path, Visit visit)
{
    const char* start = path;
    for (;;) {
        const char* dot = strchr(start, '.');
        const std::string component = dot ? std::string(start, size_t(dot - start)) : std::string(start);
        if (!visit(String(component.c_str()), dot == nullptr))
            return false;
        if (!dot)
            return true;
        start = dot + 1;
    }
}

void writeSection(const ConfigNode& node, std::string& out)
{
    const String prefix = node.path();
    for (const Ptr<ConfigLeaf>& value : node.values()) {
        if (node.parent()) {
            out += prefix.utf8();
            out += '.';
        }
        out += value->name().utf8();
        out += '=';
        for (const char* c = value->text().utf8(); *c; ++c) {
            if (*c == '\n')
                out += '\\';
            out += *c;
        }
        out += '\n';
    }
    for (const Ptr<ConfigNode>& child : node.children())
        writeSection(*child, out);
}

} // namespace

ConfigNode* newConfigNode(const String& name)
{
    return newInternal<ConfigNode>(name);
}

ConfigNode* ConfigNode::findChild(const String& childName) const
{
    for (const Ptr<ConfigNode>& child : mChildren) {
        if (child->name() == childName)
            return child.get();
    }
    return nullptr;
}

ConfigNode* ConfigNode::findOrAddChild(const String& childName)
{
    if (ConfigNode* existing = findChild(childName))
        return existing;
    ConfigNode* child = newConfigNode(childName);
    if (!child)
        return nullptr;
    Ptr<ConfigNode> held;
    held.attach(child);
    if (mChildren.add(held) == VectorBase::kNoIndex)
        return nullptr;
    child->setParent(this);
    return child;
}

ConfigLeaf* ConfigNode::findValue(const String& valueName) const
{
    for (const Ptr<ConfigLeaf>& value : mValues) {
        if (value->name() == valueName)
            return value.get();
    }
    return nullptr;
}

ConfigLeaf* ConfigNode::findOrAddValue(const String& valueName)
{
    if (ConfigLeaf* existing = findValue(valueName))
        return existing;
    ConfigLeaf* value = newInternal<ConfigLeaf>(valueName);
    if (!value)
        return nullptr;
    Ptr<ConfigLeaf> held;
    held.attach(value);
    if (mValues.add(held) == VectorBase::kNoIndex)
        return nullptr;
    value->setParent(this);
    return value;
}

bool ConfigNode::removeChild(ConfigNode* child)
{
    for (uint32_t i = 0; i < mChildren.count(); ++i) {
        if (mChildren[i].get() == child) {
            child->setParent(nullptr);
            mChildren.removeAtOrdered(i);
            return true;
        }
    }
    return false;
}

String ConfigNode::path() const
{
    if (!parent())
        return String();
    if (!parent()->parent())
        return name();
    String full = parent()->path();
    full += ".";
    full += name();
    return full;
}

ConfigNode* ConfigFile::findSection(const String& path, bool create)
{
    ConfigNode* node = mRoot.get();
    forEachComponent(path.utf8(), [&](const String& component, bool) {
        node = create ? node->findOrAddChild(component) : node->findChild(component);
        return node != nullptr;
    });
    return node;
}

void ConfigFile::read()
{
    FILE* file = fopen(mPath.utf8(), "re");
    if (!file)
        return;
    char* line = nullptr;
    size_t capacity = 0;
    ssize_t length;
    // Lines of any length are read whole.
    while ((length = getline(&line, &capacity, file)) >= 0) {
        if (line[0] == '#')
            continue;
        std::string text(line, size_t(length));
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        // A line ending with a backslash goes on in the next line, the backslash
        // standing for the line break.
        while (!text.empty() && text.back() == '\\') {
            text.back() = '\n';
            if ((length = getline(&line, &capacity, file)) < 0)
                break;
            text.append(line, size_t(length));
            if (text.back() == '\n')
                text.pop_back();
        }
        const size_t equals = text.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string valuePath = text.substr(0, equals);
        ConfigNode* node = mRoot.get();
        forEachComponent(valuePath.c_str(), [&](const String& component, bool last) {
            if (!last) {
                node = node->findOrAddChild(component);
                return node != nullptr;
            }
            if (ConfigLeaf* value = node->findOrAddValue(component))
                value->setText(String(text.c_str() + equals + 1));
            return true;
        });
    }
    free(line);
    fclose(file);
}

Result ConfigFile::write() const
{
    std::string text = "# ZSDK config file\n";
    writeSection(*mRoot, text);
    const int error = ZRegistry::writeFileAtomically(mPath.utf8(), text, 0600);
    if (error == 0)
        return kSuccess;
    return raiseErrorf(kFailure, gUtilsCategory.id(), "Could not write configuration file '%s': %s", mPath.utf8(),
                       strerror(error));
}

bool ConfigFile::storable(const String& valuePath, const char* text)
{
    const char* path = valuePath.utf8();
    if (path[0] == '#' || strpbrk(path, "=\n\r"))
        return false;
    const size_t length = strlen(text);
    return length == 0 || text[length - 1] != '\\';
}

} // namespace ZUtils
