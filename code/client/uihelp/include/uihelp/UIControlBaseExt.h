// The shared implementation of every control: the event source, the attributes
// (command, rectangle, position, size, opacity, visibility), the bounds, the hit test,
// hover tracking, the pointer events and the cached draw block.
//
//     class ButtonImpl final : public HV::UIControlBaseExt<HV::UIButton> {
//         ZUtils::Result createDrawBlock(HV::UIDrawBlock** out) override;   // its picture
//         ...
//     };
//
// A control is live while its opacity (read through its attribute) is above 0 and it
// is visible; a control that is not live does not draw, hit or react to the pointer.
// Every read of the parent's rectangle and of the own opacity goes through the
// attributes, so that bound generators drive them.
#pragma once

#include <stdint.h>

#include <initializer_list>

#include "uihelp/UIAttributeAccess.h"
#include "uihelp/UIControl.h"
#include "uihelp/UIDrawBlock.h"
#include "uihelp/UIManager.h"
#include "zattributes/AttributeProviderBase.h"
#include "zdraw/Renderer.h"
#include "zdrawstates/States.h"
#include "zshellext/EventSourceBase.h"
#include "zutils/Implement.h"

namespace HV {

// Reference counting and interface look-up of a control over its interface T: T's
// chain first (down to Unknown), then the attribute faces, then the extra interfaces.
template <class T, class... Extra>
class UIControlComponent : public ZShellExt::EventSourceBaseExt<T>,
                           public ZShell::AttributeProvider,
                           public ZShell::AttributeOwner,
                           public Extra...,
                           public ZUtils::ComponentMemory {
public:
    virtual ~UIControlComponent() = default;

    ZUtils::Result queryInterface(const ZUtils::UUID& id, void** out) override
    {
        void* found = nullptr;
        if (ZUtils::InterfaceChain::answers<T>(id))
            found = static_cast<T*>(this);
        else if (id == ZShell::AttributeProvider::kIID)
            found = static_cast<ZShell::AttributeProvider*>(this);
        else if (id == ZShell::AttributeOwner::kIID)
            found = static_cast<ZShell::AttributeOwner*>(this);
        else
            (void)((ZUtils::InterfaceChain::answers<Extra>(id) && (found = static_cast<Extra*>(this), true)) || ...);
        return ZUtils::answerInterface(this, found, out);
    }
    uint32_t addRef() override { return mRefCount.add(); }
    uint32_t release() override { return mRefCount.release(this); }

    // What the control's factory lists: T's chain, the attribute faces, the extras.
    static void _getIds(ZUtils::IIDAccumulator* accumulator)
    {
        ZUtils::InterfaceChain::report<T>(accumulator);
        ZUtils::InterfaceChain::report<ZShell::AttributeProvider>(accumulator);
        ZUtils::InterfaceChain::report<ZShell::AttributeOwner>(accumulator);
        (ZUtils::InterfaceChain::report<Extra>(accumulator), ...);
    }

    // The control's main interface, which is also its Unknown.
    T* mainInterface() { return static_cast<T*>(this); }

private:
    ZUtils::ReferenceCount mRefCount;
};

template <class T, class... Extra>
class UIControlBaseExt : public ZShell::AttributeProviderBase<UIControlComponent<T, Extra...>> {
public:
    ZUtils::Result loadImages() override { return ZUtils::kSuccess; }

    ZUtils::Result setParent(UIControlContainer* parent) override
    {
        mParent = parent;
        updateBounds();
        return ZUtils::kSuccess;
    }
    ZUtils::Result getParent(UIControlContainer** out) override { return ZUtils::handOut(mParent, out); }

