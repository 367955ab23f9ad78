#include "HostPaletteImpl.h"

#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/StudioServices.h"

namespace ZStudioHost {

HostPaletteImpl::HostPaletteImpl()
    : mColours{
          {ZStudio::kLineColour[0], {0.1f, 0.1f, 0.1f, 1.0f}},  {ZStudio::kLineColour[1], {0.9f, 0.55f, 0.1f, 1.0f}},
          {ZStudio::kLineColour[2], {0.2f, 0.4f, 0.9f, 1.0f}},  {ZStudio::kFillColour[0], {0.85f, 0.85f, 0.85f, 1.0f}},
          {ZStudio::kFillColour[1], {1.0f, 0.85f, 0.5f, 1.0f}}, {ZStudio::kFillColour[2], {0.7f, 0.8f, 1.0f, 1.0f}},
          {ZStudio::kTextColour[0], {0.0f, 0.0f, 0.0f, 1.0f}},  {ZStudio::kTextColour[1], {0.1f, 0.1f, 0.3f, 1.0f}}}
{}

ZMath::Vec4f* HostPaletteImpl::find(const ZUtils::UUID& id)
{
    for (auto& [colourId, colour] : mColours)
        if (colourId == id)
            return &colour;
    return nullptr;
}

ZUtils::Result HostPaletteImpl::getColor(const ZUtils::UUID& id, ZMath::Vec4f* out)
{
    const ZMath::Vec4f* colour = find(id);
    if (!colour || !out)
        return ZUtils::kInvalidData;
    *out = *colour;
    return ZUtils::kSuccess;
}

ZUtils::Result HostPaletteImpl::getColorPreference(const ZUtils::UUID& id, ZUtils::Unknown** out)
{
    if (out)
        *out = nullptr;
    return find(id) ? ZUtils::kNotImplemented : ZUtils::kInvalidData;
}

ZUtils::Result HostPaletteImpl::setColor(const ZUtils::UUID& id, const ZMath::Vec4f& colour)
{
    ZMath::Vec4f* held = find(id);
    if (!held)
        return ZUtils::kInvalidData;
    if (*held == colour)
        return ZUtils::kSuccess;
    *held = colour;
    ZMessage::CMessage message;
    ZMessage::CField value;
    ZUtils::Ptr<ZStudio::MessageService> messages = ZStudio::getMessageService();
    if (!message || !value || !messages)
        return ZUtils::kSuccess;
    message->setType(ZStudio::kPaletteChangedMessage);
    message->setInterfaceId(ZStudio::Palette::kIID);
    message->addUUIDField(ZStudio::kPaletteColourField, id);
    value->setId(ZStudio::kNewValueField);
    value->setVec4f(colour);
    message->addField(value.get());
    messages->send(static_cast<ZStudio::Palette*>(this), nullptr, message.get());
    return ZUtils::kSuccess;
}

} // namespace ZStudioHost
