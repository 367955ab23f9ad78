// Reading and writing a control's attributes (slot 0) by symbol, so that the control
// hears of every change it did not make itself.
#pragma once

#include <stdint.h>

#include "zshell/Attribute.h"
#include "zutils/Ptr.h"

namespace HV {

// The attribute of the object's symbol at slot 0; null when it has none.
inline ZUtils::Ptr<ZShell::Attribute> uiAttribute(ZUtils::Unknown* object, uint32_t symbol)
{
    ZUtils::Ptr<ZShell::AttributeProvider> provider;
    ZUtils::Ptr<ZShell::Attribute> attribute;
    if (object && ZUtils::succeeded(provider.query(object)))
        provider->getAttribute(symbol, 0, attribute.put());
    return attribute;
}

inline float getUIFloat(ZUtils::Unknown* object, uint32_t symbol, float fallback)
{
    ZUtils::Ptr<ZShell::Attribute> attribute = uiAttribute(object, symbol);
    return attribute ? attribute->getFloat() : fallback;
}

inline ZMath::Vec2<float> getUIVec2f(ZUtils::Unknown* object, uint32_t symbol)
{
    ZMath::Vec2<float> value(0.0f, 0.0f);
    if (ZUtils::Ptr<ZShell::Attribute> attribute = uiAttribute(object, symbol))
        attribute->getVec2f(value);
    return value;
}

inline ZMath::Box2f getUIBox2f(ZUtils::Unknown* object, uint32_t symbol)
{
    ZMath::Box2f value(0.0f, 0.0f, 0.0f, 0.0f);
    if (ZUtils::Ptr<ZShell::Attribute> attribute = uiAttribute(object, symbol))
        attribute->getBox2f(value);
    return value;
}

inline ZUtils::Result setUIFloat(ZUtils::Unknown* object, uint32_t symbol, float value)
{
    ZUtils::Ptr<ZShell::Attribute> attribute = uiAttribute(object, symbol);
    return attribute ? attribute->setFloat(value) : ZUtils::kFailure;
}

inline ZUtils::Result setUIBool(ZUtils::Unknown* object, uint32_t symbol, bool value)
{
    ZUtils::Ptr<ZShell::Attribute> attribute = uiAttribute(object, symbol);
    return attribute ? attribute->setBool(value) : ZUtils::kFailure;
}

inline ZUtils::Result setUIUInt(ZUtils::Unknown* object, uint32_t symbol, uint32_t value)
{
    ZUtils::Ptr<ZShell::Attribute> attribute = uiAttribute(object, symbol);
    return attribute ? attribute->setUInt(value) : ZUtils::kFailure;
}

inline ZUtils::Result setUIVec2f(ZUtils::Unknown* object, uint32_t symbol, const ZMath::Vec2<float>& value)
{
    ZUtils::Ptr<ZShell::Attribute> attribute = uiAttribute(object, symbol);
    return attribute ? attribute->setVec2f(value) : ZUtils::kFailure;
}

} // namespace HV
