#include "ToyBody.h"

#include <utility>
#include <vector>

#include "zanimation/Chain.h"
#include "zanimation/KeyTrack.h"
#include "zio/StoredVersion.h"
#include "zscene/CloneContext.h"
#include "zscene/Root.h"
#include "zstore/CreateStoredObject.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace DinosaurTest {

namespace {

// Cloning and the stored body both create the container by this class id, so the registration has
// to be in place before either is used.
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<ToyBody>> sToyBody(kToyBodyClass,
                                                                                     "DinosaurTest::ToyBody",
                                                                                     "ToyBody");

// Indexed by foot number, which limits a body to four feet.
constexpr const char* kFootNames[] = {"front_right", "front_left", "back_right", "back_left"};

// The container's children in order, each held.
std::vector<ZUtils::Ptr<ZUtils::Unknown>> childrenOf(ZScene::Container* container)
{
    ZUtils::Ptr<ZUtils::UnknownCollector> nodes;
    container->getNodes(nodes.put());
    std::vector<ZUtils::Ptr<ZUtils::Unknown>> all;
    ZUtils::Unknown* item = nullptr;
    uint32_t fetched = 0;
    // A missing collector, a failure or an empty fetch ends the loop, so a container without
    // children gives an empty vector.
    while (nodes && nodes->next(1, &item, &fetched) == ZUtils::kSuccess && fetched == 1) {
        all.emplace_back();
        all.back().attach(item);
    }
    return all;
}

} // namespace

ZUtils::Result ToyBody::clone(ZScene::CloneContext* context, ZUtils::Unknown** copy)
{
    *copy = nullptr;
    ZUtils::Ptr<ZScene::Container> made;
    ZScene::Container* self = this;
    // The later cast to ToyBody relies on kToyBodyClass being registered for exactly that class.
    if (ZUtils::failed(context->createClone(kToyBodyClass, ZScene::Container::kIID, self, made.putVoid())) || !made)
        return ZUtils::kFailure;
    ZUtils::Result result = static_cast<ToyBody*>(made.get())->cloneContainer(*this, context);
    *copy = made.detach();
    // The copy is handed over before the result of filling it is returned, so a caller can receive
    // an object together with a failure code.
    return result;
}

void ToyBody::update(ZScene::UpdateContext* context, ZScene::UpdateState& state, uint32_t flags)
{
    ZUtils::Ptr<ZScene::Node> rootNode;
    ZUtils::Ptr<ZScene::Root> root;
    // The root is set before the base class updates, so the legs connected to it see this update's
    // matrix and not the last one.
    if (ZUtils::succeeded(getRoot(rootNode.put())) && ZUtils::succeeded(root.query(rootNode.get())))
        root->setWorldMatrix(*worldMatrix());
    // The member behind the declared world matrix attribute; without this copy, readers of the
    // attribute would keep the identity it starts with.
    mWorld = *worldMatrix();
    SimpleContainer::update(context, state, flags);
}

ZUtils::Ptr<ZScene::Container> writeToyBody(ZStore::Database* database, const char* name, const char* species,
                                            uint32_t feet)
{
    auto body = ZStore::createStoredObject<ZScene::Container>(database, name, kToyBodyClass);
    ZUtils::Ptr<ZScene::Node> root;
    body->getRoot(root.put());
    for (uint32_t foot = 0; foot < feet; ++foot) {
        auto leg = ZStore::createStoredObject<ZScene::Transform>(database, nullptr, ZScene::CTransform::kCLSID);
        // Even feet are on the right and the first two in front: foot 1 stands at (-0.5, 0, 1),
        // foot 2 at (0.5, 0, -1).
        leg->setPosition(ZMath::Vec3<float>(foot % 2 == 0 ? 0.5f : -0.5f, 0.0f, foot < 2 ? 1.0f : -1.0f));
        leg->setInput(ZScene::kAttrWorldMatrix, 0, root.get(), ZScene::kAttrWorldMatrix, 0);
        body->addNode(leg.get());
        // For species "gastonia" and foot 2 this gives "gastonia_back_right_foot_helperShape".
        const std::string helperName = std::string(species) + "_" + kFootNames[foot] + "_foot_helperShape";
        auto helper =
            ZStore::createStoredObject<ZScene::Transform>(database, helperName.c_str(), ZScene::CTransform::kCLSID);
        // The helper gets no position of its own, so it stays at the origin of its leg.
        helper->setInput(ZScene::kAttrWorldMatrix, 0, leg.get(), ZScene::kAttrWorldMatrix, 0);
        body->addNode(helper.get());
    }
    return body;
}

