// What the editor plug-ins may count on from either host's key bindings: a binding
// made by class id keeps its id, command key, key text and option, refuses an empty
// key, matches the key events of its key only, and the key-binding service gives it
// back by its id in place of an earlier one with that id.
#include <string>

#include <gtest/gtest.h>

#include "zsdescriptions/HostKeyBindings.h"
#include "zsdescriptions/ViewportEventBase.h"

namespace {

constexpr ZUtils::UUID kBindingId = ZUtils::UUID::literal("{3C1A9E52-7B04-4D6F-8A21-6E5F0C9B7D31}");
constexpr ZUtils::UUID kUnknownId = ZUtils::UUID::literal("{3C1A9E52-7B04-4D6F-8A21-6E5F0C9B7D32}");

class KeyEvent final : public ZStudio::ViewportEventBase<ZStudio::ViewportKey> {
public:
    explicit KeyEvent(std::string text) : ViewportEventBase(0, {}, nullptr), mText(std::move(text)) {}
    int32_t getKey() override { return 0; }
    uint32_t getKeyModifiers() override { return 0; }
    const char* getKeyText() override { return mText.c_str(); }
    bool isAutoRepeat() override { return false; }

private:
    std::string mText;
};

ZUtils::Ptr<ZStudio::KeyBinding> makeBinding(const char* commandKey, const char* key)
{
    ZUtils::Ptr<ZStudio::KeyBinding> binding(ZStudio::kKeyBindingClass);
    if (!binding || ZUtils::failed(binding->setBinding(kBindingId, commandKey, key, 0)))
        return nullptr;
    return binding;
}

TEST(HostContract, AKeyBindingMatchesItsKeyAndTheServiceGivesItBackByItsId)
{
    ZUtils::Ptr<ZStudio::KeyBinding> binding = makeBinding("zstudio:test:contract.first", "Ctrl+L");
    ASSERT_TRUE(binding);
    EXPECT_EQ(binding->getBindingId(), kBindingId);
    EXPECT_EQ(std::string(binding->getCommandKey()), "zstudio:test:contract.first");
    EXPECT_EQ(std::string(binding->getKeyText()), "Ctrl+L");
    EXPECT_EQ(binding->getOption(), 0);
    EXPECT_EQ(binding->setBinding(kUnknownId, "zstudio:test:contract.first", "", 0), ZUtils::kInvalidData);
    EXPECT_EQ(binding->getBindingId(), kBindingId);

    auto same = ZUtils::make<KeyEvent>("Ctrl+L");
    auto plain = ZUtils::make<KeyEvent>("L");
    EXPECT_TRUE(binding->matches(static_cast<ZStudio::ViewportEvent*>(same.get())));
    EXPECT_FALSE(binding->matches(static_cast<ZStudio::ViewportEvent*>(plain.get())));
    EXPECT_FALSE(binding->matches(nullptr));

    ZUtils::Ptr<ZStudio::KeyBindingRegistry> service(ZStudio::kKeyBindingServiceClass);
    ASSERT_TRUE(service);
    EXPECT_EQ(service->addBinding(1, nullptr), ZUtils::kInvalidData);
    ASSERT_EQ(service->addBinding(0, binding.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZStudio::KeyBinding> later = makeBinding("zstudio:test:contract.later", "Ctrl+Shift+L");
    ASSERT_EQ(service->addBinding(0, later.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZStudio::KeyBinding> found;
    ASSERT_EQ(service->getBinding(kBindingId, found.put()), ZUtils::kSuccess);
    EXPECT_EQ(found.get(), later.get());
    EXPECT_EQ(service->getBinding(kUnknownId, found.put()), ZUtils::kFailure);
    EXPECT_FALSE(found);
}

} // namespace
