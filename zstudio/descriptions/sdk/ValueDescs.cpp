/*
 * Builds the description objects that carry a value's texts, option and, by kind, its limits,
 * choices or object filter. The public functions choose an interface and a class id, and the value
 * kinds go through makeValueDesc, which creates the object and gives it its texts. A null result
 * means that an object could not be created, and callers must test for it. The results of the
 * later setters do not reach the caller.
 */
#include "zsdescriptions/ValueDescs.h"

#include <type_traits>

#include "zsdescriptions/StudioServices.h"

namespace ZStudio {

namespace {

// Makes the host object with interface I and gives it its texts.
template <class I>
ZUtils::Ptr<I> makeValueDesc(const ZUtils::UUID& classId, const ValueTexts& texts)
{
    ZUtils::Ptr<I> description;
    // The pointer is null here, and the callers below test it before they go on.
    if (ZUtils::failed(description.create(classId)))
        return description;
    // The label doubles as the title, so a description with neither tip nor help still gets both,
    // made from its label.
    setNameAndHelp(description.get(), texts.key, texts.label, texts.tip, texts.help);
    description->setLabel(texts.label);
    return description;
}

// Hands the number to the description's setter in a new variant.
template <class T>
ZUtils::Result setLimit(ValueRangeDesc* description, ZUtils::Result (ValueRangeDesc::*set)(Variant*), T value)
{
    // Each limit gets a variant of its own, so a setter that keeps the pointer does not see it
    // change when the next limit is set.
    ZUtils::Ptr<Variant> variant = newVariant();
    if (!variant)
        return ZUtils::kFailure;
    // Decided at compile time. Only float is tested for, and any other T goes to setUInt; the
    // callers below pass float or uint32_t.
    if constexpr (std::is_same_v<T, float>)
        variant->setFloat(value);
    else
        variant->setUInt(value);
    // The setter comes in as a member pointer, so one function serves the minimum, maximum,
    // default and increment.
    return (description->*set)(variant.get());
}

// A ranged description with its texts and option, the limits, then the third number
// (the default or the increment).
template <class T>
ZUtils::Ptr<ControlDesc> makeRangeDesc(const ValueTexts& texts, int32_t option, T minimum, T maximum,
                                       ZUtils::Result (ValueRangeDesc::*setThird)(Variant*), T third)
{
    ZUtils::Ptr<ValueRangeDesc> description = makeValueDesc<ValueRangeDesc>(kRangeValueDescClass, texts);
    if (!description)
        return {};
    description->setOption(option);
    setLimit(description.get(), &ValueRangeDesc::setMinimum, minimum);
    setLimit(description.get(), &ValueRangeDesc::setMaximum, maximum);
    // One T is deduced from the three numbers, so a caller has to pass them with the same type.
    setLimit(description.get(), setThird, third);
    return description;
}

// A description of interface I with its texts and option.
template <class I>
ZUtils::Ptr<ControlDesc> makeOptionValueDesc(const ZUtils::UUID& classId, const ValueTexts& texts, int32_t option)
{
    // The class id must belong to an object that answers I, since the option is set through that
    // interface.
    ZUtils::Ptr<I> description = makeValueDesc<I>(classId, texts);
    if (description)
        description->setOption(option);
    return description;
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
    // A group is made without tip or help arguments, so both are set to empty strings. An object
    // without PopupHelp is still returned.
    if (ZUtils::succeeded(help.query(description.get()))) {
        help->setTip("");
        help->setHelp("");
    }
    return description;
}

ZUtils::Ptr<ControlDesc> makeTextValueDesc(const ValueTexts& texts, int32_t option)
{
    return makeOptionValueDesc<TextValueDesc>(kTextValueDescClass, texts, option);
}

ZUtils::Ptr<ControlDesc> makePlainValueDesc(const ValueTexts& texts, int32_t option)
{
    return makeOptionValueDesc<PlainValueDesc>(kPlainValueDescClass, texts, option);
}

ZUtils::Ptr<ControlDesc> createColorValueDesc(const ValueTexts& texts, int32_t option)
{
    // Colour and matrix descriptions use the plain ValueDesc interface and differ from each other
    // by class id alone.
    return makeOptionValueDesc<ValueDesc>(kColourValueDescClass, texts, option);
}

// The last number is the default. createUIntValueDesc takes the same argument types but treats the
// last one as the increment, so the compiler cannot catch a mix-up: a final 5 sets the default
// here and the step there.
ZUtils::Ptr<ControlDesc> makeUIntValueDesc(const ValueTexts& texts, int32_t option, uint32_t minimum, uint32_t maximum,
                                           uint32_t defaultValue)
{
    return makeRangeDesc(texts, option, minimum, maximum, &ValueRangeDesc::setDefault, defaultValue);
}

ZUtils::Ptr<ControlDesc> createUIntValueDesc(const ValueTexts& texts, int32_t option, uint32_t minimum,
                                             uint32_t maximum, uint32_t increment)
{
    return makeRangeDesc(texts, option, minimum, maximum, &ValueRangeDesc::setIncrement, increment);
}

ZUtils::Ptr<ControlDesc> makeFloatValueDesc(const ValueTexts& texts, int32_t option, float minimum, float maximum,
                                            float increment)
{
    return makeRangeDesc(texts, option, minimum, maximum, &ValueRangeDesc::setIncrement, increment);
}

ZUtils::Ptr<ControlDesc> makeObjectValueDesc(const ValueTexts& texts, const ZUtils::UUID& accepted, int32_t number,
                                             bool first, bool second)
{
    // The filter is made first, so if that fails no description is created at all.
    ZUtils::Ptr<ObjectFilter> filter;
    if (ZUtils::failed(filter.create(kObjectFilterClass)))
        return {};
    // The filter is set up in full before the description receives it.
    filter->setInterfaceId(accepted);
    filter->setOption(0);
    ZUtils::Ptr<ObjectValueDesc> description = makeValueDesc<ObjectValueDesc>(kObjectValueDescClass, texts);
    if (!description)
        return {};
    description->setFilter(filter.get());
    description->setSettings(number, first, second);
    return description;
}

ZUtils::Ptr<ControlDesc> makeMatrixValueDesc(const ValueTexts& texts, int32_t option)
{
    return makeOptionValueDesc<ValueDesc>(kMatrixValueDescClass, texts, option);
}

ZUtils::Ptr<ControlDesc> createChoiceValueDesc(const ValueTexts& texts, int32_t option,
                                               std::initializer_list<const char*> choices)
{
    ZUtils::Ptr<ChoiceValueDesc> description = makeValueDesc<ChoiceValueDesc>(kChoiceValueDescClass, texts);
    if (!description)
        return {};
    description->setOption(option);
    // Choices are added in the order of the list, after the option is set. An empty list gives a
    // description without choices, not a failure.
    for (const char* choice : choices)
        description->addChoice(choice);
    return description;
}

} // namespace ZStudio
