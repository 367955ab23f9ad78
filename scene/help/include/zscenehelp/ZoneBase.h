// The zone base: what every zone class keeps beside its nodes, with its stored form and
// its copies in a clone.
//
// ZoneAttributes holds the attributes a zone offers beside its declared ones: the keyed
// entries (attributes added under their id) and the bindings (an attribute of another
// object offered under a name and slot of the zone; each binding hands out one mapped
// attribute at a time, made on first use, whose release the zone reports back through
// forget).
//
// ZoneBase<Impl> gives a zone class the simulation radius (a declared attribute), the
// overlap flag, the propagate list (its nodes whose overlaps reach the outer zone), the
// Zone's keyed-entry operations and the AttributeProvider, AttributeOwner and
// AttributeBinding operations over the tables, and the stored fields they share; `Impl`
// is the zone's AttributeProviderBase:
//
//     class MyZone final : public ZScene::ZoneBase<ZShell::AttributeProviderBase<
//                              ZScene::ChildNodeBaseExt<ZUtils::ImplementAggregatable<
//                                  ZScene::Zone, ..., ZShell::AttributeBinding, ZShell::AttributeOwner, ...>>>> {
//         ...  // persist: persistZone with its nodes
//     };
#pragma once

#include <stdint.h>

#include <algorithm>
#include <map>
#include <vector>

#include "zattributes/AttributeProviderBase.h"
#include "zattributes/TypedAttributes.h"
#include "zio/Persistent.h"
#include "zscene/Node.h"
#include "zscene/SceneContext.h"
#include "zscene/Zone.h"
#include "zscenehelp/ResolveNow.h"
#include "zshell/Attribute.h"
#include "zstoreshell/AttributeBinding.h"
#include "zutils/Collectors.h"
#include "zutils/Ptr.h"

namespace ZScene {

class ZoneAttributes {
public:
    // Refused attributes and bindings not found.
    static constexpr ZUtils::Result kNoSuchEntry = ZUtils::resultCode(0x80040201);

    struct Binding {
        // The mapped attribute handed out last, while it lives (not counted).
        ZShell::MappedAttribute* mapped = nullptr;
        ZUtils::Ptr<ZShell::AttributeProvider> provider;
        uint32_t sourceName = 0;
        uint32_t sourceSlot = 0;
        uint32_t targetName = 0;
        uint32_t targetSlot = 0;
    };

    // `owner` is the zone's own side: the owner of the mapped attributes, and what is
    // marked modified when the tables change.
    explicit ZoneAttributes(ZShell::AttributeOwner* owner) : mOwner(owner) {}
    // The mapped attributes still handed out outlive the zone: they forget it.
    ~ZoneAttributes() { detachMapped(); }
    ZoneAttributes(const ZoneAttributes&) = delete;
    ZoneAttributes& operator=(const ZoneAttributes&) = delete;

    // Keyed entries: one per id, replaced by a later one; kNoSuchEntry (raised) for an
    // id without one.
    void addKeyed(ZShell::Attribute* attribute);
    ZUtils::Result removeKeyed(uint32_t id);
    // The keyed entry of `id` with a reference for the caller, if there is one.
    bool findKeyed(uint32_t id, ZShell::Attribute** out);

    // The mapped attribute of the binding under (id, slot), with a reference for the
    // caller; kNoSuchEntry where none is bound or its source has no such attribute.
    ZUtils::Result findBound(uint32_t id, uint32_t slot, ZShell::Attribute** out);
    // Adds the keyed entries, then the bindings' mapped attributes, to `collector`.
    void collect(ZUtils::UnknownCollector* collector);
    // A mapped attribute handed out has ended; false when it is none of the bindings'.
    bool forget(ZShell::Attribute* attribute);

    // AttributeBinding: a binding under a name and slot already bound takes the new
    // source (a mapped attribute still in use keeps reading the former one).
    ZUtils::Result bind(ZShell::AttributeProvider* provider, uint32_t sourceName, uint32_t sourceSlot, uint32_t name,
                        uint32_t slot);
    ZUtils::Result getBinding(uint32_t index, ZShell::AttributeProvider** provider, uint32_t* sourceName,
                              uint32_t* sourceSlot, uint32_t* name, uint32_t* slot) const;
    ZUtils::Result unbind(uint32_t name, uint32_t slot);
    uint32_t bindingCount() const { return uint32_t(mBindings.size()); }
    const std::vector<Binding>& bindings() const { return mBindings; }
    // Whether one of the bindings reads `provider`.
    bool binds(ZShell::AttributeProvider* provider) const;

    // The stored groups "attributes" (the keyed entries) and "mappings" (the bindings).
    // Every count read is bounded before it sizes anything; an entry whose object
    // loads later is delivered into its place by its loader.
    ZUtils::Result persistKeyed(ZIO::Codec* codec);
    ZUtils::Result persistBindings(ZIO::Codec* codec);
    // After loading: the bindings whose provider did not load are dropped.
    void loaded();

