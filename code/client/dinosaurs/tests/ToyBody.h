// A toy dinosaur body written into a database: a stored, cloneable container named
// after the body with one leg transform per foot below its root and, on each leg, the
// foot's helper named as the dinosaur looks it up
// ("gastonia_front_right_foot_helperShape" ...). The container places its root at its
// parent's world matrix, so that the legs follow the body.
#pragma once

#include <string>

#include "zattributes/AttributeProviderBase.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zrender/Renderable.h"
#include "zscene/Transform.h"
#include "zscenehelp/SimpleContainer.h"
#include "zstore/DatabaseManager.h"
#include "zutils/Implement.h"

namespace DinosaurTest {

inline constexpr ZUtils::UUID kToyBodyClass = ZUtils::UUID::literal("{C4C9F889-D5F1-4319-ACAF-C29005391ACE}");

class ToyBody final : public ZShell::AttributeProviderBase<ZScene::SimpleContainer<ZUtils::ImplementAggregatable<
                          ZScene::Container, ZScene::Cloneable, ZRender::Renderable, ZScene::Intersectable,
                          ZScene::Overlappable, ZShell::AttributeProvider, ZShell::AttributeOwner, ZIO::Persistent>>> {
public:
    explicit ToyBody(ZUtils::Unknown* outer) : AttributeProviderBase(outer) {}
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kToyBodyClass, 1);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t) override { return persistContainer(codec, "container"); }
    ZUtils::Result onLoaded() override
    {
        onEntriesLoaded();
        return ZUtils::kSuccess;
    }
    ZUtils::Result clone(ZScene::CloneContext* context, ZUtils::Unknown** copy) override;
    // Places the root at the parent's world matrix, then updates the children.
    void update(ZScene::UpdateContext* context, ZScene::UpdateState& state, uint32_t flags) override;

protected:
    // Its world matrix, read-only, for nodes placed below it.
    void declareAttributes() override { declareMatrix4fAttribute(&mWorld, ZScene::kAttrWorldMatrix, 0, true); }

private:
    ZMath::Matrix4f mWorld = ZMath::Matrix4f::identity;
};

// Writes the body `name` of a species with `feet` legs into the database: leg i at
// (±0.5, 0, ±1) model units (front right first), its helper at the leg's origin.
// Returns the body.
ZUtils::Ptr<ZScene::Container> writeToyBody(ZStore::Database* database, const char* name, const char* species,
                                            uint32_t feet);

// Stores beside the body an animation set link that animates the leg of `foot`: every
// animation of both species moves the leg from 1 to -1 model units along z in one
// second (the stride under a walking body), the left and right turning variants
// 0.1 apart along x.
void writeToyAnimations(ZStore::Database* database, ZScene::Container* body, uint32_t foot);

// The leg transform of the foot in a copy of the toy body (the children alternate
// leg and helper).
ZUtils::Ptr<ZScene::Transform> legOf(ZScene::Container* body, uint32_t foot);

// The copy of the body that a dinosaur set up with it holds: its last child (null when
// that is not a container).
ZUtils::Ptr<ZScene::Container> bodyCopyOf(ZUtils::Unknown* dinosaur);

} // namespace DinosaurTest
