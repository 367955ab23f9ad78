// The shared implementation of ZShell::AttributeProvider and ZShell::AttributeOwner
// for objects that expose their members as typed attributes.
//
//     class LampImpl final
//         : public ZShell::AttributeProviderBase<
//               ZUtils::Implement<Lamp, ZShell::AttributeProvider, ZShell::AttributeOwner, ZIO::Persistent>> {
//     protected:
//         void declareAttributes() override
//         {
//             declareFloatAttribute(&mIntensity, kIntensitySymbol, 0);
//             declareVec3fAttribute(&mPosition, kPositionSymbol, 0, true);   // read-only
//         }
//     ...
//     persist:   persistAttributes(codec, "attrs");
//     onLoaded:  applyPendingGenerators();
//     per frame: if (hasAttributes()) updateAttributes();
//
// Attributes are made on demand, the first time they are asked for, and kept in a
// tree by (symbol id, slot). A writable attribute stays in the tree until an update
// pass finds it without a generator; a read-only one lives while somebody holds it.
// A change of any attribute marks the object modified in its database. The value
// generators bound to attributes are stored with the object (those that are
// ZIO::Persistent) and bound again after it is read.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <type_traits>

#include "zattributes/TypedAttributes.h"
#include "zutils/AVLTree.h"
#include "zutils/Allocator.h"
#include "zutils/Collectors.h"
#include "zutils/Ptr.h"

namespace ZIO {
class Codec;
}
namespace ZStore {
class Storable;
}

namespace ZShell {

// The part of AttributeProviderBase that does not depend on the object's interfaces.
class AttributeProviderCore {
public:
    AttributeProviderCore() = default;
    AttributeProviderCore(const AttributeProviderCore&) = delete;
    AttributeProviderCore& operator=(const AttributeProviderCore&) = delete;

    // Pulls every bound generator once; true when at least one attribute has one.
    // Writable attributes found without a generator leave the tree (they die unless
    // somebody else holds them).
    bool updateAttributes();
    // Whether any attribute has been made.
    bool hasAttributes() const { return !mTree.empty(); }
    // Codes the persistent generators bound to attributes as the group `group`:
    // "version" 1, "size", then per attribute "name", "slot" and "value". Reading
    // keeps the generators until applyPendingGenerators.
    ZUtils::Result persistAttributes(ZIO::Codec* codec, const char* group);
    // Binds the generators read by persistAttributes to this object's attributes;
    // those of attributes it no longer declares are dropped.
    void applyPendingGenerators();
    // true: marks the object modified in its database; false: announces it to its
    // database again without changing the mark. Nothing for an object not stored.
    void notifyStorage(bool modified);

protected:
    // Unbinds the generators of the object's attributes and cuts every attribute
    // still held elsewhere off from the object (no owner, reads give zero values,
    // writes are refused), so that none reaches the object after it is gone.
    virtual ~AttributeProviderCore();

    // Lists the object's attributes with the declaration operations below.
    virtual void declareAttributes() = 0;
    // The object's owner face and its identity (for the storage look-up).
    virtual AttributeOwner* ownerSide() = 0;
    virtual ZUtils::Unknown* self() = 0;

    ZUtils::Result lookupAttribute(uint32_t id, uint32_t slot, Attribute** out);
    ZUtils::Result listAttributes(ZUtils::UnknownCollector** out);
    // The attribute is dying: its entry goes.
    void dropAttribute(Attribute* attribute);
    // Marks the object modified (when it is stored).
    void markChanged();