    // Fills the tables of `copy` (a clone's): object entries and providers that the
    // clone context copied are replaced by their copies.
    void cloneInto(ZoneAttributes& copy, CloneContext* context) const;

private:
    // The binding's mapped attribute with a reference for the caller.
    ZUtils::Result mappedAttribute(Binding& binding, ZShell::Attribute** out);
    void detachMapped();
    void modified();

    ZShell::AttributeOwner* mOwner;
    std::map<uint32_t, ZUtils::Ptr<ZShell::Attribute>> mKeyed;
    std::vector<Binding> mBindings;
};

// The stored group "propagate"; members that load later are delivered into their
// places, and the ones left empty are dropped by dropUnloaded.
ZUtils::Result persistPropagated(ZIO::Codec* codec, std::vector<ZUtils::Ptr<Overlappable>>& list);
void dropUnloaded(std::vector<ZUtils::Ptr<Overlappable>>& list);
// Appends the copies the clone context holds of the list's members to `copy`.
void clonePropagated(const std::vector<ZUtils::Ptr<Overlappable>>& list, CloneContext* context,
                     std::vector<ZUtils::Ptr<Overlappable>>& copy);

template <class Impl>
class ZoneBase : public Impl {
public:
    explicit ZoneBase(ZUtils::Unknown* outer) : Impl(outer), mTables(static_cast<ZShell::AttributeOwner*>(this)) {}

    // Zone
    float getSimulationRadius() override { return mRadius; }
    ZUtils::Result setSimulationRadius(float radius) override
    {
        if (radius == mRadius)
            return ZUtils::kSuccess;
        mRadius = radius;
        this->ownerSide()->attributeChanged(kAttrSimulationRadius, 0, nullptr);
        if (this->mContainer)
            this->mContainer->onChildChanged(this, 0, this->mEntry);
        return ZUtils::kSuccess;
    }
    ZUtils::Result addKeyedEntry(ZShell::Attribute* attribute) override
    {
        if (!attribute)
            return ZUtils::kFailure;
        mTables.addKeyed(attribute);
        return ZUtils::kSuccess;
    }
    ZUtils::Result removeKeyedEntry(uint32_t id) override { return mTables.removeKeyed(id); }

    // AttributeProvider: the keyed entries, then the declared attributes, then the
    // bindings' mapped attributes.
    ZUtils::Result getAttribute(uint32_t id, uint32_t slot, ZShell::Attribute** out) override
    {
        if (mTables.findKeyed(id, out) || ZUtils::succeeded(this->lookupAttribute(id, slot, out)))
            return ZUtils::kSuccess;
        return mTables.findBound(id, slot, out);
    }
    ZUtils::Result getAttributes(ZUtils::UnknownCollector** out) override
    {
        *out = nullptr;
        ZUtils::Ptr<ZUtils::UnknownCollector> collector;
        ZUtils::Result result = this->listAttributes(collector.put());
        if (ZUtils::failed(result))
            return result;
        mTables.collect(collector.get());
        *out = collector.detach();
        return ZUtils::kSuccess;
    }
    // AttributeOwner
    ZUtils::Result attributeRemoved(uint32_t id, uint32_t slot, ZShell::Attribute* attribute) override
    {
        return mTables.forget(attribute) ? ZUtils::kSuccess : Impl::attributeRemoved(id, slot, attribute);
    }

    // AttributeBinding
    ZUtils::Result bind(ZShell::AttributeProvider* provider, uint32_t sourceName, uint32_t sourceSlot, uint32_t name,
                        uint32_t slot) override
    {
        return mTables.bind(provider, sourceName, sourceSlot, name, slot);
    }
    ZUtils::Result getBinding(uint32_t index, ZShell::AttributeProvider** provider, uint32_t* sourceName,
                              uint32_t* sourceSlot, uint32_t* name, uint32_t* slot) override
    {
        return mTables.getBinding(index, provider, sourceName, sourceSlot, name, slot);
    }
    ZUtils::Result unbind(uint32_t name, uint32_t slot) override { return mTables.unbind(name, slot); }
    uint32_t bindingCount() override { return mTables.bindingCount(); }

protected:
    void declareAttributes() override { this->declareFloatAttribute(&mRadius, kAttrSimulationRadius, 0); }

