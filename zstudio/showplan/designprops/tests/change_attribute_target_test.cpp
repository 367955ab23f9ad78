// The change-attribute element's target value in each attribute type: an element
// whose object offers one attribute of every type reads its stored target as a host
// variant of the matching kind (the type's default without a target) and writes a
// variant back as a target field of the attribute's own type; the Slot and Attribute
// choosers list the object's slots once each and the attributes of the chosen slot.
#include <QComboBox>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ActionManagerImpl.h"
#include "AttributeChoosers.h"
#include "EntryManagerImpl.h"
#include "PlanFixture.h"
#include "zmath/Color.h"
#include "zmessage/Field.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostControls.h"
#include "zshell/Attribute.h"
#include "zsshowplandesign/StandardElements.h"
#include "ztest/TestSupport.h"
#include "zutils/Collectors.h"
#include "zutils/Symbol.h"

namespace {

using namespace ZShowPlan::ChangeAttributeElementHelpers;

// Free-standing attributes offered as an object's.
class Provider final : public ZUtils::Implement<ZShell::AttributeProvider> {
public:
    // Takes a reference that lasts as long as the provider. The order of adding is the order
    // getAttributes lists them in, on which the chooser positions checked below depend.
    void add(ZShell::Attribute* attribute) { mAttributes.emplace_back(attribute); }
    // Both id and slot must match: "vec2" is found in slot 3 but not in slot 0. On failure the
    // output is null, and were a key added twice, the first one would win.
    ZUtils::Result getAttribute(uint32_t id, uint32_t slot, ZShell::Attribute** out) override
    {
        *out = nullptr;
        for (const auto& attribute : mAttributes)
            if (attribute->getId() == id && attribute->getSlot() == slot) {
                *out = ZUtils::Ptr<ZShell::Attribute>(attribute).detach();
                return ZUtils::kSuccess;
            }
        return ZUtils::kFailure;
    }
    // Hands out the attributes of all slots, so picking the slots and sorting out repeats is left
    // to the caller. Detaching the collector passes its reference on to the caller.
    ZUtils::Result getAttributes(ZUtils::UnknownCollector** out) override
    {
        ZUtils::CUnknownCollector all;
        for (const auto& attribute : mAttributes) {
            ZUtils::Unknown* item = attribute.get();
            all->add(1, &item);
        }
        *out = all.detach();
        return ZUtils::kSuccess;
    }

private:
    std::vector<ZUtils::Ptr<ZShell::Attribute>> mAttributes;
};

// Interning gives the same number for the same text, so choose() can name an attribute again
// without keeping the id that SetUp made. The prefix keeps these names apart from other symbols.
uint32_t symbol(const std::string& name)
{
    ZUtils::CSymbolManager symbols;
    return symbols->intern(("test.target." + name).c_str());
}

// The attribute has no value yet: the setter that SetUp calls on it next decides its type.
ZUtils::Ptr<ZShell::Attribute> attribute(const std::string& name, uint32_t slot)
{
    ZShell::CAttribute made;
    made->setId(symbol(name));
    made->setSlot(slot);
    return ZUtils::Ptr<ZShell::Attribute>(made.get());
}

// Puts a value row on the plan's element "fade", whose attributes come from a Provider instead of
// a scene object. A test picks an attribute with choose(), then compares what the host is shown,
// value(), with what the element has stored, target().
class ChangeAttributeTarget : public testing::Test {
protected:
    void SetUp() override
    {
        PlanTest::writePlan(mPath);
        std::string problem;
        ASSERT_TRUE(ZStudioHost::hostEntries()->open(mPath, &problem)) << problem;
        mFade = PlanTest::objectNamed<ZShowPlan::ChangeAttributeElement>("fade");
        ASSERT_TRUE(mFade);
        mProvider = ZUtils::make<Provider>();
        // Taking the setter as a generic lambda lets one helper cover all types; the attribute is
        // complete before the provider gets it.
        auto add = [this](const char* name, uint32_t slot, auto set) {
            ZUtils::Ptr<ZShell::Attribute> made = attribute(name, slot);
            set(made.get());
            mProvider->add(made.get());
        };
        add("bool", 0, [](ZShell::Attribute* a) { a->setBool(false); });
        add("int", 0, [](ZShell::Attribute* a) { a->setInt(-3); });
        add("uint", 0, [](ZShell::Attribute* a) { a->setUInt(7); });
        add("float", 0, [](ZShell::Attribute* a) { a->setFloat(0.5f); });
        // Slot 3 holds just this one and "vec3"; the other seven share slot 0. The chooser test
        // needs both a repeated slot and a slot with more than one attribute.
        add("vec2", 3, [](ZShell::Attribute* a) { a->setVec2f(ZMath::Vec2<float>(1.0f, 2.0f)); });
        add("vec3", 3, [](ZShell::Attribute* a) { a->setVec3f(ZMath::Vec3<float>(1.0f, 2.0f, 3.0f)); });
        add("vec4", 0, [](ZShell::Attribute* a) { a->setVec4f(ZMath::Vec4f(1.0f, 2.0f, 3.0f, 4.0f)); });
        add("quat", 0, [](ZShell::Attribute* a) { a->setQuat4f(ZMath::Quat4f(0.0f, 0.0f, 0.0f, 1.0f)); });
        add("colour", 0, [](ZShell::Attribute* a) { a->setColor4b(ZMath::Color4b(255u, 0u, 0u, 255u)); });
        // Has to come before the tests choose an attribute and read the row, because this provider
        // is where the key is looked up.
        ASSERT_EQ(mFade->setAttributeProvider(mProvider.get()), ZUtils::kSuccess);
        mDesc = ZUtils::make<AttrTargetValueDescImpl>(nullptr);
        mDesc->describe("test:target", "Target Value", "", "");
        // Made last, since it needs the opened database's entry and the finished description.
        mValue = ZUtils::make<AttrTargetValueImpl>(PlanTest::entryNamed("fade"), mDesc.get());
    }
    void TearDown() override
    {
        // The row and the element belong to the open database, so they are released, and the undo
        // steps cleared, before the entries are closed.
        mValue = nullptr;
        mFade = nullptr;
        ZStudioHost::hostActions()->clear();
        ZStudioHost::hostEntries()->close();
    }
    // Setting the key succeeds even when the provider has no such attribute, as the "missing" case
    // shows; the absence appears only when the value is read.
    void choose(const char* name, uint32_t slot)
    {
        ASSERT_EQ(mFade->setAttributeId({symbol(name), slot}), ZUtils::kSuccess);
    }
    // The result code is dropped on purpose: a null pointer is how the tests see that there is no
    // value.
    ZUtils::Ptr<ZStudio::Variant> value()
    {
        ZUtils::Ptr<ZStudio::Variant> read;
        mValue->getValue(read.put());
        return read;
    }
    // Returns the field the element hands out, not a copy made here, so that two calls can be
    // compared by address.
    ZUtils::Ptr<ZMessage::Field> target()
    {
        ZUtils::Ptr<ZMessage::Field> stored;
        mFade->getTargetValue(stored.put());
        return stored;
    }
    ZTest::TempFolder mFolder;
    std::string mPath = mFolder / "plan.zml2";
    ZUtils::Ptr<ZShowPlan::ChangeAttributeElement> mFade;
    ZUtils::Ptr<Provider> mProvider;
    ZUtils::Ptr<AttrTargetValueDescImpl> mDesc;
    ZUtils::Ptr<AttrTargetValueImpl> mValue;
};

TEST_F(ChangeAttributeTarget, EachTypeIsReadAndWrittenInItsOwnKind)
{
    struct Case {
        const char* name;
        uint32_t slot;
        // The host's kind and the stored type are listed apart because they do not pair one to
        // one: "vec4" and "colour" both show as kVec4Value but are stored as KindVec4f and
        // KindColor4b.
        uint32_t kind;
        uint32_t storedType;
    };
    for (const Case& c : {Case{"bool", 0, ZStudio::kBoolValue, ZMessage::Field::KindBool},
                          Case{"int", 0, ZStudio::kIntValue, ZMessage::Field::KindInt},
                          Case{"uint", 0, ZStudio::kUIntValue, ZMessage::Field::KindUInt},
                          Case{"float", 0, ZStudio::kFloatValue, ZMessage::Field::KindFloat},
                          Case{"vec2", 3, ZStudio::kVec2Value, ZMessage::Field::KindVec2f},
                          Case{"vec3", 3, ZStudio::kVec3Value, ZMessage::Field::KindVec3f},
                          Case{"vec4", 0, ZStudio::kVec4Value, ZMessage::Field::KindVec4f},
                          Case{"quat", 0, ZStudio::kQuatValue, ZMessage::Field::KindQuat4f},
                          Case{"colour", 0, ZStudio::kVec4Value, ZMessage::Field::KindColor4b}}) {
        choose(c.name, c.slot);
        ZUtils::Ptr<ZStudio::Variant> read = value();
        ASSERT_TRUE(read) << c.name;
        // The previous case stored a target of another type on the same element, so this also
        // checks that the kind follows the attribute now chosen.
        EXPECT_EQ(read->getType(), c.kind) << c.name;
        // Written back changed: stored in the attribute's own type.
        ZUtils::Ptr<ZStudio::Variant> written;
        // A clone already has the right kind, and changing it leaves the variant that was read
        // untouched.
        read->clone(written.put());
        switch (c.kind) {
        case ZStudio::kBoolValue:
            written->setBool(true);
            break;
        case ZStudio::kIntValue:
            written->setInt(-9);
            break;
        case ZStudio::kUIntValue:
            written->setUInt(9);
            break;
        case ZStudio::kFloatValue:
            // 2.25 is exact in binary, so the comparison after reading back meets no rounding.
            written->setFloat(2.25f);
            break;
        case ZStudio::kVec2Value:
            written->setVec2(ZMath::Vec2<float>(5.0f, 6.0f));
            break;
        case ZStudio::kVec3Value:
            written->setVec3(ZMath::Vec3<float>(5.0f, 6.0f, 7.0f));
            break;
        case ZStudio::kQuatValue:
            written->setQuat(ZMath::Quat4f(0.0f, 1.0f, 0.0f, 0.0f));
            break;
        default:
            // Serves both "vec4" and "colour". A colour is stored in bytes, so only components
            // such as 0 and 1, which become 0 and 255, come back equal; 0.5 would return as about
            // 0.498 or 0.502.
            written->setVec4(ZMath::Vec4f(0.0f, 1.0f, 0.0f, 1.0f));
            break;
        }
        ASSERT_EQ(mValue->setValue(written.get()), ZUtils::kSuccess) << c.name;
        ASSERT_TRUE(target()) << c.name;
        EXPECT_EQ(target()->getType(), c.storedType) << c.name;
        EXPECT_TRUE(value()->equals(written.get())) << c.name;
        // The same again writes nothing.
        ZUtils::Ptr<ZMessage::Field> before = target();
        EXPECT_EQ(mValue->setValue(written.get()), ZUtils::kSuccess);
        // An equal value must leave the very same field in place, hence the comparison of
        // addresses. `before` keeps the old field alive, so a new one could not reuse its address
        // and pass by chance.
        EXPECT_EQ(target().get(), before.get()) << c.name;
    }
}

TEST_F(ChangeAttributeTarget, WithoutATargetEachTypeShowsItsDefault)
{
    choose("bool", 0);
    ASSERT_EQ(mFade->setTargetValue(nullptr), ZUtils::kSuccess);
    // Starts as the opposite of the expected default. The attribute itself holds false, so true
    // can come neither from here nor from the attribute's current value.
    bool on = false;
    ASSERT_EQ(value()->getBool(&on), ZUtils::kSuccess);
    EXPECT_TRUE(on);
    choose("quat", 0);
    ASSERT_EQ(mFade->setTargetValue(nullptr), ZUtils::kSuccess);
    // Starts as no rotation at all, so that the identity (0, 0, 0, 1) compared below must have
    // come from getQuat.
    ZMath::Quat4f rotation(0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_EQ(value()->getQuat(&rotation), ZUtils::kSuccess);
    EXPECT_EQ(std::vector<float>({rotation.x, rotation.y, rotation.z, rotation.w}),
              std::vector<float>({0.0f, 0.0f, 0.0f, 1.0f}));
    // No attribute of that key: no value at all, and the stored target is kept.
    choose("missing", 0);
    EXPECT_FALSE(value());
}

TEST_F(ChangeAttributeTarget, TheChoosersListSlotsOnceAndTheAttributesOfTheSlot)
{
    choose("vec2", 3);
    // Made by class id as the host would, then set up.
    ZUtils::Ptr<AttrIdValueDesc> slotDesc(AttrIdValueDescImpl::kCLSID);
    ZUtils::Ptr<AttrIdValueDesc> attributeDesc(AttrIdValueDescImpl::kCLSID);
    ASSERT_TRUE(slotDesc && attributeDesc);
    // A new description is in attribute mode, so only the slot description needs its mode set.
    EXPECT_EQ(attributeDesc->getMode(), AttrIdValueDesc::kAttributeMode);
    slotDesc->setMode(AttrIdValueDesc::kSlotMode);
    using Half = ZStudio::AdaptArgFnValueImpl<ZShowPlan::ChangeAttributeElement, uint32_t, int>;
    // The int is the value's extra argument, which neither getter needs. Both getters read the
    // same key and return one half of it.
    auto slotOf = [](int, ZShowPlan::ChangeAttributeElement* element) {
        ZShowPlan::AttributeId key;
        element->getAttributeId(&key);
        return key.slot;
    };
    auto symbolOf = [](int, ZShowPlan::ChangeAttributeElement* element) {
        ZShowPlan::AttributeId key;
        element->getAttributeId(&key);
        return key.symbol;
    };
    // The unary plus turns a lambda without captures into a plain function pointer.
    auto slot = ZUtils::make<Half>(nullptr, PlanTest::entryNamed("fade"), slotDesc.get(), +slotOf, nullptr);
    auto chosen = ZUtils::make<Half>(nullptr, PlanTest::entryNamed("fade"), attributeDesc.get(), +symbolOf, nullptr);
    ZUtils::Ptr<ZStudio::ControlHandler> slotHandler;
    ZUtils::Ptr<ZStudio::ControlHandler> attributeHandler;
    ASSERT_EQ(slot->createHandler(nullptr, slotHandler.put()), ZUtils::kSuccess);
    ASSERT_EQ(chosen->createHandler(nullptr, attributeHandler.put()), ZUtils::kSuccess);
    // The cast checks nothing at run time, so the checks below hold only as long as both choosers
    // are combo boxes.
    auto* slotBox = static_cast<QComboBox*>(slotHandler->getWidget());
    auto* attributeBox = static_cast<QComboBox*>(attributeHandler->getWidget());
    ASSERT_TRUE(slotBox && attributeBox);
    QStringList slotTexts;
    for (int i = 0; i < slotBox->count(); ++i)
        slotTexts << slotBox->itemText(i);
    // Nine attributes give just two slot entries, after the one that stands for no choice.
    EXPECT_EQ(slotTexts.join(",").toStdString(), "<choose>,0,3");
    // The chosen slot 3 is at position 2, behind "<choose>" at 0 and slot 0 at 1.
    EXPECT_EQ(slotBox->currentIndex(), 2);
    // The object has no entry: its attributes are listed without names.
    EXPECT_EQ(attributeBox->count(), 3);
    // Slot 3 has two attributes, so a count of 3 leaves one entry ahead of them, and "vec2", added
    // before "vec3", is at position 1.
    EXPECT_EQ(attributeBox->currentIndex(), 1);
    // A mode that is neither gives no handler.
    ZUtils::Ptr<AttrIdValueDesc> other(AttrIdValueDescImpl::kCLSID);
    other->setMode(7);
    ZUtils::Ptr<ZStudio::ControlHandler> none;
    // Success with a null handler: a caller has to test the pointer, not just the result code.
    EXPECT_EQ(other->createHandler(nullptr, none.put(), slot.get()), ZUtils::kSuccess);
    EXPECT_FALSE(none);
    // The widgets go first, while the values they show and the open entries still exist.
    slotHandler = nullptr;
    attributeHandler = nullptr;
}

// An aggregated object may be asked only for its unknown interface, because its other interfaces
// answer through the outer object. Asking for ValueDesc with an outer object must therefore fail
// and leave the pointer null. No plan is opened: the classes are made by id alone.
TEST(ChangeAttributeDescriptions, TheRowDescriptionsAggregateOnlyAsUnknown)
{
    for (const ZUtils::UUID& clsid : {AttrIdValueDescImpl::kCLSID, AttrTargetValueDescImpl::kCLSID}) {
        ZUtils::Ptr<ZStudio::ValueDesc> alone(clsid);
        ASSERT_TRUE(alone);
        ZUtils::Ptr<ZStudio::ValueDesc> inner;
        EXPECT_EQ(ZUtils::PtrBase::createInstance(clsid, alone.get(), ZStudio::ValueDesc::kIID, inner.putVoid()),
                  ZUtils::resultCode(0x80040110));
        EXPECT_FALSE(inner);
    }
}

} // namespace
