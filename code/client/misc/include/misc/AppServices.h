// The application services: persistent settings, data servers, the simulated date and
// the question whether background work is going on. Each is made by its class id:
//
//     ZUtils::Ptr<HV::HVRegistryConfig> settings(HV::kHVRegistryConfigClass);
//     int32_t interval = 900;
//     settings->getInt("ChunkServerRefreshInterval", &interval, "Halvoran2Servers");
#pragma once

#include <stdint.h>

#include "zstore/DatabaseResolver.h"
#include "zutils/String.h"
#include "zutils/Unknown.h"

namespace HV {

// Integer and text settings by name within a named section of the default
// configuration store. Every operation is true only when the section could be opened
// and the value's own operation succeeded; reads never create the section and leave
// the caller's value untouched on failure.
class HVRegistryConfig : public ZUtils::Unknown {
public:
    Z_INTERFACE(HVRegistryConfig, ZUtils::Unknown, "{E8C58C7E-9FAA-11DF-9E1C-00FF1BA1B19C}");
    virtual bool setInt(const char* name, int32_t value, const char* section) = 0;
    virtual bool getInt(const char* name, int32_t* value, const char* section) = 0;
    virtual bool setString(const char* name, const char* text, const char* section) = 0;
    // Copies at most `size` bytes, always zero-terminated (a longer text is cut).
    virtual bool getString(const char* name, char* buffer, uint32_t size, const char* section) = 0;
};

// The base URLs data is fetched from: one content server and an ordered list of chunk
// servers with one current, which moves on when a problem is reported and goes back
// to the first every refresh interval. Callable from any thread.
class ServerManager : public ZUtils::Unknown {
public:
    Z_INTERFACE(ServerManager, ZUtils::Unknown, "{6118BBD1-D53A-11DF-9846-001CDF9D2E58}");
    virtual ZUtils::String getChunkServer() = 0;
    virtual void reportChunkServerProblem() = 0;
    virtual ZUtils::String getContentServer() = 0;
};

// The application's simulated calendar time as a Julian date (days, day boundary at
// noon) running at an adjustable speed, beside a Julian date that follows real time.
class Date : public ZUtils::Unknown {
public:
    Z_INTERFACE(Date, ZUtils::Unknown, "{6529C912-B710-11DE-8BCB-00044B03032B}");
    virtual void setDate(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, double second) = 0;
    virtual void setJulianDate(double julian) = 0;
    // Both dates become the current UTC time (whole seconds).
    virtual void setToNow() = 0;
    virtual double getJulianDate() = 0;
    virtual void getDate(int32_t* year, int32_t* month, int32_t* day, int32_t* hour, int32_t* minute,
                         double* second) = 0;
    virtual double getRealJulianDate() = 0;
    virtual void getRealDate(int32_t* year, int32_t* month, int32_t* day, int32_t* hour, int32_t* minute,
                             double* second) = 0;
    virtual ZUtils::Result setSpeed(float speed) = 0;
    virtual float getSpeed() = 0;
};

// Whether any background work is still going on.
class ProgressMonitor : public ZUtils::Unknown {
public:
    Z_INTERFACE(ProgressMonitor, ZUtils::Unknown, "{33C9FA9C-71BC-11DC-9900-0019D1030FFD}");
    // True when the work-item, threaded or cooperative scheduler holds a task; with
    // `includeBackground` also when the background work queue holds items or the
    // update scheduler a task.
    virtual bool isBusy(bool includeBackground) = 0;
};

// Maps a database reference onto the installation's data folder.
class HalvoranDatabaseResolver : public ZStore::DatabaseResolver {
public:
    Z_INTERFACE(HalvoranDatabaseResolver, ZStore::DatabaseResolver, "{21B10E1B-B813-11DE-8BCB-00044B03032B}");
};

// A display mode's size in pixels.
struct ModeSize {
    uint32_t width = 0;
    uint32_t height = 0;
};

// Told of every display mode the resolution manager selects.
class ResolutionChangeListener : public ZUtils::Unknown {
public:
    Z_INTERFACE(ResolutionChangeListener, ZUtils::Unknown, "{322771BE-67E7-11DF-AB03-00044B03032B}");
    virtual void resolutionChanged(const ModeSize& mode) = 0;
};

// The full-screen display modes the application offers, and the one in use. The
// choice is remembered in section "Halvoran2" ("SelectedHorizontalResolution",
// "SelectedVerticalResolution", "SelectedVirtualAspectRatio").
class ResolutionManager : public ZUtils::Unknown {
public:
    Z_INTERFACE(ResolutionManager, ZUtils::Unknown, "{7DA85119-93C0-11DE-8747-474747474747}");
    virtual uint32_t getModeCount() = 0;
    // The number of modes found at start; modes added later are not counted.
    virtual uint32_t getEnumeratedModeCount() = 0;
    // 0x80000003 (nothing written) for an index outside the list.
    virtual ZUtils::Result getMode(int32_t index, ModeSize* mode) = 0;
    // Applies the mode to the Screen's draw device, records it and tells the
    // listeners; 0x80000000 without a draw device (the index is kept), 0x80000003 for
    // an index outside the list (nothing changes).
    virtual ZUtils::Result selectMode(int32_t index) = 0;
    // The selected index; -1 while the list is empty.
    virtual int32_t getSelectedMode() = 0;
    virtual ZUtils::Result addListener(ResolutionChangeListener* listener) = 0;
    virtual ZUtils::Result removeListener(ResolutionChangeListener* listener) = 0;
    // The index of the equal mode, appended when there is none.
    virtual ZUtils::Result findOrAddMode(int32_t* index, const ModeSize& mode) = 0;
};

// The registry sections the application uses.
inline constexpr const char* kAppSection = "Halvoran2";
inline constexpr const char* kServersSection = "Halvoran2Servers";

inline constexpr ZUtils::UUID kDateClass = ZUtils::UUID::literal("{66849E22-B710-11DE-8BCB-00044B03032B}");
inline constexpr ZUtils::UUID kDatabaseResolverClass = ZUtils::UUID::literal("{21EABBBB-B813-11DE-8BCB-00044B03032B}");
inline constexpr ZUtils::UUID kProgressMonitorClass = ZUtils::UUID::literal("{33C9FA9D-71BC-11DC-9900-0019D1030FFD}");
inline constexpr ZUtils::UUID kHVRegistryConfigClass = ZUtils::UUID::literal("{E8C58C7F-9FAA-11DF-9E1C-00FF1BA1B19C}");
inline constexpr ZUtils::UUID kResolutionManagerClass = ZUtils::UUID::literal("{8F68FE99-93C0-11DE-8747-474747474747}");
inline constexpr ZUtils::UUID kServerManagerClass = ZUtils::UUID::literal("{9CB00DF1-D53B-11DF-9846-001CDF9D2E58}");

} // namespace HV
