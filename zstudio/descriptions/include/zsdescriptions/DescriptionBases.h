// The bases of every class and interface description. A concrete description derives
// from one, sets its fields in its constructor and overrides the hooks it needs:
//
//     class LampDesc final : public ZStudio::ClassDescBase {
//     public:
//         LampDesc()
//         {
//             setClassId(kLampClass);
//             setName("Lamp");
//             setDescription("A light that can be switched");
//             setCategory("Lights");
//         }
//     };
//
// Flag bits: kNoCreateCommand leaves the "Create" entry out of the context menu,
// kOwnInterfaceIds stops the interface ids from being collected from the class's
// factory, kAlwaysCreatable makes the class creatable without asking the host.
#pragma once

#include <stdint.h>

#include <vector>

#include "zsdescriptions/Descriptions.h"
#include "zsdescriptions/HostEntries.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/String.h"

namespace ZStudio {

// The shared column texts of an object list: "name", "type" (the name of the entry's
// class description), "storage", "identifier" (the object number, "%d") and "size"
// ("%d"); null for any other column. "identifier" and "size" are printed into one
// buffer each, overwritten by the next call for the same column.
const char* columnText(Entry* entry, const char* column);
// Orders two entries by the column texts their class descriptions give: "storage"
// and "size" by their leading decimal numbers, the other columns as texts; -1, 0 or 1.
int32_t compareColumns(Entry* first, Entry* second, const char* column);

// What class and interface descriptions share: the described id, the name, the
// description and the icon, and the hooks that add nothing (no context, no controls,
// no constraints, no set of referenced objects: null in `out`).
template <class I>
class DescriptionBase : public ZUtils::Implement<I> {
public:
    ZUtils::Result setName(const char* name) { return assign(mName, name); }
    ZUtils::Result setDescription(const char* description) { return assign(mDescription, description); }
    ZUtils::Result setIcon(ZUtils::Unknown* icon)
    {
        mIcon = ZUtils::Ptr<ZUtils::Unknown>(icon);
        return ZUtils::kSuccess;
    }

    ZUtils::Result getUUID(ZUtils::UUID* out) override
    {
        *out = mId;
        return ZUtils::kSuccess;
    }
    const char* getName() override { return mName.utf8(); }
    const char* getDescription() override { return mDescription.utf8(); }
    ZUtils::Result getIcon(ZUtils::Unknown** out) override
    {
        *out = ZUtils::Ptr<ZUtils::Unknown>(mIcon).detach();
        return ZUtils::kSuccess;
    }
    ZUtils::Result createContext(ZUtils::Unknown*, ZUtils::Unknown** out) override { return none(out); }
    ZUtils::Result handleObject(ZUtils::Unknown*) override { return ZUtils::kSuccess; }
    ZUtils::Result createControls(ZUtils::Unknown*, ZUtils::Unknown*) override { return ZUtils::kSuccess; }
    ZUtils::Result createConstraints(ZUtils::Unknown*, ZUtils::Unknown*) override { return ZUtils::kSuccess; }
    ZUtils::Result getReferencedObjects(ZUtils::Unknown*, ZUtils::Unknown*, ZUtils::Unknown*,
                                        ZUtils::Unknown** out) override
    {
        return none(out);
    }

protected:
    // Stores a field's new value: what every plain setter does.
    template <class T, class V>
    static ZUtils::Result assign(T& field, const V& value)
    {
        field = value;
        return ZUtils::kSuccess;
    }
    ZUtils::Result setDescribedId(const ZUtils::UUID& id) { return assign(mId, id); }
    // The described id as set (getUUID answers it).
    const ZUtils::UUID& storedId() const { return mId; }
    ZUtils::Unknown* icon() const { return mIcon.get(); }

private:
    static ZUtils::Result none(ZUtils::Unknown** out)
    {
        *out = nullptr;
        return ZUtils::kSuccess;
    }

    ZUtils::UUID mId{};
    ZUtils::String mName;
    ZUtils::String mDescription;
    ZUtils::Ptr<ZUtils::Unknown> mIcon;
};

class ClassDescBase : public DescriptionBase<ClassDesc> {
public:
    static constexpr uint32_t kNoCreateCommand = 0x1;
    static constexpr uint32_t kOwnInterfaceIds = 0x20;
    static constexpr uint32_t kAlwaysCreatable = 0x40000;

    ClassDescBase() = default;
    ~ClassDescBase() override;

