// The registry facade: every call goes to the default configuration store.
#pragma once

#include "misc/AppServices.h"
#include "zutils/Implement.h"

namespace HV {

class HVRegistryConfigImpl : public ZUtils::Implement<HVRegistryConfig> {
public:
    bool setInt(const char* name, int32_t value, const char* section) override;
    bool getInt(const char* name, int32_t* value, const char* section) override;
    bool setString(const char* name, const char* text, const char* section) override;
    bool getString(const char* name, char* buffer, uint32_t size, const char* section) override;
};

} // namespace HV
