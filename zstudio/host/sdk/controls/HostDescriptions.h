// The description objects that the plug-ins' descriptions make by class id: the page
// (group) description and the value descriptions of texts, plain values, colours,
// numbers with limits, choices, object references and matrices, with the filter of
// object references. Each keeps its label, option, key, tip and help, and makes the
// Qt handler of its kind for a value (HostHandlers.h).
#pragma once

#include <stdint.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QWidget>

#include "HostServicesImpl.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/HostWidgets.h"
#include "zsdescriptions/ObjectValueCreators.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/SetMember.h"

namespace ZStudioHost {

// What the host hands a description as the parent of a new handler (shared with the
// plug-ins' own handlers).
using WidgetParent = ZStudio::WidgetParent;
using ZStudio::widgetParent;

// Which Qt handler a description makes.
enum class HandlerKind { Group, Text, Plain, Colour, Number, Choice, Object, Matrix };

template <class I>
class HostDescBase : public ZUtils::Implement<I, ZStudio::Named, ZStudio::PopupHelp>, public PopupHelpTexts {
public:
    const char* getLabel() override { return mLabel.c_str(); }
    ZUtils::Result setLabel(const char* label) override { return keep(mLabel, label); }
    ZUtils::Result setOption(int32_t option) override
    {
        mOption = option;
        return ZUtils::kSuccess;
    }
    ZUtils::Result setName(const char* name) override { return keep(mName, name); }
    const char* getName() override { return mName.c_str(); }
    ZUtils::Result setTip(const char* tip) override { return keep(mTip, tip); }
    ZUtils::Result setHelp(const char* help) override { return keep(mHelp, help); }
    const std::string& tipText() const override { return mTip; }
    const std::string& helpText() const override { return mHelp; }
    const std::string& keyText() const override { return mName; }

protected:
    static ZUtils::Result keep(std::string& field, const char* text)
    {
        field = text ? text : "";
        return ZUtils::kSuccess;
    }

    std::string mLabel, mName, mTip, mHelp;
    int32_t mOption = 0;
};

// The page and group description: its handler is a titled box of its controls.
class GroupDescImpl final : public HostDescBase<ZStudio::GroupDesc> {
public:
    ZUtils::Result createHandler(ZUtils::Unknown* parent, ZStudio::ControlHandler** out,
                                 ZStudio::Control* control) override;
    const char* getHelpPath() override { return mHelpPath.c_str(); }
    // The path is also noted among the help paths the plug-ins name (namedHelpPaths).
    ZUtils::Result setHelpPath(const char* path) override;

private:
    std::string mHelpPath;
};

// The value descriptions' shared part: the handler of the value.
template <class I>
class ValueDescBase : public HostDescBase<I> {
public:
    explicit ValueDescBase(HandlerKind kind) : mKind(kind) {}
    // The handler of the whole value.
    ZUtils::Result createHandler(ZUtils::Unknown* parent, ZStudio::ControlHandler** out,
                                 ZStudio::Control* control) override;
    // The parts of the value shown one a row in expanded rows: a vector's components
    // (each named by the label and "x", "y", "z" or "w", and edited alone, when the
    // parent's flags ask for expanded rows), else the whole value under the label.
    int32_t getValueKey(ZStudio::Value* value) override;
    const char* getValueText(ZStudio::Value* value, uint32_t index) override;
    ZUtils::Result createValueHandler(ZStudio::Value* value, ZUtils::Unknown* parent, uint32_t index,
                                      ZStudio::ControlHandler** out) override;

private:
    HandlerKind mKind;
    std::string mPartText;
};

class TextDescImpl final : public ValueDescBase<ZStudio::TextValueDesc> {
public:
    TextDescImpl() : ValueDescBase(HandlerKind::Text) {}
};

class PlainDescImpl final : public ValueDescBase<ZStudio::PlainValueDesc> {
public:
    PlainDescImpl() : ValueDescBase(HandlerKind::Plain) {}
};

class ColourDescImpl final : public ValueDescBase<ZStudio::ValueDesc> {
public:
    ColourDescImpl() : ValueDescBase(HandlerKind::Colour) {}
};

class MatrixDescImpl final : public ValueDescBase<ZStudio::ValueDesc> {
public:
    MatrixDescImpl() : ValueDescBase(HandlerKind::Matrix) {}
};

class RangeDescImpl final : public ValueDescBase<ZStudio::ValueRangeDesc> {
public:
    RangeDescImpl() : ValueDescBase(HandlerKind::Number) {}
    ZUtils::Result getMinimum(ZStudio::Variant** out) override { return give(mMinimum, out); }
    ZUtils::Result setMinimum(ZStudio::Variant* minimum) override { return copy(mMinimum, minimum); }
    ZUtils::Result getMaximum(ZStudio::Variant** out) override { return give(mMaximum, out); }
    ZUtils::Result setMaximum(ZStudio::Variant* maximum) override { return copy(mMaximum, maximum); }
    ZUtils::Result setDefault(ZStudio::Variant* value) override { return copy(mDefault, value); }
    ZUtils::Result setIncrement(ZStudio::Variant* step) override { return copy(mIncrement, step); }
    // The spin step (null when none was given).
    ZStudio::Variant* increment() const { return mIncrement.get(); }
    ZUtils::Result setDisplayScale(float scale) override;
    float displayScale() const { return mScale; }

private:
    static ZUtils::Result give(const ZUtils::Ptr<ZStudio::Variant>& held, ZStudio::Variant** out);
    static ZUtils::Result copy(ZUtils::Ptr<ZStudio::Variant>& held, ZStudio::Variant* given);

