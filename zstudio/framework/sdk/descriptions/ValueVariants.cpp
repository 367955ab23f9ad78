/*
 * Builds the host objects that carry typed values and descriptions to the editor. The functions
 * that make variants run through variantWith, which creates a host variant and lets a small setter
 * fill it, so they differ just in the setter they call. The description functions either ask a
 * control for the description it already has or create a new one for object values. Failures come
 * back as null pointers and not as result codes, so callers test the pointer.
 */
#include "zsframework/ValueVariants.h"

#include "zsdescriptions/StudioServices.h"
#include "zsframework/EditorFunctions.h"

namespace ZStudio {

namespace {

// A new variant given the value by `set` (null without a host variant).
template <class Set>
ZUtils::Ptr<Variant> variantWith(Set set)
{
    // The setter runs before this function returns, so the lambdas below may capture their
    // arguments by reference. It is not called without a variant, so they need not test their
    // pointer.
    ZUtils::Ptr<Variant> variant = newVariant();
    if (variant)
        set(variant.get());
    return variant;
}

} // namespace

ZUtils::Ptr<Variant> createBoolVariant(bool value)
{
    return variantWith([value](Variant* variant) { variant->setBool(value); });
}

ZUtils::Ptr<Variant> createUIntVariant(uint32_t value)
{
    return variantWith([value](Variant* variant) { variant->setUInt(value); });
}

ZUtils::Ptr<Variant> createIntVariant(int32_t value)
{
    return variantWith([value](Variant* variant) { variant->setInt(value); });
}

ZUtils::Ptr<Variant> createFloatVariant(float value)
{
    return variantWith([value](Variant* variant) { variant->setFloat(value); });
}

ZUtils::Ptr<Variant> createVec4fVariant(const ZMath::Vec4f& value)
{
    return variantWith([&value](Variant* variant) { variant->setVec4(value); });
}

ZUtils::Ptr<Variant> createInt8Variant(int8_t value)
{
    return variantWith([value](Variant* variant) { variant->setInt8(value); });
}

ZUtils::Ptr<Variant> createUInt8Variant(uint8_t value)
{
    return variantWith([value](Variant* variant) { variant->setUInt8(value); });
}

ZUtils::Ptr<Variant> createStringVariant(const char* value)
{
    return variantWith([value](Variant* variant) { variant->setText(value); });
}

ZUtils::Ptr<Variant> createObjectVariant(ZUtils::Unknown* value)
{
    return variantWith([value](Variant* variant) { variant->setObject(value); });
}

ZUtils::Ptr<Variant> createUUIDVariant(const ZUtils::UUID& value)
{
    return variantWith([&value](Variant* variant) { variant->setUUID(value); });
}

ZUtils::Ptr<Variant> createVec2fVariant(const ZMath::Vec2<float>& value)
{
    return variantWith([&value](Variant* variant) { variant->setVec2(value); });
}

ZUtils::Ptr<Variant> createVec3fVariant(const ZMath::Vec3<float>& value)
{
    return variantWith([&value](Variant* variant) { variant->setVec3(value); });
}

ZUtils::Ptr<Variant> createQuat4fVariant(const ZMath::Quat4f& value)
{
    return variantWith([&value](Variant* variant) { variant->setQuat(value); });
}

ZUtils::Ptr<Variant> createMatrix4fVariant(const ZMath::Matrix4f& value)
{
    return variantWith([&value](Variant* variant) { variant->setMatrix(value); });
}

ZUtils::Ptr<Variant> createBox2fVariant(const ZMath::Box2f& value)
{
    return variantWith([&value](Variant* variant) { variant->setBox2(value); });
}

ZUtils::Ptr<Variant> createBox3fVariant(const ZMath::Box3f& value)
{
    return variantWith([&value](Variant* variant) { variant->setBox3(value); });
}

ZUtils::Ptr<ControlDesc> getDescPtr(Control* control)
{
    ZUtils::Ptr<ControlDesc> description;
    // A null control and a failed call end the same way: the pointer is reset so that nothing half
    // filled gets out.
    if (!control || ZUtils::failed(control->getDesc(description.put())))
        description.reset();
    return description;
}

ZUtils::Ptr<GroupDesc> getPageDesc(Control* control)
{
    ZUtils::Ptr<ControlDesc> description = getDescPtr(control);
    ZUtils::Ptr<GroupDesc> page;
    // A control whose description is not a GroupDesc gives null too, so the result also tells
    // whether the control has a group description.
    if (!description || ZUtils::failed(page.query(description.get())))
        page.reset();
    return page;
}

ZUtils::Ptr<ObjectValueDesc> createFilteredObjectValueDesc(const char* key, const char* label, const char* tip,
                                                           const char* help, ObjectFilter* filter, int32_t firstOption,
                                                           int32_t secondOption, int32_t thirdOption)
{
    ZUtils::Ptr<ObjectValueDesc> desc;
    if (ZUtils::failed(desc.create(kObjectValueDescClass)) || !desc)
        return {};
    setNameAndHelp(desc.get(), key, label, tip, help);
    desc->setLabel(label);
    // Without a filter the description stays as it was created.
    if (filter)
        desc->setFilter(filter);
    // The first option is passed on as a number. The other two are flags: 0 means false, and
    // another value such as 2 or -1 means true.
    desc->setSettings(firstOption, secondOption != 0, thirdOption != 0);
    return desc;
}

} // namespace ZStudio
