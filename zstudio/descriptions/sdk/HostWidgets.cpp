/*
 * Wraps a Qt widget and handler flags in a WidgetParent object. The widget is held by plain
 * pointer: the wrapper neither owns nor deletes it, so the widget must outlive its use through the
 * wrapper.
 */
#include "zsdescriptions/HostWidgets.h"

#include "zutils/Implement.h"

namespace ZStudio {

namespace {

class WidgetParentImpl final : public ZUtils::Implement<WidgetParent> {
public:
    WidgetParentImpl(QWidget* widget, uint32_t flags) : mWidget(widget), mFlags(flags) {}
    QWidget* widget() override { return mWidget; }
    uint32_t handlerFlags() override { return mFlags; }

private:
    QWidget* mWidget;
    uint32_t mFlags;
};

} // namespace

ZUtils::Ptr<WidgetParent> widgetParent(QWidget* widget, uint32_t flags)
{
    return ZUtils::make<WidgetParentImpl>(widget, flags);
}

} // namespace ZStudio
