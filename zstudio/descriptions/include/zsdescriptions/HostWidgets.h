// The parent the host hands a control description when it asks for a new handler: the
// Qt widget the handler's widget goes into, and the flags of the handler. A plug-in's own handler finds it so:
//
//     QWidget* inside = ZStudio::parentWidgetOf(parent);   // null for another parent
#pragma once

#include <stdint.h>

#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

class QWidget;

namespace ZStudio {

class WidgetParent : public ZUtils::Unknown {
public:
    Z_INTERFACE(WidgetParent, ZUtils::Unknown, "{3F0B9C61-8D2E-4A7B-B1C5-6E9D2A4F8073}");
    virtual QWidget* widget() = 0;
    // The flags the handler is made with (kExpandedRowsFlag ...), which a group hands
    // on to the handlers of its controls.
    virtual uint32_t handlerFlags() { return 0; }
};

// Handler flag: the wide form of property group boxes, with one row per part of a
// value (each component of a vector) where a handler offers them.
inline constexpr uint32_t kExpandedRowsFlag = 0x100;

// The parent of the handlers made in the widget, with their flags; the widget is not
// held (it outlives the handlers made in it).
ZUtils::Ptr<WidgetParent> widgetParent(QWidget* widget, uint32_t flags = 0);

// The flags of a parent given to createHandler; 0 for another kind of parent.
inline uint32_t handlerFlagsOf(ZUtils::Unknown* parent)
{
    ZUtils::Ptr<WidgetParent> holder;
    if (!parent || ZUtils::failed(holder.query(parent)))
        return 0;
    return holder->handlerFlags();
}

// The widget of a parent given to createHandler; null for another kind of parent.
inline QWidget* parentWidgetOf(ZUtils::Unknown* parent)
{
    ZUtils::Ptr<WidgetParent> holder;
    if (!parent || ZUtils::failed(holder.query(parent)))
        return nullptr;
    return holder->widget();
}

} // namespace ZStudio
