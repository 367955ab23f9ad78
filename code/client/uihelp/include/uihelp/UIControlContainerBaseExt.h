// The shared implementation of every container: its children (index 0 at the bottom,
// the last on top and first to get the pointer), the optional layout, the focus
// control, and the opacity and visibility it pushes down to its children.
//
//     class GroupImpl final : public HV::UIControlContainerBaseExt<HV::UIControlContainer> {};
#pragma once

#include <stdint.h>

#include <algorithm>
#include <vector>

#include "uihelp/UIControlBaseExt.h"
#include "zutils/LogSite.h"

namespace HV {

inline constexpr const char* kUICategory = "ui";

template <class T, class... Extra>
class UIControlContainerBaseExt : public UIControlBaseExt<T, Extra...> {
    using Base = UIControlBaseExt<T, Extra...>;

public:
    ~UIControlContainerBaseExt() override = default;

    ZUtils::Result addControl(UIControl* control) override
    {
        ZUtils::Ptr<UIControlContainer> parent;
        ZUtils::Result result = control->getParent(parent.put());
        if (ZUtils::failed(result))
            return result;
        if (parent.get() == this->mainInterface())
            return ZUtils::kFalse;
        if (parent)
            return ZUtils::raiseError(ZUtils::kFailure, "Detach control from parent before adding to another container",
                                      sCategory.id());
        result = control->setParent(this->mainInterface());
        if (ZUtils::failed(result))
            return result;
        mChildren.emplace_back(control);
        Base::requestLayout();
        return ZUtils::kSuccess;
    }

    ZUtils::Result removeControl(UIControl* control) override
    {
        auto found = std::find_if(mChildren.begin(), mChildren.end(),
                                  [&](const ZUtils::Ptr<UIControl>& child) { return child.get() == control; });
        if (found == mChildren.end()) {
            Z_LOG_WARNING(kUICategory,
                          "Attempting to remove a control from a container that does not contain the control");
            return ZUtils::kFalse;
        }
        ZUtils::Result result = control->setParent(nullptr);
        if (ZUtils::failed(result))
            return result;
        mChildren.erase(found);
        Base::requestLayout();
        return ZUtils::kSuccess;
    }

    uint32_t controlCount() override { return static_cast<uint32_t>(mChildren.size()); }
    UIControl* getControl(uint32_t index) override
    {
        return index < mChildren.size() ? mChildren[index].get() : nullptr;
    }

    ZUtils::Result findControl(uint32_t command, UIControl** out) override
    {
        if (this->mCommand == command) {
            return ZUtils::handOut(this->mainInterface(), out);
        }
        for (const ZUtils::Ptr<UIControl>& child : mChildren) {
            ZUtils::Ptr<UIControlContainer> container;
            if (ZUtils::succeeded(container.query(child.get()))) {
                if (ZUtils::succeeded(container->findControl(command, out)))
                    return ZUtils::kSuccess;
            } else if (child->getCommand() == command) {
                return ZUtils::handOut(child, out);
            }
        }
        return ZUtils::kFailure;
    }

    ZUtils::Result getMargins(float (&margins)[4]) override
    {
        std::fill(std::begin(margins), std::end(margins), 0.0f);
        return ZUtils::kSuccess;
    }

    void doLayout() override
    {
        if (mLayout) {
            mLayout->layout(this->mainInterface());
            return;
        }
        for (const ZUtils::Ptr<UIControl>& child : snapshot()) {
            ZUtils::Ptr<UIControlContainer> container;
            if (ZUtils::succeeded(container.query(child.get())))
                container->doLayout();
        }
    }

    ZUtils::Result setLayout(UILayout* layout) override
    {
        Base::requestLayout();
        mLayout = layout;
        return ZUtils::kSuccess;
    }
    ZUtils::Result getLayout(UILayout** out) override { return ZUtils::handOut(mLayout, out); }