    ZUtils::Ptr<ZStudio::Variant> mMinimum, mMaximum, mDefault, mIncrement;
    float mScale = 1.0f;
};

class ChoiceDescImpl final : public ValueDescBase<ZStudio::ChoiceValueDesc> {
public:
    ChoiceDescImpl() : ValueDescBase(HandlerKind::Choice) {}
    ZUtils::Result addChoice(const char* text) override;
    uint32_t getChoiceCount() override { return static_cast<uint32_t>(mChoices.size()); }
    ZUtils::Result clearChoices() override;
    const std::vector<std::string>& choices() const { return mChoices; }
    // Told after every change of the choices (a shown box refills), until removed.
    void addListener(const void* owner, std::function<void()> listener);
    void removeListener(const void* owner);

private:
    void choicesChanged();

    std::vector<std::string> mChoices;
    std::vector<std::pair<const void*, std::function<void()>>> mListeners;
};

// Also the host's interface retrieve query: the entries whose object answers the
// interface, taken by the flags and the reference object.
class ObjectFilterImpl final : public ZUtils::Implement<ZStudio::ObjectFilter> {
public:
    ZUtils::Result setInterfaceId(const ZUtils::UUID& id) override { return ZUtils::setMember(mInterface, id); }
    ZUtils::Result setOption(int32_t option) override;
    // Whether the engine object answers the filter's interface.
    bool acceptsObject(ZUtils::Unknown* object) const;

    ZUtils::Result iterate(ZStudio::EntryRepository* source, ZStudio::EntryIterator** out) override;
    ZUtils::Result clone(ZStudio::Query** out) override;
    bool isEqual(ZStudio::Query* other) override;
    bool accepts(ZStudio::Entry* entry) override;
    uint32_t getFlags() override { return mFlags; }
    ZUtils::Result setFlags(uint32_t flags) override { return ZUtils::setMember(mFlags, flags); }
    ZUtils::Result getReference(ZUtils::Unknown** out) override;
    ZUtils::Result setReference(ZUtils::Unknown* object) override;

private:
    ZUtils::UUID mInterface = ZUtils::Unknown::kIID;
    uint32_t mFlags = 0;
    ZUtils::Ptr<ZUtils::Unknown> mReference;
};

// Also offers an editor's creator of new objects for the value (ObjectValueCreators.h).
class ObjectDescImpl final : public ValueDescBase<ZStudio::ObjectValueDesc>,
                             public ZStudio::ObjectValueFilterHolder,
                             public ZStudio::ObjectValueCreatorHolder {
public:
    ObjectDescImpl() : ValueDescBase(HandlerKind::Object) {}
    ZUtils::Result queryInterface(const ZUtils::UUID& id, void** out) override
    {
        if (id == ZStudio::ObjectValueFilterHolder::kIID) {
            *out = static_cast<ZStudio::ObjectValueFilterHolder*>(this);
            addRef();
            return ZUtils::kSuccess;
        }
        if (id == ZStudio::ObjectValueCreatorHolder::kIID) {
            *out = static_cast<ZStudio::ObjectValueCreatorHolder*>(this);
            addRef();
            return ZUtils::kSuccess;
        }
        return ValueDescBase::queryInterface(id, out);
    }
    ZUtils::Result setCreator(ZStudio::ObjectValueCreator* creator) override
    {
        mCreator = ZUtils::Ptr<ZStudio::ObjectValueCreator>(creator);
        return ZUtils::kSuccess;
    }
    // Null when the value offers no creation.
    ZStudio::ObjectValueCreator* creator() const { return mCreator.get(); }
    uint32_t addRef() override { return ValueDescBase::addRef(); }
    uint32_t release() override { return ValueDescBase::release(); }
    ZUtils::Result setFilter(ZStudio::ObjectFilter* filter) override;
    ZUtils::Result setSettings(int32_t number, bool first, bool second) override;
    ZUtils::Result setValueFilter(ZStudio::ObjectValueFilter* filter) override
    {
        mValueFilter = ZUtils::Ptr<ZStudio::ObjectValueFilter>(filter);
        return ZUtils::kSuccess;
    }
    // Null accepts every object.
    ObjectFilterImpl* filter() const { return mFilter.get(); }
    // Null accepts every entry.
    ZStudio::ObjectValueFilter* valueFilter() const { return mValueFilter.get(); }

private:
    ZUtils::Ptr<ObjectFilterImpl> mFilter;
    ZUtils::Ptr<ZStudio::ObjectValueFilter> mValueFilter;
    ZUtils::Ptr<ZStudio::ObjectValueCreator> mCreator;
};

} // namespace ZStudioHost