    // One declaration per member: (member, symbol id, slot, read-only).
    void declareBoolAttribute(bool* member, uint32_t id, uint32_t slot, bool readOnly = false)
    {
        declare<BoolAttribute>(member, id, slot, readOnly);
    }
    void declareIntAttribute(int32_t* member, uint32_t id, uint32_t slot, bool readOnly = false)
    {
        declare<IntAttribute>(member, id, slot, readOnly);
    }
    void declareUIntAttribute(uint32_t* member, uint32_t id, uint32_t slot, bool readOnly = false)
    {
        declare<UIntAttribute>(member, id, slot, readOnly);
    }
    void declareSizeTAttribute(size_t* member, uint32_t id, uint32_t slot, bool readOnly = false)
    {
        declare<SizeTAttribute>(member, id, slot, readOnly);
    }
    void declareSymbolIDAttribute(uint32_t* member, uint32_t id, uint32_t slot, bool readOnly = false)
    {
        declare<SymbolIDAttribute>(member, id, slot, readOnly);
    }
    void declareFloatAttribute(float* member, uint32_t id, uint32_t slot, bool readOnly = false)
    {
        declare<FloatAttribute>(member, id, slot, readOnly);
    }
    void declareVec2fAttribute(ZMath::Vec2<float>* member, uint32_t id, uint32_t slot, bool readOnly = false)
    {
        declare<Vec2fAttribute>(member, id, slot, readOnly);
    }
    void declareVec3fAttribute(ZMath::Vec3<float>* member, uint32_t id, uint32_t slot, bool readOnly = false)
    {
        declare<Vec3fAttribute>(member, id, slot, readOnly);
    }
    void declareVec4fAttribute(ZMath::Vec4f* member, uint32_t id, uint32_t slot, bool readOnly = false)
    {
        declare<Vec4fAttribute>(member, id, slot, readOnly);
    }
    void declareQuat4fAttribute(ZMath::Quat4f* member, uint32_t id, uint32_t slot, bool readOnly = false)
    {
        declare<Quat4fAttribute>(member, id, slot, readOnly);
    }
    void declareMatrix4fAttribute(ZMath::Matrix4f* member, uint32_t id, uint32_t slot, bool readOnly = false)
    {
        declare<Matrix4fAttribute>(member, id, slot, readOnly);
    }
    void declareBox3fAttribute(ZMath::Box3f* member, uint32_t id, uint32_t slot, bool readOnly = false)
    {
        declare<Box3fAttribute>(member, id, slot, readOnly);
    }
    void declareBox2fAttribute(ZMath::Box2f* member, uint32_t id, uint32_t slot, bool readOnly = false)
    {
        declare<Box2fAttribute>(member, id, slot, readOnly);
    }
    void declareStringAttribute(ZUtils::String* member, uint32_t id, uint32_t slot, bool readOnly = false)
    {
        declare<StringAttribute>(member, id, slot, readOnly);
    }
    void declareUUIDAttribute(ZUtils::UUID* member, uint32_t id, uint32_t slot, bool readOnly = false)
    {
        declare<UUIDAttribute>(member, id, slot, readOnly);
    }
    // An object attribute holding (counted) the object given; its writes do not reach
    // the declaring object's members.
    void declareUnknownAttribute(ZUtils::Unknown* object, uint32_t id, uint32_t slot, bool readOnly = false)
    {
        declare<UnkAttribute>(object, id, slot, readOnly);
    }

private:
    struct Entry {
        AttributeBase* attribute = nullptr;
        // The tree holds one reference to the attribute.
        bool held = false;
        // Declared read-only: it never takes a generator.
        bool readOnly = false;
    };
    // What declareAttributes is asked for while it runs.
    struct DeclarationContext {
        AttributeKey key;
        ZUtils::Ptr<Attribute> found;
        ZUtils::UnknownCollector* collector;
    };
    using Tree = ZUtils::AVLMap<AttributeKey, Entry>;

    template <class A, class M>
    void declare(M member, uint32_t id, uint32_t slot, bool readOnly)
    {
        if (wants(AttributeKey{id, slot}))
            adopt(new (ZUtils::CAllocator::theAllocator()) A(id, slot, member, readOnly, ownerSide()), readOnly);
    }
    // Whether the running declaration should make the attribute of the key.
    bool wants(const AttributeKey& key) const;
    // Hands a new attribute (null when it could not be made) to the context and
    // enters it in the tree.
    void adopt(AttributeBase* attribute, bool readOnly);
    // The object's storage face, looked up once (not counted).
    ZStore::Storable* storable();

    Tree mTree;
    DeclarationContext* mContext = nullptr;
    ZStore::Storable* mStorable = nullptr;
    bool mStorableLookedUp = false;
    // Entries of writable attributes: without any, an update pass has nothing to pull
    // and reads no attribute.
    uint32_t mWritableCount = 0;
};

// The attribute base of an object class. `Impl` is the class's component base,
// which lists ZShell::AttributeProvider and ZShell::AttributeOwner among its
// interfaces; the class implements declareAttributes. A class that overrides
// attributeChanged calls this one first.
template <class Impl>
class AttributeProviderBase : public Impl, public AttributeProviderCore {
    static_assert(std::is_base_of_v<AttributeProvider, Impl> && std::is_base_of_v<AttributeOwner, Impl>,
                  "the component base lists AttributeProvider and AttributeOwner");

public:
    using Impl::Impl;

    // The attribute of the key with a reference, or kNoSuchAttribute (nothing raised,
    // `out` untouched) when the object declares none.
    ZUtils::Result getAttribute(uint32_t id, uint32_t slot, Attribute** out) override
    {
        return lookupAttribute(id, slot, out);
    }
    // A new collector holding every attribute: those made already in key order, then
    // the others in declaration order.
    ZUtils::Result getAttributes(ZUtils::UnknownCollector** out) override { return listAttributes(out); }

    ZUtils::Result attributeAdded(uint32_t, uint32_t, Attribute*) override { return ZUtils::kSuccess; }
    ZUtils::Result attributeRemoved(uint32_t, uint32_t, Attribute* attribute) override
    {
        dropAttribute(attribute);
        return ZUtils::kSuccess;
    }
    // Marks the object modified in its database; the attribute may be null (a member
    // changed through the object's own setter).
    ZUtils::Result attributeChanged(uint32_t, uint32_t, Attribute*) override
    {
        markChanged();
        return ZUtils::kSuccess;
    }

protected:
    AttributeOwner* ownerSide() final { return static_cast<AttributeOwner*>(this); }
    ZUtils::Unknown* self() final { return static_cast<AttributeProvider*>(this); }
};

} // namespace ZShell
