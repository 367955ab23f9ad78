#include "InputHolderImpl.h"

#include <algorithm>

#include "zio/StoredCount.h"
#include "zio/StoredVersion.h"
#include "zmessage/Message.h"
#include "zmessage/MessageManager.h"
#include "zscenehelp/CodedReference.h"
#include "zscenehelp/ResolveNow.h"
#include "zutils/LogSite.h"

namespace ZScene {

namespace {

// The map and the buttons are coded as references to stored objects.
constexpr uint32_t kReferenceFlags = 4;
// The input map's attribute that holds the message service its devices post through.
constexpr uint32_t kAttrEventQueue = 0x10007;

} // namespace

InputHolderImpl::~InputHolderImpl()
{
    mButtons.clear();
    mMap = nullptr;
}

void InputHolderImpl::update(UpdateContext*, UpdateState& state, uint32_t)
{
    if (mMap)
        mMap->update();
    for (Button& button : mButtons) {
        if (!button.attribute)
            continue;
        // NaN compares false: it counts as up.
        const bool down = button.attribute->getFloat() > 0.0f;
        if (button.pressed && !down)
            postRelease(button.attribute->getId());
        button.pressed = down;
    }
    state.wantsUpdate = true;
}

void InputHolderImpl::postRelease(uint32_t symbol)
{
    ZMessage::CMessage message;
    ZMessage::CMessageManager service;
    if (!message || !service)
        return;
    message->setType(symbol);
    message->setInterfaceId(InputHolder::kIID);
    service->post(static_cast<InputHolder*>(this), nullptr, message.get());
}

void InputHolderImpl::activate()
{
    if (!mMap)
        return;
    mMap->activate();
    ZUtils::Ptr<ZShell::Attribute> queue;
    if (ZUtils::failed(mMap->getAttribute(kAttrEventQueue, 0, queue.put())) || !queue)
        return;
    ZUtils::Ptr<ZMessage::MessageManager> held;
    if (ZUtils::succeeded(queue->getUnknown(ZMessage::MessageManager::kIID, held.putVoid())) && held)
        return;
    ZMessage::CMessageManager service;
    if (service)
        queue->setUnknown(service.get());
}

void InputHolderImpl::deactivate()
{
    if (mMap)
        mMap->deactivate();
}

ZUtils::Result InputHolderImpl::setInputMap(ZInput::InputMapping* map)
{
    ZUtils::Ptr<ZInput::InputMapping> held(map);
    mMap = std::move(held);
    // The buttons are attributes of the map they came from.
    mButtons.clear();
    markModified(static_cast<InputHolder*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result InputHolderImpl::addButton(uint32_t symbol)
{
    if (!mMap)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZShell::Attribute> attribute;
    ZUtils::Result result = mMap->getAttribute(symbol, 0, attribute.put());
    if (ZUtils::failed(result))
        return result;
    if (!attribute)
        return kNoSuchButton;
    mButtons.push_back(Button{attribute, false});
    markModified(static_cast<InputHolder*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result InputHolderImpl::removeButton(uint32_t symbol)
{
    auto found = std::find_if(mButtons.begin(), mButtons.end(),
                              [symbol](const Button& button) { return symbolOf(button) == symbol; });
    if (found == mButtons.end())
        return kNoSuchButton;
    mButtons.erase(found);
    markModified(static_cast<InputHolder*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result InputHolderImpl::getButtons(ZUtils::SymbolIDCollector** out)
{
    *out = nullptr;
    ZUtils::CSymbolIDCollector symbols;
    if (!symbols)
        return ZUtils::lastError();
    for (const Button& button : mButtons) {
        uint32_t symbol = symbolOf(button);
        symbols->add(1, &symbol);
    }
    *out = symbols.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result InputHolderImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != 1 && version != 2)
        return ZIO::refuseStoredVersion();
    ZUtils::Result result = codeHeldObject(codec, "inputmap", mMap, kReferenceFlags);
    if (ZUtils::failed(result))
        return result;
    if (version == 1) {
        mButtons.clear();
        return ZUtils::kSuccess;
    }
    return persistButtons(codec);
}

ZUtils::Result InputHolderImpl::persistButtons(ZIO::Codec* codec)
{
    const bool reading = codec->isReading();
    size_t size = mButtons.size();
    ZUtils::Result result = ZIO::beginCountedGroup(codec, "buttons", size);
    if (ZUtils::failed(result))
        return result;
    if (reading) {
        // Each reference is read into its entry, which stays put (the vector is sized
        // once and only cut): an attribute stored on its own is delivered there by its
        // loader after this read. A reference that fails to read leaves its entry free
        // for the next one, so the following ones move up.
        mButtons.clear();
        mButtons.resize(size);
        size_t read = 0;
        for (size_t i = 0; i < size; ++i) {
            const ZUtils::Result element =
                codeHeldObject(codec, "button_attr", mButtons[read].attribute, kReferenceFlags);
            if (ZIO::storedListEnds(element))
                break;
            if (ZUtils::succeeded(element))
                ++read;
        }
        mButtons.resize(read);
    } else {
        for (Button& button : mButtons) {
            result = codeHeldObject(codec, "button_attr", button.attribute, kReferenceFlags);
            if (ZUtils::failed(result))
                return result;
        }
    }
    return codec->endGroup("buttons");
}

} // namespace ZScene
