// The clickable manager ("HV::CClickableManager"): the registry of a scene's
// clickables: all of them in the order they were added, per class, and the space
// bodies (those without a space body of their own). A clickable's class and space body
// are read when it is added; changing them later moves it between no lists.
#pragma once

#include <map>
#include <vector>

#include "clickable/ClickableClasses.h"
#include "navigator/Clickables.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zutils/Implement.h"

namespace HV {

class ClickableManagerImpl final : public ZUtils::ImplementAggregatable<ClickableManager, ZIO::Persistent> {
public:
    explicit ClickableManagerImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

    ZUtils::Result addClickable(Clickable* clickable) override;
    // kFailure when no clickable has the node; a clickable whose class changed since
    // it was added leaves only the list of all clickables, and also answers kFailure.
    ZUtils::Result removeClickable(ZScene::Node* node) override;
    uint32_t getClassCount(uint32_t clickableClass) override;
    uint32_t getClickableCount() override { return static_cast<uint32_t>(mAll.size()); }
    // kFailure for a class never registered or an index out of range.
    ZUtils::Result getByClass(uint32_t clickableClass, uint32_t index, Clickable** out) override;
    // kNoInterface for an index out of range.
    ZUtils::Result getClickable(uint32_t index, Clickable** out) override;
    // One of the class's clickables drawn by the strong random generator; kFailure
    // when the class has none.
    ZUtils::Result getRandomByClass(uint32_t clickableClass, Clickable** out) override;
    uint32_t getSpaceBodyCount() override { return static_cast<uint32_t>(mSpaceBodies.size()); }
    // kNoInterface for an index out of range.
    ZUtils::Result getSpaceBodyAt(uint32_t index, Clickable** out) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CClickableManager::kCLSID, 1);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    using List = std::vector<ZUtils::Ptr<Clickable>>;

    ZUtils::Result codeByClass(ZIO::Codec* codec);

    List mAll;
    List mSpaceBodies;
    // Ordered by the class symbol's value; a class stays once registered.
    std::map<uint32_t, List> mByClass;
};

} // namespace HV
