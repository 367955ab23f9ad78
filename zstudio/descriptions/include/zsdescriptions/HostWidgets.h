// The parent the host hands a control description when it asks for a new handler: the
// Qt widget the handler's widget goes into. A plug-in's own handler finds it so:
//
//     QWidget* inside = ZStudio::parentWidgetOf(parent);   // null for another parent
#pragma once

#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

class QWidget;

namespace ZStudio {

class WidgetParent : public ZUtils::Unknown {
public:
    Z_INTERFACE(WidgetParent, ZUtils::Unknown, "{3F0B9C61-8D2E-4A7B-B1C5-6E9D2A4F8073}");
    virtual QWidget* widget() = 0;
};

// The widget of a parent given to createHandler; null for another kind of parent.
inline QWidget* parentWidgetOf(ZUtils::Unknown* parent)
{
    ZUtils::Ptr<WidgetParent> holder;
    if (!parent || ZUtils::failed(holder.query(parent)))
        return nullptr;
    return holder->widget();
}

} // namespace ZStudio
