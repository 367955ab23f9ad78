// The converter's source scene: nodes read from a text description, one node a line:
//
//     # comment
//     level Earth
//     zone Hall parent=Earth
//     transform Lamp parent=Hall position=0,2,0 segments=1,3
//     dummy Bulb parent=Lamp
//     transform Lamp2 parent=Hall instance=Lamp
//
// The first word is the kind (level, zone, transform, dummy), the second the name; then
// keys: parent (names, comma-separated, each defined on an earlier line; none: the node
// hangs from the scene's root), instance (a node defined earlier), position (x,y,z),
// class (a class id the node asks to be made as), container (yes/no), segments
// (animation segment ids), export and attach (no leaves the node out of the export or
// out of its container).
#pragma once

#include <stdint.h>

#include <map>
#include <string>
#include <vector>

#include "zexporter/ExportContext.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZConverter {

class SourceNodeImpl final : public ZUtils::Implement<ZExport::SourceNode> {
public:
    SourceNodeImpl(std::string kind, std::string name) : mKind(std::move(kind)), mName(std::move(name)) {}

    ZUtils::Result getKind(ZStore::Text** out) override;
    uint32_t getParentCount() override { return static_cast<uint32_t>(mParents.size()); }
    ZUtils::Result getParent(uint32_t index, ZExport::SourceNode** out) override;
    ZUtils::Result getInstanceOf(ZExport::SourceNode** out) override { return ZUtils::handOut(mInstanceOf.get(), out); }
    ZUtils::Result getPosition(float* x, float* y, float* z) override;
    ZUtils::Result getStringAttribute(const char* name, ZStore::Text** out) override;
    ZUtils::Result setStringAttribute(const char* name, const char* text) override;
    ZUtils::Result getBoolAttribute(const char* name, bool* out) override;
    ZUtils::Result setBoolAttribute(const char* name, bool value) override;
    ZUtils::Result getRequestedClass(ZUtils::UUID* out) override;
    ZUtils::Result getName(ZStore::Text** out) override;

    const std::string& name() const { return mName; }

private:
    friend class SourceScene;

    std::string mKind;
    std::string mName;
    std::vector<ZUtils::Ptr<SourceNodeImpl>> mParents;
    ZUtils::Ptr<SourceNodeImpl> mInstanceOf;
    float mPosition[3] = {0.0f, 0.0f, 0.0f};
    ZUtils::UUID mRequestedClass{};
    std::map<std::string, std::string> mTexts;
    std::map<std::string, bool> mBools;
};

// What the description asks of a node's mapping, beside the node itself.
struct SourceEntry {
    ZUtils::Ptr<SourceNodeImpl> node;
    std::vector<uint32_t> segments;
    bool exported = true;
    bool attached = true;
};

class SourceScene {
public:
    // Reads the description; false with the first problem ("line 3: ...") in `error`.
    bool read(const std::string& text, std::string* error);
    bool readFile(const std::string& path, std::string* error);

    // The nodes in the order of their lines.
    const std::vector<SourceEntry>& entries() const { return mEntries; }

    static constexpr size_t kMaxNodes = 100000;
    static constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;

private:
    bool readLine(const std::string& line, std::string* error);

    std::vector<SourceEntry> mEntries;
    std::map<std::string, size_t> mByName;
};

} // namespace ZConverter
