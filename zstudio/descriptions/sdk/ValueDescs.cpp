#include "zsdescriptions/ValueDescs.h"

#include "zsdescriptions/StudioServices.h"

namespace ZStudio {

namespace {

// Makes the host object with interface I and gives it its texts.
template <class I>
ZUtils::Ptr<I> makeValueDesc(const ZUtils::UUID& classId, const ValueTexts& texts)
{
    ZUtils::Ptr<I> description;
    if (ZUtils::failed(description.create(classId)))
        return description;
    setNameAndHelp(description.get(), texts.key, texts.label, texts.tip, texts.help);
    description->setLabel(texts.label);
    return description;
}

ZUtils::Result setUIntLimit(ValueRangeDesc* description, ZUtils::Result (ValueRangeDesc::*set)(Variant*),
                            uint32_t value)
{
    ZUtils::Ptr<Variant> variant = newVariant();
    if (!variant)
        return ZUtils::kFailure;
    variant->setUInt(value);
    return (description->*set)(variant.get());
}

} // namespace

ZUtils::Ptr<ControlDesc> makeGroupDesc(const char* label, int32_t option)
{
    ZUtils::Ptr<GroupDesc> description;
    if (ZUtils::failed(description.create(kGroupDescClass)))
        return {};
    description->setLabel(label);
    description->setOption(option);
    ZUtils::Ptr<PopupHelp> help;
    if (ZUtils::succeeded(help.query(description.get()))) {
        help->setTip("");
        help->setHelp("");
    }
    return ZUtils::Ptr<ControlDesc>(description.get());
}

ZUtils::Ptr<ControlDesc> makeTextValueDesc(const ValueTexts& texts, int32_t option)
{
    ZUtils::Ptr<TextValueDesc> description = makeValueDesc<TextValueDesc>(kTextValueDescClass, texts);
    if (description)
        description->setOption(option);
    return ZUtils::Ptr<ControlDesc>(description.get());
}

ZUtils::Ptr<ControlDesc> makeVectorValueDesc(const ValueTexts& texts, int32_t option)
{
    ZUtils::Ptr<VectorValueDesc> description = makeValueDesc<VectorValueDesc>(kPlainValueDescClass, texts);
    if (description)
        description->setOption(option);
    return ZUtils::Ptr<ControlDesc>(description.get());
}

ZUtils::Ptr<ControlDesc> makeUIntValueDesc(const ValueTexts& texts, int32_t option, uint32_t minimum, uint32_t maximum,
                                           uint32_t defaultValue)
{
    ZUtils::Ptr<ValueRangeDesc> description = makeValueDesc<ValueRangeDesc>(kRangeValueDescClass, texts);
    if (!description)
        return {};
    description->setOption(option);
    setUIntLimit(description.get(), &ValueRangeDesc::setMinimum, minimum);
    setUIntLimit(description.get(), &ValueRangeDesc::setMaximum, maximum);
    setUIntLimit(description.get(), &ValueRangeDesc::setDefault, defaultValue);
    return ZUtils::Ptr<ControlDesc>(description.get());
}

ZUtils::Ptr<ControlDesc> makeObjectValueDesc(const ValueTexts& texts, const ZUtils::UUID& accepted, int32_t number,
                                             bool first, bool second)
{
    ZUtils::Ptr<ObjectFilter> filter;
    if (ZUtils::failed(filter.create(kObjectFilterClass)))
        return {};
    filter->setInterfaceId(accepted);
    filter->setOption(0);
    ZUtils::Ptr<ObjectValueDesc> description = makeValueDesc<ObjectValueDesc>(kObjectValueDescClass, texts);
    if (!description)
        return {};
    description->setFilter(filter.get());
    description->setSettings(number, first, second);
    return ZUtils::Ptr<ControlDesc>(description.get());
}

} // namespace ZStudio