    // The zone's stored form: the fields before the nodes ("attrs", "parent",
    // "simulationRadius" and "overlaps"), the nodes as `persistNodes()` codes them, then
    // the keyed entries, the bindings and the propagate list.
    template <class PersistNodes>
    ZUtils::Result persistZone(ZIO::Codec* codec, PersistNodes&& persistNodes)
    {
        ZUtils::Result result = this->persistAttributes(codec, "attrs");
        if (ZUtils::succeeded(result))
            result = this->mInput.persist(codec, "parent");
        if (ZUtils::succeeded(result))
            result = codec->codeFloat("simulationRadius", &mRadius);
        int8_t overlaps = mOverlaps ? 1 : 0;
        if (ZUtils::succeeded(result))
            result = codec->codeInt8("overlaps", &overlaps);
        mOverlaps = overlaps != 0;
        if (ZUtils::succeeded(result))
            result = persistNodes();
        if (ZUtils::succeeded(result))
            result = mTables.persistKeyed(codec);
        if (ZUtils::succeeded(result))
            result = mTables.persistBindings(codec);
        if (ZUtils::succeeded(result))
            result = persistPropagated(codec, mPropagate);
        return result;
    }
    // After loading: the stored attributes' generators bound, and the bindings and
    // propagate members that did not load dropped.
    void zoneLoaded()
    {
        this->applyPendingGenerators();
        mTables.loaded();
        dropUnloaded(mPropagate);
    }
    // True when the update's source is a scene context with no simulation centre
    // within the zone's radius of `position`: the zone then sits the update out.
    bool outsideSimulationRange(UpdateContext* context, const ZMath::Vec3<float>& position) const
    {
        ZUtils::Ptr<ZUtils::Unknown> source;
        ZUtils::Ptr<SceneContext> scene;
        return ZUtils::succeeded(context->getSource(source.put())) && source &&
               ZUtils::succeeded(scene.query(source.get())) && !scene->isNearPoint(position, mRadius);
    }

    bool isActive() const { return mActivations > 0; }
    // The activation count: the first activation refreshes the parent matrix, activates
    // `nodes` and registers the propagate list with the outer container, and the last
    // deactivation undoes that. Deactivating an inactive zone does nothing.
    template <class Nodes>
    void activateZone(Nodes& nodes)
    {
        if (++mActivations != 1)
            return;
        this->mInput.refreshParentMatrix();
        nodes.activate();
        passPropagated(true);
    }
    template <class Nodes>
    void deactivateZone(Nodes& nodes)
    {
        if (mActivations == 0 || --mActivations != 0)
            return;
        passPropagated(false);
        nodes.deactivate();
    }
    // Keeps the zone active while it lives: one that was not is activated for that time.
    class ActiveWhileAlive {
    public:
        explicit ActiveWhileAlive(ZoneBase& zone) : mZone(zone), mBorrowed(!zone.isActive())
        {
            if (mBorrowed)
                mZone.activate();
        }
        ~ActiveWhileAlive()
        {
            if (mBorrowed)
                mZone.deactivate();
        }
        ActiveWhileAlive(const ActiveWhileAlive&) = delete;
        ActiveWhileAlive& operator=(const ActiveWhileAlive&) = delete;

    private:
        ZoneBase& mZone;
        const bool mBorrowed;
    };

    // The propagate list: the zone's nodes whose overlaps reach the outer container, as
    // its subtree listeners while the zone is active.
    std::vector<ZUtils::Ptr<Overlappable>>::iterator findPropagated(const Overlappable* member)
    {
        return std::find_if(mPropagate.begin(), mPropagate.end(),
                            [member](const ZUtils::Ptr<Overlappable>& listed) { return listed.get() == member; });
    }
    // Every member registered with the outer container (add) or withdrawn from it.
    void passPropagated(bool add)
    {
        if (!this->mContainer)
            return;
        const std::vector<ZUtils::Ptr<Overlappable>> listed = mPropagate;
        for (const ZUtils::Ptr<Overlappable>& member : listed) {
            if (add)
                this->mContainer->addSubtreeListener(member.get());
            else
                this->mContainer->removeSubtreeListener(member.get());
        }
    }
    // Lists a child's overlappable (not listed yet), marks the zone modified and, while
    // the zone is `active`, registers the member with the outer container.
    void listPropagated(Overlappable* member, bool active)
    {
        mPropagate.emplace_back(member);
        markModified(static_cast<Zone*>(this));
        if (active && this->mContainer)
            this->mContainer->addSubtreeListener(member);
    }
    // Takes the node's overlappable off the list, marks the zone modified and, while the
    // zone is `active`, withdraws it from the outer container; kNotAChild when the node
    // is not listed.
    ZUtils::Result unlistPropagated(Node* node, bool active)
    {
        ZUtils::Ptr<Overlappable> member;
        if (node)
            member.query(node);
        auto listed = findPropagated(member.get());
        if (!member || listed == mPropagate.end())
            return kNotAChild;
        mPropagate.erase(listed);
        markModified(static_cast<Zone*>(this));
        if (active && this->mContainer)
            this->mContainer->removeSubtreeListener(member.get());
        return ZUtils::kSuccess;
    }

    // The radius, the overlap flag and the tables of `copy`, a clone of this zone.
    void cloneZoneInto(ZoneBase& copy, CloneContext* context) const
    {
        copy.mRadius = mRadius;
        copy.mOverlaps = mOverlaps;
        clonePropagated(mPropagate, context, copy.mPropagate);
        mTables.cloneInto(copy.mTables, context);
    }

    ZoneAttributes mTables;
    // The default radius: no range test at all.
    float mRadius = 3.4028235e38f;
    bool mOverlaps = false;
    std::vector<ZUtils::Ptr<Overlappable>> mPropagate;
    uint16_t mActivations = 0;
};

} // namespace ZScene