    ZUtils::Result render(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                          uint32_t phase, ZUtils::Unknown*) override
    {
        if (!isLive())
            return ZUtils::kFalse;
        ZMath::Matrix4f world = ZMath::Matrix4f::identity;
        world[3] = ZMath::Vec4f(mRectangle.min.x, mRectangle.min.y, 0.0f, 1.0f);
        device->setState(ZDraw::StateWorldMatrix, 0, world);
        if (!mDrawBlock) {
            UIDrawBlock* made = nullptr;
            createDrawBlock(&made);
            mDrawBlock.attach(made);
            if (!mDrawBlock)
                return ZUtils::kFalse;
        }
        ZUtils::Result result = mDrawBlock->render(context, device, profile, phase, alpha());
        return ZUtils::failed(result) ? result : ZUtils::kSuccess;
    }

    ZUtils::Result draw(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                        ZUtils::Unknown* extra, uint32_t flags) override
    {
        if (!isLive())
            return ZUtils::kSuccess;
        ZUtils::Ptr<UIManager> manager(kUIManagerClass);
        if (!manager)
            return ZUtils::kFailure;
        return manager->addToDrawList(context, device, profile, extra, flags, this->mainInterface(), mDrawLayer);
    }

    ZUtils::Result setDrawLayer(uint32_t layer) override
    {
        mDrawLayer = layer;
        return ZUtils::kSuccess;
    }

    bool hitTest(const ZMath::Vec2<float>& point) override
    {
        if (!isLive())
            return false;
        if (mSize.x == 0.0f && mSize.y == 0.0f)
            return true;
        return mRectangle.min.x <= point.x && point.x <= mRectangle.max.x && mRectangle.min.y <= point.y &&
               point.y <= mRectangle.max.y;
    }

    ZUtils::Result invalidate() override
    {
        updateBounds();
        return ZUtils::kSuccess;
    }
    ZUtils::Result updateLayout() override { return ZUtils::kSuccess; }

    ZUtils::Result pointerMoved(const ZMath::Vec2<float>& previous, const ZMath::Vec2<float>& current) override
    {
        if (!isLive())
            return ZUtils::kSuccess;
        bool nowOver = this->hitTest(current);
        if (nowOver && !mHovered)
            firePointerEntered(current);
        else if (!nowOver && mHovered)
            firePointerLeft(previous);
        mHovered = nowOver;
        if (mHovered) {
            mLastPointer = current;
            this->fireEvent(UIEventPointerMoved, previous, current);
        }
        return ZUtils::kSuccess;
    }

    bool pointerClicked(const ZMath::Vec2<float>& point, int32_t button) override
    {
        return firePointerEvent(UIEventPointerClicked, point, button);
    }
    bool pointerReleased(const ZMath::Vec2<float>& point, int32_t button) override
    {
        return firePointerEvent(UIEventPointerReleased, point, button);
    }
    bool pointerPressed(const ZMath::Vec2<float>& point, int32_t button) override
    {
        return firePointerEvent(UIEventPointerPressed, point, button);
    }

    ZUtils::Result setCommand(uint32_t symbol) override
    {
        mCommand = symbol;
        return ZUtils::kSuccess;
    }
    uint32_t getCommand() override { return mCommand; }

    // Drops the cached draw block: the next render builds a new one.
    virtual void releaseDrawBlock() { mDrawBlock = nullptr; }
    // The control's picture; the base has none (null, kFalse).
    virtual ZUtils::Result createDrawBlock(UIDrawBlock** out)
    {
        *out = nullptr;
        return ZUtils::kFalse;
    }
    // The rectangle from position and size, moved by the parent's top-left corner.
    virtual void updateBounds()
    {
        mRectangle = ZMath::Box2f(mPosition.x, mPosition.y, mPosition.x + mSize.x, mPosition.y + mSize.y);
        if (mParent) {
            ZMath::Box2f parent = getUIBox2f(mParent, UIAttrRectangle);
            mRectangle.min.x += parent.min.x;
            mRectangle.max.x += parent.min.x;
            mRectangle.min.y += parent.min.y;
            mRectangle.max.y += parent.min.y;
        }
    }
    virtual void firePointerEntered(const ZMath::Vec2<float>& point) { this->fireEvent(UIEventPointerEntered, point); }
    virtual void firePointerLeft(const ZMath::Vec2<float>& point) { this->fireEvent(UIEventPointerLeft, point); }

