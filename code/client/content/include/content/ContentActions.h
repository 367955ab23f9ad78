// The content actions: work items of the background work queue that bring content in
// (load actions) or take it out again (unload actions). Every load action can make
// the unload action that undoes it.
#pragma once

#include "zutils/Ptr.h"
#include "zutils/WorkQueue.h"

namespace HV {

class UnloadAction;

class ContentAction : public ZUtils::WorkItem {
public:
    Z_INTERFACE(ContentAction, ZUtils::WorkItem, "{67DD7D6B-E804-11DF-8156-001CDF9D2E58}");
};

class LoadAction : public ContentAction {
public:
    Z_INTERFACE(LoadAction, ContentAction, "{B918C099-E8DF-11DF-8156-001CDF9D2E58}");

    // A new unload action that undoes this one, with a reference; 0.
    virtual ZUtils::Result createUnloadAction(UnloadAction** out) = 0;
};

class UnloadAction : public ContentAction {
public:
    Z_INTERFACE(UnloadAction, ContentAction, "{21D24AC0-01F5-11E0-8659-001CDF9D2E58}");
};

// The load actions. Each setter copies its text and answers 0.
class AddShowcaseShotAction : public LoadAction {
public:
    Z_INTERFACE(AddShowcaseShotAction, LoadAction, "{BF43344E-0832-11E0-BEC6-001CDF9D2E58}");
    virtual ZUtils::Result setShot(const char* name) = 0;
};

class GetAttractShotsAction : public LoadAction {
public:
    Z_INTERFACE(GetAttractShotsAction, LoadAction, "{72D99C5E-FD43-11DF-B0EC-001CDF9D2E58}");
    virtual ZUtils::Result addShot(const char* name) = 0;
    virtual ZUtils::Result addFile(const char* name) = 0;
};

class GetDocumentaryAction : public LoadAction {
public:
    Z_INTERFACE(GetDocumentaryAction, LoadAction, "{560D53AB-E811-11DF-8156-001CDF9D2E58}");
    virtual ZUtils::Result setDocumentary(const char* name) = 0;
    virtual ZUtils::Result addFile(const char* name) = 0;
};

class SetBenchmarkShotAction : public LoadAction {
public:
    Z_INTERFACE(SetBenchmarkShotAction, LoadAction, "{59D3366F-FDFC-11DF-B0EC-001CDF9D2E58}");
    virtual ZUtils::Result setShot(const char* name) = 0;
    virtual ZUtils::Result setClickable(const char* name) = 0;
};

class SetStartingShotAction : public LoadAction {
public:
    Z_INTERFACE(SetStartingShotAction, LoadAction, "{66BE719F-FDFD-11DF-B0EC-001CDF9D2E58}");
    virtual ZUtils::Result setShot(const char* name) = 0;
    virtual ZUtils::Result setClickable(const char* name) = 0;
};

// Reads the description of the named info node (after bringing its file up to date),
// builds the node with its actions and registers it with the content manager.
class GetClickableInfonodeAction : public LoadAction {
public:
    Z_INTERFACE(GetClickableInfonodeAction, LoadAction, "{A3BD509B-E80D-11DF-8156-001CDF9D2E58}");
    virtual ZUtils::Result setName(const char* name) = 0;
};

// The unload actions: none fails and none does anything when cancelled.
class UnloadAttractShotsAction : public UnloadAction {
public:
    Z_INTERFACE(UnloadAttractShotsAction, UnloadAction, "{8981A18F-02B6-11E0-BFCB-001CDF9D2E58}");
    virtual ZUtils::Result addShot(const char* name) = 0;
};

class UnloadBenchmarkShotAction : public UnloadAction {
public:
    Z_INTERFACE(UnloadBenchmarkShotAction, UnloadAction, "{8981A191-02B6-11E0-BFCB-001CDF9D2E58}");
};

// Runs the kept unload actions of the named info node, then removes the node.
class UnloadClickableInfonodeAction : public UnloadAction {
public:
    Z_INTERFACE(UnloadClickableInfonodeAction, UnloadAction, "{AE836E30-01F1-11E0-8659-001CDF9D2E58}");
    virtual ZUtils::Result setName(const char* name) = 0;
};

class UnloadDocumentaryAction : public UnloadAction {
public:
    Z_INTERFACE(UnloadDocumentaryAction, UnloadAction, "{5951D0CF-02B6-11E0-BFCB-001CDF9D2E58}");
    virtual ZUtils::Result setDocumentary(const char* name) = 0;
};

class UnloadShowcaseShotAction : public UnloadAction {
public:
    Z_INTERFACE(UnloadShowcaseShotAction, UnloadAction, "{BF433450-0832-11E0-BEC6-001CDF9D2E58}");
    virtual ZUtils::Result setShot(const char* name) = 0;
};

class UnloadStartingShotAction : public UnloadAction {
public:
    Z_INTERFACE(UnloadStartingShotAction, UnloadAction, "{8981A195-02B6-11E0-BFCB-001CDF9D2E58}");
};

// The class ids of the actions.
inline constexpr ZUtils::UUID kAddShowcaseShotActionClass =
    ZUtils::UUID::literal("{BF43344F-0832-11E0-BEC6-001CDF9D2E58}");
inline constexpr ZUtils::UUID kGetAttractShotsActionClass =
    ZUtils::UUID::literal("{24A1B21E-FD44-11DF-B0EC-001CDF9D2E58}");
inline constexpr ZUtils::UUID kGetClickableInfonodeActionClass =
    ZUtils::UUID::literal("{86752EEB-E812-11DF-8156-001CDF9D2E58}");
inline constexpr ZUtils::UUID kGetDocumentaryActionClass =
    ZUtils::UUID::literal("{A90F058B-E811-11DF-8156-001CDF9D2E58}");
inline constexpr ZUtils::UUID kSetBenchmarkShotActionClass =
    ZUtils::UUID::literal("{C16A60AF-FDFC-11DF-B0EC-001CDF9D2E58}");
inline constexpr ZUtils::UUID kSetStartingShotActionClass =
    ZUtils::UUID::literal("{6763160F-FDFD-11DF-B0EC-001CDF9D2E58}");
inline constexpr ZUtils::UUID kUnloadAttractShotsActionClass =
    ZUtils::UUID::literal("{8981A190-02B6-11E0-BFCB-001CDF9D2E58}");
inline constexpr ZUtils::UUID kUnloadBenchmarkShotActionClass =
    ZUtils::UUID::literal("{8981A192-02B6-11E0-BFCB-001CDF9D2E58}");
inline constexpr ZUtils::UUID kUnloadClickableInfonodeActionClass =
    ZUtils::UUID::literal("{BAC2F580-01F1-11E0-8659-001CDF9D2E58}");
inline constexpr ZUtils::UUID kUnloadDocumentaryActionClass =
    ZUtils::UUID::literal("{59FDA12F-02B6-11E0-BFCB-001CDF9D2E58}");
inline constexpr ZUtils::UUID kUnloadShowcaseShotActionClass =
    ZUtils::UUID::literal("{BF433451-0832-11E0-BEC6-001CDF9D2E58}");
inline constexpr ZUtils::UUID kUnloadStartingShotActionClass =
    ZUtils::UUID::literal("{8981A196-02B6-11E0-BFCB-001CDF9D2E58}");

} // namespace HV