    ZUtils::Result setClassId(const ZUtils::UUID& id) { return setDescribedId(id); }
    ZUtils::Result setCategory(const char* category) { return assign(mCategory, category); }
    ZUtils::Result setFlagA(bool flag) { return assign(mFlagA, flag); }
    ZUtils::Result setFlagB(bool flag) { return assign(mFlagB, flag); }
    ZUtils::Result setFirstCode(int32_t code) { return assign(mFirstCode, code); }
    ZUtils::Result setSecondCode(int32_t code) { return assign(mSecondCode, code); }
    ZUtils::Result setFlags(uint32_t flags) { return assign(mFlags, flags); }
    // Each appends the id unless it is listed already.
    ZUtils::Result addInterfaceId(const ZUtils::UUID& id);
    ZUtils::Result addSecondaryId(const ZUtils::UUID& id);

    uint32_t getInterfaceCount() override;
    ZUtils::Result getInterfaceId(uint32_t index, ZUtils::UUID* out) override;
    bool hasInterface(const ZUtils::UUID& id) override;
    ZUtils::Result updateInterfaceDescs() override;
    uint32_t getInterfaceDescCount() override { return static_cast<uint32_t>(mInterfaceDescs.size()); }
    ZUtils::Result getInterfaceDesc(uint32_t index, InterfaceDesc** out) override;
    ZUtils::Result createObject(ZUtils::Unknown* source, ZUtils::Unknown** out) override;
    bool getFlagA() override { return mFlagA; }
    bool getFlagB() override { return mFlagB; }
    int32_t getFirstCode() override { return mFirstCode; }
    int32_t getSecondCode() override { return mSecondCode; }
    uint32_t getFlags() override { return mFlags; }
    bool isVisible() override { return mVisible; }
    // columnText and compareColumns.
    const char* getColumnText(Entry* entry, const char* column) override { return columnText(entry, column); }
    int32_t compareColumn(Entry* first, Entry* second, const char* column, bool) override
    {
        return compareColumns(first, second, column);
    }
    ZUtils::Result addContextCommands(ZUtils::Unknown* object, ContextMenu* menu) override;
    ZUtils::Result activateObject(ZUtils::Unknown*, const ZUtils::UUID&, ZUtils::Unknown*) override
    {
        return ZUtils::kSuccess;
    }
    const char* getCategory() override { return mCategory.utf8(); }
    bool hasSecondaryId(const ZUtils::UUID& id) override;
    ZUtils::Result notifyLifetime(ZUtils::Unknown* object, ZMessage::Message* message) override;
    bool isCreatable() override;

protected:
    // Adds the interface ids the class's factory lists (once, unless kOwnInterfaceIds).
    void collectInterfaceIds();
    // The entry manager's plug-in of kind LifetimePlugin for the class or interface id.
    ZUtils::Ptr<LifetimePlugin> findPlugin(EntryManager* manager, const ZUtils::UUID& id);

private:
    std::vector<ZUtils::UUID> mInterfaceIds;
    bool mInterfaceIdsCollected = false;
    std::vector<ZUtils::Ptr<InterfaceDesc>> mInterfaceDescs;
    bool mFlagA = true;
    bool mFlagB = true;
    int32_t mFirstCode = 0;
    int32_t mSecondCode = 0;
    uint32_t mFlags = 0;
    bool mVisible = true;
    ZUtils::String mCategory;
    std::vector<ZUtils::UUID> mSecondaryIds;
    bool mLifetimePluginsCollected = false;
    std::vector<ZUtils::Ptr<LifetimePlugin>> mLifetimePlugins;
};

class InterfaceDescBase : public DescriptionBase<InterfaceDesc> {
public:
    InterfaceDescBase() = default;
    ~InterfaceDescBase() override;

    ZUtils::Result setId(const ZUtils::UUID& id) { return setDescribedId(id); }
    ZUtils::Result setA(int32_t a) { return assign(mA, a); }
    ZUtils::Result setFlagB(bool flag) { return assign(mFlagB, flag); }
    ZUtils::Result setFlagC(bool flag) { return assign(mFlagC, flag); }
    // Appends the id unless it is listed already.
    ZUtils::Result addBaseId(const ZUtils::UUID& id);

    uint32_t getBaseCount() override { return static_cast<uint32_t>(mBaseIds.size()); }
    ZUtils::Result getBaseId(uint32_t index, ZUtils::UUID* out) override;
    bool getFlagB() override { return mFlagB; }
    bool getFlagC() override { return mFlagC; }
    // Without an object, the host's interface commands for this description.
    ZUtils::Result addContextCommands(ZUtils::Unknown* object, ContextMenu* menu) override;
    int32_t getA() override { return mA; }

private:
    int32_t mA = 0;
    bool mFlagB = true;
    bool mFlagC = true;
    std::vector<ZUtils::UUID> mBaseIds;
};

} // namespace ZStudio
