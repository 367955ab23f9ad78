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

// The entry of `entries` with the name, or null.
template <class Entry>
Entry* findNamed(const Vector<Ptr<Entry>>& entries, const String& name)
{
    for (const Ptr<Entry>& entry : entries) {
        if (entry->name() == name)
            return entry.get();
    }
    return nullptr;
}

// The entry of `entries` with the name; when there is none, a new one of `parent`,
// appended (null when no memory can be had).
template <class Entry>
Entry* findOrAddNamed(Vector<Ptr<Entry>>& entries, const String& name, ConfigNode* parent)
{
    if (Entry* existing = findNamed(entries, name))
        return existing;
    Entry* entry = newInternal<Entry>(name);
    if (!entry)
        return nullptr;
    Ptr<Entry> held;
    held.attach(entry);
    if (entries.add(held) == VectorBase::kNoIndex)
        return nullptr;
    entry->setParent(parent);
    return entry;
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

// The comment line that marks a file written with doubled backslashes. Files without
// it keep the plain form, which cannot hold a text ending with a backslash.
constexpr const char* kDoubledBackslashesLine = "# backslashes doubled";

// Writes one line's content: every line break as a backslash and the break; in the
// doubled form every backslash as two.
void appendEscaped(const char* text, bool doubled, std::string& out)
{
    for (const char* c = text; *c; ++c) {
        if (*c == '\n' || (doubled && *c == '\\'))
            out += '\\';
        out += *c;
    }
}

void writeSection(const ConfigNode& node, bool doubled, std::string& out)
{
    const String prefix = node.path();
    for (const Ptr<ConfigLeaf>& value : node.values()) {
        if (node.parent()) {
            appendEscaped(prefix.utf8(), doubled, out);
            out += '.';
        }
        appendEscaped(value->name().utf8(), doubled, out);
        out += '=';
        appendEscaped(value->text().utf8(), doubled, out);
        out += '\n';
    }
    for (const Ptr<ConfigNode>& child : node.children())
        writeSection(*child, doubled, out);
}

bool endsWithBackslash(const char* text)
{
    const size_t length = strlen(text);
    return length > 0 && text[length - 1] == '\\';
}

// Whether a value below the section ends with a backslash, which only the doubled
// form can hold.
bool needsDoubledBackslashes(const ConfigNode& node)
{
    for (const Ptr<ConfigLeaf>& value : node.values()) {
        if (endsWithBackslash(value->text().utf8()))
            return true;
    }
    for (const Ptr<ConfigNode>& child : node.children()) {
        if (needsDoubledBackslashes(*child))
            return true;
    }
    return false;
}

// Appends one physical line (without its line break) of the doubled form to a value
// line: a pair of backslashes stands for one, and a single backslash at the end for a
// line break, the value going on in the next line. False when the value ends here.
bool appendDoubledLine(const std::string& line, std::string& text)
{
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '\\') {
            text += line[i];
        } else if (i + 1 == line.size()) {
            text += '\n';
            return true;
        } else {
            // A pair stands for one backslash; a lone one inside a line (never written)
            // is kept as it is.
            text += '\\';
            if (line[i + 1] == '\\')
                ++i;
        }
    }
    return false;
}

} // namespace

ConfigNode* newConfigNode(const String& name)
{
    return newInternal<ConfigNode>(name);
}

ConfigNode* ConfigNode::findChild(const String& childName) const
{
    return findNamed(mChildren, childName);
}

ConfigNode* ConfigNode::findOrAddChild(const String& childName)
{
    return findOrAddNamed(mChildren, childName, this);
}

ConfigLeaf* ConfigNode::findValue(const String& valueName) const
{
    return findNamed(mValues, valueName);
}

ConfigLeaf* ConfigNode::findOrAddValue(const String& valueName)
{
    return findOrAddNamed(mValues, valueName, this);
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
    // Lines of any length are read whole, without their line break.
    auto readLine = [&](std::string& out) {
        const ssize_t length = getline(&line, &capacity, file);
        if (length < 0)
            return false;
        out.assign(line, size_t(length));
        if (!out.empty() && out.back() == '\n')
            out.pop_back();
        return true;
    };
    bool doubled = false;
    std::string physical;
    while (readLine(physical)) {
        if (physical[0] == '#') {
            if (physical == kDoubledBackslashesLine)
                doubled = true;
            continue;
        }
        std::string text;
        if (doubled) {
            while (appendDoubledLine(physical, text) && readLine(physical)) {}
        } else {
            // A line ending with a backslash goes on in the next line, the backslash
            // standing for the line break.
            text = physical;
            while (!text.empty() && text.back() == '\\') {
                text.back() = '\n';
                if (!readLine(physical))
                    break;
                text += physical;
            }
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
    const bool doubled = needsDoubledBackslashes(*mRoot);
    if (doubled) {
        text += kDoubledBackslashesLine;
        text += '\n';
    }
    writeSection(*mRoot, doubled, text);
    const int error = ZRegistry::writeFileAtomically(mPath.utf8(), text, 0600);
    if (error == 0)
        return kSuccess;
    return raiseErrorf(kFailure, gUtilsCategory.id(), "Could not write configuration file '%s': %s", mPath.utf8(),
                       strerror(error));
}

bool ConfigFile::storable(const String& valuePath)
{
    const char* path = valuePath.utf8();
    return path[0] != '#' && !strpbrk(path, "=\n\r");
}

} // namespace ZUtils
