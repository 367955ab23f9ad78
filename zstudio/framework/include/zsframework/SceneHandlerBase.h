// The base of every scene handler: the type's name, description and icon, the ids it
// edits, and the defaults of every handler hook (nothing built, 0 answered). A type's
// handler describes itself (texts, icon and ids) in its constructor and overrides the
// hooks it needs, answering only for the ids it edits:
//
//     class LampHandlerImpl final : public ZStudio::SceneHandlerBase<> {
//     public:
//         LampHandlerImpl()
//         {
//             describe("Lamp", "A light that can be switched", lampIcon().get(),
//                      {HV::Lamp::kIID, HV::CLamp::kCLSID});
//         }
//         ZUtils::Result createControls(const ZUtils::UUID& id, ZUtils::Unknown* object,
//                                       ZUtils::Unknown* page) override
//         {
//             if (id != HV::Lamp::kIID)
//                 return ZUtils::kSuccess;
//             ...
//         }
//     };
//
// Further plug-in interfaces of the handler (ScenePlugin ...) are listed as the
// template's arguments; a handler offering items keeps them in a ScenePluginBase.
#pragma once

#include <stdint.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "zsdescriptions/DescriptionBases.h"
#include "zsdescriptions/ScenePlugins.h"
#include "zutils/Collectors.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/String.h"

namespace ZStudio {

template <class... Others>
class SceneHandlerBase : public ZUtils::Implement<SceneHandler, Others...> {
public:
    SceneHandlerBase() = default;

    void setName(const char* name) { mName = name; }
    void setDescription(const char* description) { mDescription = description; }
    // The icon is held (null: none).
    void setIcon(ZUtils::Unknown* icon) { mIcon = ZUtils::Ptr<ZUtils::Unknown>(icon); }
    // Appends the id unless it is listed already; 0.
    ZUtils::Result addUUID(const ZUtils::UUID& id)
    {
        if (std::find(mIds.begin(), mIds.end(), id) == mIds.end())
            mIds.push_back(id);
        return ZUtils::kSuccess;
    }
    const std::vector<ZUtils::UUID>& handledIds() const { return mIds; }
    // The name, description and icon, then each of the ids in order.
    void describe(const char* name, const char* description, ZUtils::Unknown* icon,
                  std::initializer_list<ZUtils::UUID> ids)
    {
        setName(name);
        setDescription(description);
        setIcon(icon);
        for (const ZUtils::UUID& id : ids)
            addUUID(id);
    }

    // Each handled id, in order, one add each.
    ZUtils::Result registerUUIDs(ZUtils::UUIDCollector* collector) override
    {
        for (const ZUtils::UUID& id : mIds)
            collector->add(1, &id);
        return ZUtils::kSuccess;
    }
    const char* getName() override { return mName.utf8(); }
    const char* getDescription() override { return mDescription.utf8(); }
    ZUtils::Result getIcon(ZUtils::Unknown** out) override
    {
        *out = mIcon.get();
        if (!*out)
            return ZUtils::kFailure;
        (*out)->addRef();
        return ZUtils::kSuccess;
    }
    ZUtils::Result createControls(const ZUtils::UUID&, ZUtils::Unknown*, ZUtils::Unknown*) override
    {
        return ZUtils::kSuccess;
    }
    ZUtils::Result createConstraints(const ZUtils::UUID&, ZUtils::Unknown*, ZUtils::Unknown*) override
    {
        return ZUtils::kSuccess;
    }
    ZUtils::Result handleObject(const ZUtils::UUID&, ZUtils::Unknown*) override { return ZUtils::kSuccess; }
    ZUtils::Result getReferencedObjects(const ZUtils::UUID&, ZUtils::Unknown*, ZUtils::Unknown*, ZUtils::Unknown*,
                                        ZUtils::Unknown** out) override
    {
        *out = nullptr;
        return ZUtils::kSuccess;
    }
    // Not implemented by any handler: the scene object manager takes it as no answer.
    ZUtils::Result getAttrDesc(const ZUtils::UUID&, ZUtils::Unknown*, uint32_t&, AttrDesc** out) override
    {
        *out = nullptr;
        return ZUtils::kNotImplemented;
    }
    ZUtils::Result createContext(const ZUtils::UUID&, ZUtils::Unknown*, ZUtils::Unknown** out) override
    {
        *out = nullptr;
        return ZUtils::kSuccess;
    }
    const char* getColumnText(Entry* entry, const char* column) override { return columnText(entry, column); }
    int32_t compareColumn(Entry* first, Entry* second, const char* column, bool) override
    {
        return compareColumns(first, second, column);
    }
    bool isVisible() override { return true; }
    ZUtils::Result addContextCommands(const ZUtils::UUID&, ZUtils::Unknown*, ContextMenu*) override
    {
        return ZUtils::kSuccess;
    }
    ZUtils::Result activateObject(const ZUtils::UUID&, ZUtils::Unknown*, const ZUtils::UUID&, ZUtils::Unknown*) override
    {
        return ZUtils::kSuccess;
    }

private:
    ZUtils::String mName;
    ZUtils::String mDescription;
    ZUtils::Ptr<ZUtils::Unknown> mIcon;
    std::vector<ZUtils::UUID> mIds;
};

// The items a scene plug-in offers (attribute descriptions), held once each. A handler
// answering ScenePlugin keeps one and answers getItems with it.
class ScenePluginBase {
public:
    // Holds the item unless it is there already; 0.
    ZUtils::Result addItem(ZUtils::Unknown* item);
    uint32_t getItemCount() const { return static_cast<uint32_t>(mItems.size()); }
    // A new collector of the items, in the order they were added; the collector's
    // failure (null in `out`) when none can be made.
    ZUtils::Result getItems(ZUtils::UnknownCollector** out);

private:
    std::vector<ZUtils::Ptr<ZUtils::Unknown>> mItems;
};

} // namespace ZStudio
