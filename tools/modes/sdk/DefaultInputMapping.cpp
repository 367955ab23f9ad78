// The default bindings of the viewer's actions, one row per kind of device.
#include "DefaultInputMapping.h"

#include <stdint.h>

#include "zinput/Symbols.h"
#include "ztoolsmodes/Navigator.h"
#include "zutils/Symbol.h"

namespace ZScene {

namespace {

using namespace ZInput;

// Rows: keyboard, Wii remote, Xbox controller, DualShock controller; 0 = unbound.
// Columns in the order of kViewerActions.
constexpr uint32_t kBindings[][kViewerActionCount] = {
    {KeyNUM6,        KeyNUM4, KeyPGUP, KeyPGDOWN, KeyUP,    KeyDOWN, KeyNUM1, KeyNUM3,     KeyRIGHT,
     KeyLEFT,        KeyNUM7, KeyNUM9, KeyNUM2,   KeyNUM5,  KeyNUM8, KeyADD,  KeySUBTRACT, KeyBRACKETRIGHT,
     KeyBRACKETLEFT, KeyL,    KeyV,    KeyP,      KeySPACE, KeyM,    KeyF7,   KeyZ,        KeyQ},
    {WiiRemoteRightButton,
     WiiRemoteLeftButton,
     WiiRemoteOneButton,
     WiiRemoteTwoButton,
     WiiRemoteUpButton,
     WiiRemoteDownButton,
     0,
     0,
     WiiRemotePlusButton,
     WiiRemoteMinusButton,
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     WiiRemoteNunchukCButton,
     0,
     WiiRemoteAButton,
     WiiRemoteBButton,
     0,
     0,
     0,
     0},
    {XboxDpadRightButton,
     XboxDpadLeftButton,
     XboxRightShoulder,
     XboxLeftShoulder,
     XboxDpadUpButton,
     XboxDpadDownButton,
     0,
     0,
     XboxRightTrigger,
     XboxLeftTrigger,
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     XboxAButton,
     XboxBButton,
     0,
     0,
     0,
     XboxBackButton},
    {DualShockRightButton,
     DualShockLeftButton,
     DualShockR1Button,
     DualShockL1Button,
     DualShockUpButton,
     DualShockDownButton,
     0,
     0,
     DualShockR2Button,
     DualShockL2Button,
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     0,
     DualShockCrossButton,
     DualShockSquareButton,
     0,
     0,
     0,
     DualShockSelectButton},
};

} // namespace

ZUtils::Ptr<InputMapping> makeDefaultInputMapping()
{
    // Builds two layers: a bind attribute for each non-zero table entry, and a compound attribute
    // for each action with those binds as its sources. MoveXPositive gets four sources, one from
    // each row, while RotXPositive gets only KeyNUM1.
    CInputMapping mapping;
    ZUtils::CSymbolManager symbols;
    if (!mapping || !symbols)
        return nullptr;
    for (uint32_t type : {DeviceTypeMouse, DeviceTypeKeyboard, DeviceTypeGamepad})
        mapping->addDeviceType(type);
    // Indexed by column and kept across the rows, so that later devices add to the same action and
    // do not make a second one.
    ZUtils::Ptr<CompoundAttribute> actions[kViewerActionCount];
    for (const auto& row : kBindings) {
        for (uint32_t action = 0; action < kViewerActionCount; ++action) {
            if (row[action] == 0)
                continue;
            ZUtils::Ptr<ZShell::Attribute> bind;
            // A failed creation gives up the whole mapping, so the caller gets null and not a
            // partly bound one.
            if (ZUtils::failed(bind.create(kBindValueClass)))
                return nullptr;
            bind->setId(row[action]);
            bind->setSlot(0);
            // The action is made by the first row that binds it. Its id is the interned name from
            // kViewerActions, not the column number, while the bind's id is the device symbol.
            // Reordering the names therefore means reordering the columns of every row.
            if (!actions[action]) {
                if (ZUtils::failed(actions[action].create(kMaxValueClass)))
                    return nullptr;
                actions[action]->setId(symbols->intern(kViewerActions[action]));
                actions[action]->setSlot(0);
            }
            actions[action]->addSource(bind.get());
            // The bind goes into the mapping itself as well as into its action; all binds are
            // added before the first action.
            mapping->addAttribute(bind.get());
        }
    }
    // No entry is null here because the keyboard row fills all 27 columns. An action left at 0 in
    // every row would reach addAttribute as null.
    for (const ZUtils::Ptr<CompoundAttribute>& action : actions)
        mapping->addAttribute(action.get());
    return ZUtils::Ptr<InputMapping>(mapping.get());
}

} // namespace ZScene
