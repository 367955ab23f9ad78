// The input symbols: fixed 32-bit identifiers of device types, events, standard device
// attributes, keys, buttons, axes and motors, bound to their names ("ZInput::KeyESC" ...)
// by the input manager's symbol provider. Identifiers are consecutive within each group.
#pragma once

#include <stdint.h>

namespace ZInput {

// Device types.
inline constexpr uint32_t DeviceTypeMouse = 0x10000;
// One of these ids is what Device::getType answers and what findDevice and addDeviceType take. It
// names a kind of device, not a single one; the port tells two devices of the same type apart.
inline constexpr uint32_t DeviceTypeKeyboard = 0x10001;
inline constexpr uint32_t DeviceTypeJoystick = 0x10002;
inline constexpr uint32_t DeviceTypeGamepad = 0x10003;
inline constexpr uint32_t DeviceTypeGamepadExtension = 0x10004;
inline constexpr uint32_t DeviceTypeBalanceBoard = 0x10005;
// EventQueue follows at 0x10007 without a gap, so a further device type cannot be appended here
// without taking an id that is already in use.
inline constexpr uint32_t DeviceTypeVirtual = 0x10006;

// Events.
inline constexpr uint32_t EventQueue = 0x10007;
// Press and release mark changes, so code that needs to know whether a key is down now reads the
// key's attribute instead of waiting for another event. EventQueue, just before, is no event but
// the attribute that holds the queue.
inline constexpr uint32_t EventPress = 0x10008;
inline constexpr uint32_t EventRelease = 0x10009;
// Carries a typed character as a code point, apart from the press and release of the key. Text
// entry has to use this event, since the key ids below say nothing about the character a key
// gives.
inline constexpr uint32_t EventChar = 0x1000A;
inline constexpr uint32_t EventDevice = 0x1000B;
// The last event id; 0x1000D to 0x1001F are not assigned in this header, and the device attributes
// start at 0x10020.
inline constexpr uint32_t EventValue = 0x1000C;

// Standard device attributes.
inline constexpr uint32_t DeviceType = 0x10020;
// These ids name attributes of a device. DeviceType (0x10020) is therefore not one of the device
// types, which are 0x10000 to 0x10006.
inline constexpr uint32_t DeviceName = 0x10021;
inline constexpr uint32_t DeviceActive = 0x10022;

// Keys.
inline constexpr uint32_t KeyESC = 0x10040;
// Up to KeyDECIMAL the ids keep the order of the PC set 1 scan codes, id = 0x1003F + code. Key1
// has code 0x02 and so 0x10041; KeyA has code 0x1E and so 0x1005D.
inline constexpr uint32_t Key1 = 0x10041;
inline constexpr uint32_t Key2 = 0x10042;
inline constexpr uint32_t Key3 = 0x10043;
inline constexpr uint32_t Key4 = 0x10044;
inline constexpr uint32_t Key5 = 0x10045;
inline constexpr uint32_t Key6 = 0x10046;
inline constexpr uint32_t Key7 = 0x10047;
inline constexpr uint32_t Key8 = 0x10048;
inline constexpr uint32_t Key9 = 0x10049;
// Zero comes after nine, as on the keyboard. Digit d from 1 to 9 is Key1 + d - 1, but zero is Key1
// + 9; Key0 + 1 would be KeyMINUS.
inline constexpr uint32_t Key0 = 0x1004A;
inline constexpr uint32_t KeyMINUS = 0x1004B;
inline constexpr uint32_t KeyEQUALS = 0x1004C;
inline constexpr uint32_t KeyBACKSPACE = 0x1004D;
inline constexpr uint32_t KeyTAB = 0x1004E;
// Letters stand in keyboard rows, not in the alphabet's order, so an id cannot be computed from a
// letter: KeyQ + 1 is KeyW.
inline constexpr uint32_t KeyQ = 0x1004F;
inline constexpr uint32_t KeyW = 0x10050;
inline constexpr uint32_t KeyE = 0x10051;
inline constexpr uint32_t KeyR = 0x10052;
inline constexpr uint32_t KeyT = 0x10053;
inline constexpr uint32_t KeyY = 0x10054;
inline constexpr uint32_t KeyU = 0x10055;
inline constexpr uint32_t KeyI = 0x10056;
inline constexpr uint32_t KeyO = 0x10057;
inline constexpr uint32_t KeyP = 0x10058;
inline constexpr uint32_t KeyBRACKETLEFT = 0x10059;
inline constexpr uint32_t KeyBRACKETRIGHT = 0x1005A;
inline constexpr uint32_t KeyENTER = 0x1005B;
// KeyCTRL, KeySHIFT and KeyALT name no side, yet the right-hand keys have ids of their own. Code
// that accepts either key has to look up both ids.
inline constexpr uint32_t KeyCTRL = 0x1005C;
inline constexpr uint32_t KeyA = 0x1005D;
inline constexpr uint32_t KeyS = 0x1005E;
inline constexpr uint32_t KeyD = 0x1005F;
inline constexpr uint32_t KeyF = 0x10060;
inline constexpr uint32_t KeyG = 0x10061;
inline constexpr uint32_t KeyH = 0x10062;
inline constexpr uint32_t KeyJ = 0x10063;
inline constexpr uint32_t KeyK = 0x10064;
inline constexpr uint32_t KeyL = 0x10065;
inline constexpr uint32_t KeySEMICOLON = 0x10066;
inline constexpr uint32_t KeyQUOTE = 0x10067;
inline constexpr uint32_t KeyBACKQUOTE = 0x10068;
inline constexpr uint32_t KeySHIFT = 0x10069;
// Holds the place of scan code 0x2B, the key a US layout labels with a backslash. KeyBACKSLASH is
// a different id, 0x10093.
inline constexpr uint32_t KeyNUMBERSIGN = 0x1006A;
inline constexpr uint32_t KeyZ = 0x1006B;
inline constexpr uint32_t KeyX = 0x1006C;
inline constexpr uint32_t KeyC = 0x1006D;
inline constexpr uint32_t KeyV = 0x1006E;
inline constexpr uint32_t KeyB = 0x1006F;
inline constexpr uint32_t KeyN = 0x10070;
inline constexpr uint32_t KeyM = 0x10071;
inline constexpr uint32_t KeyCOMMA = 0x10072;
inline constexpr uint32_t KeyPERIOD = 0x10073;
inline constexpr uint32_t KeySLASH = 0x10074;
inline constexpr uint32_t KeyRIGHTSHIFT = 0x10075;
// Holds the place of scan code 0x37, the keypad's multiply key, but is not the same id as
// KeyMULTIPLY (0x10099).
inline constexpr uint32_t KeyASTERISK = 0x10076;
inline constexpr uint32_t KeyALT = 0x10077;
inline constexpr uint32_t KeySPACE = 0x10078;
inline constexpr uint32_t KeyCAPSLOCK = 0x10079;
// Fn is KeyF1 + n - 1 only for n from 1 to 10. The same sum for F11 gives 0x10084, which is
// KeyNUMLOCK; KeyF11 is 0x10094.
inline constexpr uint32_t KeyF1 = 0x1007A;
inline constexpr uint32_t KeyF2 = 0x1007B;
inline constexpr uint32_t KeyF3 = 0x1007C;
inline constexpr uint32_t KeyF4 = 0x1007D;
inline constexpr uint32_t KeyF5 = 0x1007E;
inline constexpr uint32_t KeyF6 = 0x1007F;
inline constexpr uint32_t KeyF7 = 0x10080;
inline constexpr uint32_t KeyF8 = 0x10081;
inline constexpr uint32_t KeyF9 = 0x10082;
inline constexpr uint32_t KeyF10 = 0x10083;
inline constexpr uint32_t KeyNUMLOCK = 0x10084;
inline constexpr uint32_t KeySCROLLLOCK = 0x10085;
// The keypad digits run by rows from the top, with KeySUBTRACT and KeyADD between the rows, so
// they cannot be indexed by digit.
inline constexpr uint32_t KeyNUM7 = 0x10086;
inline constexpr uint32_t KeyNUM8 = 0x10087;
inline constexpr uint32_t KeyNUM9 = 0x10088;
inline constexpr uint32_t KeySUBTRACT = 0x10089;
inline constexpr uint32_t KeyNUM4 = 0x1008A;
inline constexpr uint32_t KeyNUM5 = 0x1008B;
inline constexpr uint32_t KeyNUM6 = 0x1008C;
inline constexpr uint32_t KeyADD = 0x1008D;
inline constexpr uint32_t KeyNUM1 = 0x1008E;
inline constexpr uint32_t KeyNUM2 = 0x1008F;
inline constexpr uint32_t KeyNUM3 = 0x10090;
inline constexpr uint32_t KeyNUM0 = 0x10091;
inline constexpr uint32_t KeyDECIMAL = 0x10092;
// The scan code rule ends before this id. KeyF11 has code 0x57, which would give 0x10096, the id
// of KeyNUMENTER.
inline constexpr uint32_t KeyBACKSLASH = 0x10093;
inline constexpr uint32_t KeyF11 = 0x10094;
inline constexpr uint32_t KeyF12 = 0x10095;
inline constexpr uint32_t KeyNUMENTER = 0x10096;
inline constexpr uint32_t KeyRIGHTCTRL = 0x10097;
inline constexpr uint32_t KeyDIVIDE = 0x10098;
inline constexpr uint32_t KeyMULTIPLY = 0x10099;
inline constexpr uint32_t KeyPRNTSCRN = 0x1009A;
inline constexpr uint32_t KeyRIGHTALT = 0x1009B;
inline constexpr uint32_t KeyPAUSE = 0x1009C;
inline constexpr uint32_t KeyHOME = 0x1009D;
inline constexpr uint32_t KeyUP = 0x1009E;
inline constexpr uint32_t KeyPGUP = 0x1009F;
inline constexpr uint32_t KeyLEFT = 0x100A0;
inline constexpr uint32_t KeyRIGHT = 0x100A1;
inline constexpr uint32_t KeyEND = 0x100A2;
inline constexpr uint32_t KeyDOWN = 0x100A3;
inline constexpr uint32_t KeyPGDOWN = 0x100A4;
inline constexpr uint32_t KeyINSERT = 0x100A5;
inline constexpr uint32_t KeyDELETE = 0x100A6;
inline constexpr uint32_t KeyLEFTWINDOWS = 0x100A7;
// The last of 105 key ids, 0x10040 to 0x100A8; the next group starts only at 0x10400.
inline constexpr uint32_t KeyRIGHTWINDOWS = 0x100A8;

// Mouse and joystick.
inline constexpr uint32_t MouseAxisRelative = 0x10400;
inline constexpr uint32_t MouseAxisAbsolute = 0x10401;
// One id serves for mouse buttons, and JoystickButton likewise. Attributes are looked up by id and
// slot together, so several buttons can share the id and differ in slot.
inline constexpr uint32_t MouseButton = 0x10402;
inline constexpr uint32_t JoystickAxis = 0x10403;
inline constexpr uint32_t JoystickAxisRotation = 0x10404;
inline constexpr uint32_t JoystickButton = 0x10405;

// DualShock.
inline constexpr uint32_t DualShockCrossButton = 0x10406;
inline constexpr uint32_t DualShockSquareButton = 0x10407;
inline constexpr uint32_t DualShockCircleButton = 0x10408;
inline constexpr uint32_t DualShockTriangleButton = 0x10409;
inline constexpr uint32_t DualShockStartButton = 0x1040A;
inline constexpr uint32_t DualShockSelectButton = 0x1040B;
inline constexpr uint32_t DualShockL1Button = 0x1040C;
inline constexpr uint32_t DualShockL2Button = 0x1040D;
inline constexpr uint32_t DualShockR1Button = 0x1040E;
inline constexpr uint32_t DualShockR2Button = 0x1040F;
// Up, down, left, right is the order in every direction group of this header, so base + 0 to 3
// picks a direction on each of those controllers.
inline constexpr uint32_t DualShockUpButton = 0x10410;
inline constexpr uint32_t DualShockDownButton = 0x10411;
inline constexpr uint32_t DualShockLeftButton = 0x10412;
inline constexpr uint32_t DualShockRightButton = 0x10413;
inline constexpr uint32_t DualShockL3Button = 0x10414;
inline constexpr uint32_t DualShockR3Button = 0x10415;
// A stick has one id, not one for each axis. Pressing the stick is a separate button,
// DualShockL3Button or DualShockR3Button.
inline constexpr uint32_t DualShockAnalogLeft = 0x10416;
inline constexpr uint32_t DualShockAnalogRight = 0x10417;
inline constexpr uint32_t DualShockSmallMotor = 0x10418;
inline constexpr uint32_t DualShockLargeMotor = 0x10419;
// The distance from a button to its pressure is not constant. It is 0x14 for the four face buttons
// (0x10406 to 0x1041A) but 0x12 from L1 on (0x1040C to 0x1041E), because start and select have no
// pressure id.
inline constexpr uint32_t DualShockCrossPressure = 0x1041A;
inline constexpr uint32_t DualShockSquarePressure = 0x1041B;
inline constexpr uint32_t DualShockCirclePressure = 0x1041C;
inline constexpr uint32_t DualShockTrianglePressure = 0x1041D;
inline constexpr uint32_t DualShockL1Pressure = 0x1041E;
inline constexpr uint32_t DualShockL2Pressure = 0x1041F;
inline constexpr uint32_t DualShockR1Pressure = 0x10420;
inline constexpr uint32_t DualShockR2Pressure = 0x10421;
inline constexpr uint32_t DualShockUpPressure = 0x10422;
inline constexpr uint32_t DualShockDownPressure = 0x10423;
inline constexpr uint32_t DualShockLeftPressure = 0x10424;
inline constexpr uint32_t DualShockRightPressure = 0x10425;
inline constexpr uint32_t SixAxisAccel = 0x10426;

// Xbox.
inline constexpr uint32_t XboxAButton = 0x10427;
// Buttons with the same letter on different controllers have different ids. A binding looks for
// exactly one id and slot, so a mapping that accepts several controllers needs a binding for each,
// for example joined as the sources of a maximum.
inline constexpr uint32_t XboxBButton = 0x10428;
inline constexpr uint32_t XboxXButton = 0x10429;
inline constexpr uint32_t XboxYButton = 0x1042A;
inline constexpr uint32_t XboxWhiteButton = 0x1042B;
inline constexpr uint32_t XboxBlackButton = 0x1042C;
inline constexpr uint32_t XboxStartButton = 0x1042D;
inline constexpr uint32_t XboxBackButton = 0x1042E;
inline constexpr uint32_t XboxLeftShoulder = 0x1042F;
inline constexpr uint32_t XboxRightShoulder = 0x10430;
inline constexpr uint32_t XboxLeftTrigger = 0x10431;
inline constexpr uint32_t XboxRightTrigger = 0x10432;
inline constexpr uint32_t XboxDpadUpButton = 0x10433;
inline constexpr uint32_t XboxDpadDownButton = 0x10434;
inline constexpr uint32_t XboxDpadLeftButton = 0x10435;
inline constexpr uint32_t XboxDpadRightButton = 0x10436;
inline constexpr uint32_t XboxLeftThumbButton = 0x10437;
inline constexpr uint32_t XboxRightThumbButton = 0x10438;
// The stick itself; its push button is XboxLeftThumbButton, two ids earlier.
inline constexpr uint32_t XboxLeftThumb = 0x10439;
inline constexpr uint32_t XboxRightThumb = 0x1043A;
inline constexpr uint32_t XboxLeftMotor = 0x1043B;
inline constexpr uint32_t XboxRightMotor = 0x1043C;

// GameCube.
inline constexpr uint32_t GameCubeAButton = 0x1043D;
inline constexpr uint32_t GameCubeBButton = 0x1043E;
inline constexpr uint32_t GameCubeXButton = 0x1043F;
inline constexpr uint32_t GameCubeYButton = 0x10440;
inline constexpr uint32_t GameCubeZButton = 0x10441;
inline constexpr uint32_t GameCubeLButton = 0x10442;
inline constexpr uint32_t GameCubeRButton = 0x10443;
// A stick in the middle of the buttons: a loop from GameCubeAButton to GameCubeStartButton meets
// this id too. The other stick, GameCubeJoystick, ends the group.
inline constexpr uint32_t GameCubeCStick = 0x10444;
inline constexpr uint32_t GameCubeUpButton = 0x10445;
inline constexpr uint32_t GameCubeDownButton = 0x10446;
inline constexpr uint32_t GameCubeLeftButton = 0x10447;
inline constexpr uint32_t GameCubeRightButton = 0x10448;
inline constexpr uint32_t GameCubeStartButton = 0x10449;
inline constexpr uint32_t GameCubeJoystick = 0x1044A;

// Wii remote.
inline constexpr uint32_t WiiRemoteUpButton = 0x1044B;
inline constexpr uint32_t WiiRemoteDownButton = 0x1044C;
inline constexpr uint32_t WiiRemoteLeftButton = 0x1044D;
inline constexpr uint32_t WiiRemoteRightButton = 0x1044E;
inline constexpr uint32_t WiiRemoteAButton = 0x1044F;
inline constexpr uint32_t WiiRemoteBButton = 0x10450;
inline constexpr uint32_t WiiRemoteOneButton = 0x10451;
inline constexpr uint32_t WiiRemoteTwoButton = 0x10452;
inline constexpr uint32_t WiiRemoteMinusButton = 0x10453;
inline constexpr uint32_t WiiRemotePlusButton = 0x10454;
inline constexpr uint32_t WiiRemoteHomeButton = 0x10455;
inline constexpr uint32_t WiiRemoteAccel = 0x10456;
inline constexpr uint32_t WiiRemotePointerXY = 0x10457;
inline constexpr uint32_t WiiRemotePointerSize = 0x10458;
inline constexpr uint32_t WiiRemotePointerTraceId = 0x10459;
inline constexpr uint32_t WiiRemoteBatteryLevel = 0x1045A;
inline constexpr uint32_t WiiRemotePlayerIndicator = 0x1045B;
inline constexpr uint32_t WiiRemoteExtensionType = 0x1045C;
inline constexpr uint32_t WiiRemoteExtensionNunchuk = 0x1045D;
inline constexpr uint32_t WiiRemoteExtensionClassic = 0x1045E;
inline constexpr uint32_t WiiRemoteExtensionUnknown = 0x1045F;
inline constexpr uint32_t WiiRemoteRumbleMotor = 0x10460;
// The nunchuk's controls belong to the remote's own group, while the classic controller has a
// separate one from 0x10465.
inline constexpr uint32_t WiiRemoteNunchukJoystick = 0x10461;
inline constexpr uint32_t WiiRemoteNunchukZButton = 0x10462;
inline constexpr uint32_t WiiRemoteNunchukCButton = 0x10463;
inline constexpr uint32_t WiiRemoteNunchukAccel = 0x10464;

// Wii classic controller.
inline constexpr uint32_t WiiClassicUpButton = 0x10465;
inline constexpr uint32_t WiiClassicDownButton = 0x10466;
inline constexpr uint32_t WiiClassicLeftButton = 0x10467;
inline constexpr uint32_t WiiClassicRightButton = 0x10468;
inline constexpr uint32_t WiiClassicAButton = 0x10469;
inline constexpr uint32_t WiiClassicBButton = 0x1046A;
inline constexpr uint32_t WiiClassicXButton = 0x1046B;
inline constexpr uint32_t WiiClassicYButton = 0x1046C;
inline constexpr uint32_t WiiClassicLButton = 0x1046D;
inline constexpr uint32_t WiiClassicRButton = 0x1046E;
inline constexpr uint32_t WiiClassicZLButton = 0x1046F;
inline constexpr uint32_t WiiClassicZRButton = 0x10470;
inline constexpr uint32_t WiiClassicPlusButton = 0x10471;
inline constexpr uint32_t WiiClassicMinusButton = 0x10472;
inline constexpr uint32_t WiiClassicHomeButton = 0x10473;
inline constexpr uint32_t WiiClassicLeftThumb = 0x10474;
inline constexpr uint32_t WiiClassicRightThumb = 0x10475;
// The L and R triggers have ids apart from WiiClassicLButton and WiiClassicRButton, so reading the
// button does not read the trigger.
inline constexpr uint32_t WiiClassicLTrigger = 0x10476;
inline constexpr uint32_t WiiClassicRTrigger = 0x10477;

// Wii balance board.
inline constexpr uint32_t WiiBalanceFrontRight = 0x10478;
inline constexpr uint32_t WiiBalanceBackRight = 0x10479;
inline constexpr uint32_t WiiBalanceFrontLeft = 0x1047A;
inline constexpr uint32_t WiiBalanceBackLeft = 0x1047B;
inline constexpr uint32_t WiiBalanceTemperature = 0x1047C;
inline constexpr uint32_t WiiBalanceBatteryLevel = 0x1047D;
// The weights repeat the corner order of the plain values, right side first, six ids further on:
// WiiBalanceFrontRight 0x10478 becomes 0x1047E, WiiBalanceBackLeft 0x1047B becomes 0x10481.
inline constexpr uint32_t WiiBalanceFrontRightWeight = 0x1047E;
inline constexpr uint32_t WiiBalanceBackRightWeight = 0x1047F;
inline constexpr uint32_t WiiBalanceFrontLeftWeight = 0x10480;
inline constexpr uint32_t WiiBalanceBackLeftWeight = 0x10481;
inline constexpr uint32_t WiiBalanceValue = 0x10482;
// The last input id; the controls from MouseAxisRelative to here fill 0x10400 to 0x10483 without a
// gap.
inline constexpr uint32_t WiiBalanceAverageWeight = 0x10483;

} // namespace ZInput