    ZUtils::Result attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute) override
    {
        ZShell::AttributeProviderBase<UIControlComponent<T, Extra...>>::attributeChanged(id, slot, attribute);
        switch (id) {
        case UIAttrPosition:
            this->invalidate();
            break;
        case UIAttrSize:
            releaseDrawBlock();
            requestLayout();
            updateBounds();
            this->updateLayout();
            break;
        case UIAttrAlpha:
            if (!(mAlpha > 0.0f) && mHovered) {
                mHovered = false;
                firePointerLeft(mLastPointer);
            }
            mPreviousAlpha = mAlpha;
            break;
        default:
            break;
        }
        return ZUtils::kSuccess;
    }

    // The opacity read through the attribute (1 without one).
    float alpha() { return getUIFloat(this->mainInterface(), UIAttrAlpha, 1.0f); }
    bool isLive() { return alpha() > 0.0f && mVisible; }
    bool isHovered() const { return mHovered; }
    const ZMath::Vec2<float>& size() const { return mSize; }
    const ZMath::Box2f& rectangle() const { return mRectangle; }
    // The draw block cached since the last drawing (null when it was dropped).
    UIDrawBlock* cachedDrawBlock() const { return mDrawBlock.get(); }

protected:
    void declareAttributes() override
    {
        this->declareUIntAttribute(&mCommand, UIAttrCommand, 0);
        this->declareBox2fAttribute(&mRectangle, UIAttrRectangle, 0, true);
        this->declareVec2fAttribute(&mPosition, UIAttrPosition, 0);
        this->declareVec2fAttribute(&mSize, UIAttrSize, 0);
        this->declareFloatAttribute(&mAlpha, UIAttrAlpha, 0);
        this->declareBoolAttribute(&mVisible, UIAttrVisible, 0);
    }

    static void requestLayout()
    {
        ZUtils::Ptr<UIManager> manager(kUIManagerClass);
        if (manager)
            manager->requestLayout();
    }

    // Fires HV::UIEventValueChanged with the values as float arguments; kEventNotHandled
    // when nobody listens.
    ZUtils::Result fireValueChanged(std::initializer_list<float> values)
    {
        if (!this->eventSource().hasHandlers(UIEventValueChanged))
            return ZShellExt::kEventNotHandled;
        ZUtils::Ptr<ZShellExt::Event> event;
        ZUtils::Result created = event.create(ZShellExt::kEventClass);
        if (!event)
            return ZUtils::failed(created) ? created : ZUtils::kFailure;
        event->setSymbol(UIEventValueChanged);
        for (float value : values)
            event->addFloatArgument(value);
        return this->eventSource().dispatchEvent(this->mainInterface(), event.get());
    }

    // Fires the event with the point and button when live; whether the control takes it.
    bool firePointerEvent(uint32_t symbol, const ZMath::Vec2<float>& point, int32_t button)
    {
        if (!isLive())
            return false;
        this->fireEvent(symbol, point, button);
        return mConsumesPointer;
    }

    bool mVisible = true;
    ZMath::Box2f mRectangle{0.0f, 0.0f, 100.0f, 100.0f};
    ZMath::Vec2<float> mPosition{0.0f, 0.0f};
    ZMath::Vec2<float> mSize{0.0f, 0.0f};
    bool mHovered = false;
    ZMath::Vec2<float> mLastPointer{0.0f, 0.0f};
    float mAlpha = 1.0f;
    float mPreviousAlpha = 1.0f;
    // Whether press, release and click stop at this control.
    bool mConsumesPointer = true;
    ZUtils::Ptr<UIDrawBlock> mDrawBlock;
    // Not counted: the parent holds the child.
    UIControlContainer* mParent = nullptr;
    uint32_t mCommand = 0;
    uint32_t mDrawLayer = kUIDefaultDrawLayer;
};

} // namespace HV
