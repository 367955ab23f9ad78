#include "HostDescriptions.h"

#include "HostHandlers.h"
#include "zsdescriptions/StudioServices.h"

namespace ZStudioHost {

namespace {

class WidgetParentImpl final : public ZUtils::Implement<WidgetParent> {
public:
    explicit WidgetParentImpl(QWidget* widget) : mWidget(widget) {}
    QWidget* widget() override { return mWidget; }

private:
    QWidget* mWidget;
};

} // namespace

ZUtils::Ptr<WidgetParent> widgetParent(QWidget* widget)
{
    return ZUtils::make<WidgetParentImpl>(widget);
}

QWidget* parentWidget(ZUtils::Unknown* parent)
{
    ZUtils::Ptr<WidgetParent> holder;
    if (!parent || ZUtils::failed(holder.query(parent)))
        return nullptr;
    return holder->widget();
}

ZUtils::Result GroupDescImpl::createHandler(ZUtils::Unknown* parent, ZStudio::ControlHandler** out,
                                            ZStudio::Control* control)
{
    return makeGroupHandler(control, parentWidget(parent), out);
}

template <class I>
ZUtils::Result ValueDescBase<I>::createValueHandler(ZStudio::Value* value, ZUtils::Unknown* parent, uint32_t,
                                                    ZStudio::ControlHandler** out)
{
    return makeValueHandler(mKind, value, this, parentWidget(parent), out);
}

template class ValueDescBase<ZStudio::TextValueDesc>;
template class ValueDescBase<ZStudio::PlainValueDesc>;
template class ValueDescBase<ZStudio::ValueDesc>;
template class ValueDescBase<ZStudio::ValueRangeDesc>;
template class ValueDescBase<ZStudio::ChoiceValueDesc>;
template class ValueDescBase<ZStudio::ObjectValueDesc>;

ZUtils::Result RangeDescImpl::give(const ZUtils::Ptr<ZStudio::Variant>& held, ZStudio::Variant** out)
{
    *out = held.get();
    if (!*out)
        return ZUtils::kFailure;
    (*out)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result RangeDescImpl::copy(ZUtils::Ptr<ZStudio::Variant>& held, ZStudio::Variant* given)
{
    held.reset();
    if (!given)
        return ZUtils::kSuccess;
    held = ZStudio::newVariant();
    return held ? held->assign(given) : ZUtils::kFailure;
}

ZUtils::Result ChoiceDescImpl::addChoice(const char* text)
{
    mChoices.emplace_back(text ? text : "");
    return ZUtils::kSuccess;
}

ZUtils::Result ObjectFilterImpl::setInterfaceId(const ZUtils::UUID& id)
{
    mInterface = id;
    return ZUtils::kSuccess;
}

ZUtils::Result ObjectFilterImpl::setOption(int32_t)
{
    return ZUtils::kSuccess;
}

bool ObjectFilterImpl::accepts(ZUtils::Unknown* object) const
{
    ZUtils::Ptr<ZUtils::Unknown> answered;
    return object && ZUtils::succeeded(object->queryInterface(mInterface, answered.putVoid()));
}

ZUtils::Result ObjectDescImpl::setFilter(ZStudio::ObjectFilter* filter)
{
    mFilter = ZUtils::Ptr<ObjectFilterImpl>(dynamic_cast<ObjectFilterImpl*>(filter));
    return ZUtils::kSuccess;
}

ZUtils::Result ObjectDescImpl::setSettings(int32_t, bool, bool)
{
    return ZUtils::kSuccess;
}

} // namespace ZStudioHost
