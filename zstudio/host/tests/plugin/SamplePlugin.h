// The test plug-in of the host's tests: a stored sample class with one property of
// each kind the property pages edit, and its class and interface descriptions, whose
// page has one control of each kind (number with limits, unsigned number, text, flag,
// colour, choice, object reference, matrix) and its title edited as a script in the
// host's script editor; "Double the count", a command on the
// selected sample, also in a sample's context menu (from the interface description);
// a lifetime plug-in that titles kMadeTitle the samples the host's create command
// makes and refuses to let one titled kKeptTitle be deleted (kKeptReason); "Sample keys", a viewport tool that makes a sample when N is pressed in the
// viewport; and a drop handler: samples dragged onto a sample in the tree make the
// first its partner, files dropped on it make the last file's name its title.
#pragma once

#include <stdint.h>

#include "zmath/Matrix.h"
#include "zmath/Vec4f.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZStudioHostTest {

class Sample : public ZUtils::Unknown {
public:
    Z_INTERFACE(Sample, ZUtils::Unknown, "{8C1E2A57-0F3B-4D6E-A2C9-5B7D1E3F9A60}");
    virtual float getLevel() = 0;
    // Kept within [0, 10].
    virtual ZUtils::Result setLevel(float level) = 0;
    virtual uint32_t getCount() = 0;
    virtual ZUtils::Result setCount(uint32_t count) = 0;
    virtual const char* getTitle() = 0;
    virtual ZUtils::Result setTitle(const char* title) = 0;
    virtual bool getShown() = 0;
    virtual ZUtils::Result setShown(bool shown) = 0;
    virtual ZUtils::Result getTint(ZMath::Vec4f& out) = 0;
    virtual ZUtils::Result setTint(const ZMath::Vec4f& tint) = 0;
    // 0 "Round", 1 "Square", 2 "Star".
    virtual uint32_t getShape() = 0;
    virtual ZUtils::Result setShape(uint32_t shape) = 0;
    // Another sample, counted; null when none.
    virtual ZUtils::Result getPartner(Sample** out) = 0;
    virtual ZUtils::Result setPartner(Sample* partner) = 0;
    virtual ZUtils::Result getPlacement(ZMath::Matrix4f& out) = 0;
    virtual ZUtils::Result setPlacement(const ZMath::Matrix4f& placement) = 0;
};

inline constexpr ZUtils::UUID kSampleClass = ZUtils::UUID::literal("{8C1E2A57-0F3B-4D6E-A2C9-5B7D1E3F9A61}");
inline constexpr ZUtils::UUID kDoubleCountCommand = ZUtils::UUID::literal("{8C1E2A57-0F3B-4D6E-A2C9-5B7D1E3F9A64}");
inline constexpr ZUtils::UUID kSampleKeysTool = ZUtils::UUID::literal("{8C1E2A57-0F3B-4D6E-A2C9-5B7D1E3F9A66}");
inline constexpr const char* kDoubleCountText = "Double the count";
// "Halve the count": a command class that a sample's context menu offers as a
// ready-made command object, after "Double the count".
inline constexpr ZUtils::UUID kHalveCountCommand = ZUtils::UUID::literal("{8C1E2A57-0F3B-4D6E-A2C9-5B7D1E3F9A7E}");
inline constexpr const char* kHalveCountText = "Halve the count";
// "Clear the count": a command the host keeps for the sample interface, run by
// Ctrl+E and then Z.
inline constexpr ZUtils::UUID kClearCountCommand = ZUtils::UUID::literal("{8C1E2A57-0F3B-4D6E-A2C9-5B7D1E3F9A7F}");
inline constexpr const char* kClearCountText = "Clear the count";
inline constexpr const char* kClearCountKey = "Ctrl+E,Z";
inline constexpr const char* kSampleKeysText = "Sample keys";
inline constexpr const char* kMadeTitle = "Made";
inline constexpr const char* kKeptTitle = "Kept";
inline constexpr const char* kKeptReason = "a kept sample stays.";

// The keys of the page's values, as the widgets are named.
inline constexpr const char* kLevelKey = "zstudio:test:Level";
inline constexpr const char* kCountKey = "zstudio:test:Count";
inline constexpr const char* kTitleKey = "zstudio:test:Title";
inline constexpr const char* kShownKey = "zstudio:test:Shown";
inline constexpr const char* kTintKey = "zstudio:test:Tint";
inline constexpr const char* kShapeKey = "zstudio:test:Shape";
inline constexpr const char* kPartnerKey = "zstudio:test:Partner";
inline constexpr const char* kPlacementKey = "zstudio:test:Placement";

} // namespace ZStudioHostTest