    ZUtils::Result setFocusControl(FocusReceiver* control) override
    {
        ZUtils::Ptr<UIControl> asControl;
        if (!control || ZUtils::failed(asControl.query(control)))
            return ZUtils::kFailure;
        mFocusControl = control;
        return ZUtils::kSuccess;
    }

    ZUtils::Result draw(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                        ZUtils::Unknown* extra, uint32_t flags) override
    {
        if (!this->isLive())
            return ZUtils::kSuccess;
        ZUtils::Result result = Base::draw(context, device, profile, extra, flags);
        for (const ZUtils::Ptr<UIControl>& child : snapshot())
            child->draw(context, device, profile, extra, flags);
        return result;
    }

    ZUtils::Result setDrawLayer(uint32_t layer) override
    {
        Base::setDrawLayer(layer);
        for (const ZUtils::Ptr<UIControl>& child : snapshot()) {
            ZUtils::Result result = child->setDrawLayer(layer);
            if (ZUtils::failed(result))
                return result;
        }
        return ZUtils::kSuccess;
    }

    ZUtils::Result invalidate() override
    {
        this->updateBounds();
        for (size_t i = mChildren.size(); i-- > 0;)
            mChildren[i]->invalidate();
        return ZUtils::kSuccess;
    }

    ZUtils::Result pointerMoved(const ZMath::Vec2<float>& previous, const ZMath::Vec2<float>& current) override
    {
        Base::pointerMoved(previous, current);
        std::vector<ZUtils::Ptr<UIControl>> children = snapshot();
        for (size_t i = children.size(); i-- > 0;)
            if (children[i]->hitTest(previous) || children[i]->hitTest(current))
                children[i]->pointerMoved(previous, current);
        return ZUtils::kSuccess;
    }

    bool pointerClicked(const ZMath::Vec2<float>& point, int32_t button) override
    {
        return routePointer(point, button, &UIControl::pointerClicked) || Base::pointerClicked(point, button);
    }
    bool pointerReleased(const ZMath::Vec2<float>& point, int32_t button) override
    {
        return routePointer(point, button, &UIControl::pointerReleased) || Base::pointerReleased(point, button);
    }
    bool pointerPressed(const ZMath::Vec2<float>& point, int32_t button) override
    {
        return routePointer(point, button, &UIControl::pointerPressed) || Base::pointerPressed(point, button);
    }

    ZUtils::Result attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute) override
    {
        bool appeared = false;
        if (id == UIAttrAlpha) {
            for (const ZUtils::Ptr<UIControl>& child : snapshot())
                setUIFloat(child.get(), UIAttrAlpha, this->mAlpha);
            appeared = this->mPreviousAlpha == 0.0f && this->mAlpha > 0.0f;
        } else if (id == UIAttrVisible) {
            for (const ZUtils::Ptr<UIControl>& child : snapshot())
                setUIBool(child.get(), UIAttrVisible, this->mVisible);
            appeared = this->mVisible;
        }
        if (appeared && mFocusControl) {
            ZUtils::Ptr<UIManager> manager(kUIManagerClass);
            if (manager)
                manager->setFocus(mFocusControl.get());
        }
        return Base::attributeChanged(id, slot, attribute);
    }

protected:
    // The children as they are now: handlers may change the list while it is walked.
    std::vector<ZUtils::Ptr<UIControl>> snapshot() const { return mChildren; }

    std::vector<ZUtils::Ptr<UIControl>> mChildren;
    ZUtils::Ptr<UILayout> mLayout;
    ZUtils::Ptr<FocusReceiver> mFocusControl;

    // The topmost child under the point that takes the event; false when none does.
    bool routePointer(const ZMath::Vec2<float>& point, int32_t button,
                      bool (UIControl::*operation)(const ZMath::Vec2<float>&, int32_t))
    {
        std::vector<ZUtils::Ptr<UIControl>> children = snapshot();
        for (size_t i = children.size(); i-- > 0;)
            if (children[i]->hitTest(point) && (children[i].get()->*operation)(point, button))
                return true;
        return false;
    }

private:
    static inline ZUtils::LogCategory sCategory{kUICategory};
};

} // namespace HV
