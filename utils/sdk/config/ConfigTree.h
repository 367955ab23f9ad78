// The file store's tree: sections (ConfigNode) holding values (ConfigLeaf) and child
// sections, both in creation order, and the file they are read from and written to
// (ConfigFile). Every object comes from the internal allocator.
#pragma once

#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/String.h"
#include "zutils/Vector.h"

namespace ZUtils {

class ConfigNode;

class ConfigBase : public ImplementInt<Unknown> {
public:
    explicit ConfigBase(const String& name) : mName(name) {}

    const String& name() const { return mName; }
    // The section holding this one; null at the root and once removed.
    ConfigNode* parent() const { return mParent; }
    void setParent(ConfigNode* parent) { mParent = parent; }

private:
    String mName;
    ConfigNode* mParent = nullptr;
};

class ConfigLeaf final : public ConfigBase {
public:
    using ConfigBase::ConfigBase;

    const String& text() const { return mText; }
    void setText(const String& text) { mText = text; }

private:
    String mText;
};

class ConfigNode final : public ConfigBase {
public:
    using ConfigBase::ConfigBase;

    // Found by exact, case-sensitive comparison of the name; null when missing, and
    // when made but no memory could be had.
    ConfigNode* findChild(const String& name) const;
    ConfigNode* findOrAddChild(const String& name);
    ConfigLeaf* findValue(const String& name) const;
    ConfigLeaf* findOrAddValue(const String& name);
    // Takes the child out of this section; false when it is not one of its children.
    bool removeChild(ConfigNode* child);

    const Vector<Ptr<ConfigNode>>& children() const { return mChildren; }
    const Vector<Ptr<ConfigLeaf>>& values() const { return mValues; }

    // The dotted path from the top-level section down ("" for the root).
    String path() const;

private:
    Vector<Ptr<ConfigNode>> mChildren;
    Vector<Ptr<ConfigLeaf>> mValues;
};

class ConfigFile final : public ImplementInt<Unknown> {
public:
    ConfigFile(const String& path, ConfigNode* root) : mPath(path), mRoot(root) {}

    const String& path() const { return mPath; }
    ConfigNode* root() const { return mRoot.get(); }

    // Fills the tree from the file; a file that cannot be opened leaves it as it is.
    void read();
    // Replaces the file with the tree's values (a temporary file renamed over it, so
    // that the old file survives any failure). kFailure, raised, when that fails.
    Result write() const;

    // The section of a dotted path, made with any missing levels when `create` is set.
    ConfigNode* findSection(const String& path, bool create);

    // Whether a value of this path can be written so that reading the file gives it
    // back: a path holding "=" or a line break, or starting with "#", cannot. Every
    // text can: a file holding a text that ends with a backslash is written with a
    // marking comment line and every backslash doubled.
    static bool storable(const String& valuePath);

private:
    String mPath;
    Ptr<ConfigNode> mRoot;
};

// A new object from the internal allocator (null when no memory could be had).
ConfigNode* newConfigNode(const String& name);

} // namespace ZUtils