void writeToyAnimations(ZStore::Database* database, ZScene::Container* body, uint32_t foot)
{
    ZShell::CObjectSet animations;
    // Walks, run and rests of both species, each a pair of left and right variants.
    const std::pair<uint32_t, float> variants[] = {{0x1000043, -0.1f}, {0x1000044, 0.1f},  {0x1000045, -0.1f},
                                                   {0x1000046, 0.1f},  {0x1000049, -0.1f}, {0x100004A, 0.1f},
                                                   {0x100004B, 0.0f},  {0x100004C, 0.0f},  {0x100004E, 0.0f}};
    // The same offsets as in writeToyBody, so a stride without turn starts where the leg was
    // placed.
    const float side = foot % 2 == 0 ? 0.5f : -0.5f;
    const float ahead = foot < 2 ? 1.0f : -1.0f;
    for (const auto& [symbol, turn] : variants) {
        ZAnimation::CVec3fKeyTrack stride;
        // With a turn of -0.1, foot 0 moves at x = 0.4 from z = 1 to z = -1; a back foot covers
        // the same two units from -1 to -3.
        stride->addKey(ZAnimation::kKeyLinear, 0.0f, ZMath::Vec3<float>(side + turn, 0.0f, ahead), nullptr);
        stride->addKey(ZAnimation::kKeyLinear, 1.0f, ZMath::Vec3<float>(side + turn, 0.0f, ahead - 2.0f), nullptr);
        ZAnimation::CTrackSet tracks;
        tracks->setTrack(ZScene::kAttrPosition, 0, stride.get());
        ZAnimation::CTrackAnimation animation;
        animation->setTrackSet(tracks.get());
        animation->setStart(0.0f);
        animation->setEnd(1.0f);
        // The set is keyed by symbol, one animation for each variant.
        animations->addObject(symbol, animation.get());
    }
    ZUtils::Ptr<ZShell::AttributeProvider> leg;
    leg.query(legOf(body, foot).get());
    // The link is stored without a name; each call adds one more link for its foot.
    auto link = ZStore::createStoredObject<ZAnimation::AnimationSetLink>(database, nullptr,
                                                                         ZAnimation::CAnimationSetLink::kCLSID);
    link->setAttributes(leg.get());
    link->setAnimationSet(animations.get());
}

ZUtils::Ptr<ZScene::Transform> legOf(ZScene::Container* body, uint32_t foot)
{
    const std::vector<ZUtils::Ptr<ZUtils::Unknown>> all = childrenOf(body);
    ZUtils::Ptr<ZScene::Transform> leg;
    // The legs have the even indices, so foot 3 is child 6 of 8. A foot the body does not have
    // gives null.
    if (2 * foot < all.size())
        leg.query(all[2 * foot].get());
    return leg;
}

ZUtils::Ptr<ZScene::Container> bodyCopyOf(ZUtils::Unknown* dinosaur)
{
    ZUtils::Ptr<ZScene::Container> container;
    ZUtils::Ptr<ZScene::Container> copy;
    if (ZUtils::succeeded(container.query(dinosaur))) {
        const std::vector<ZUtils::Ptr<ZUtils::Unknown>> all = childrenOf(container.get());
        // An object that is no container, or one without children, leaves the copy null.
        if (!all.empty())
            copy.query(all.back().get());
    }
    return copy;
}

} // namespace DinosaurTest
