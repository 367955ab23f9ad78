// The value of an RTSP "Transport" header: protocol "/" profile, then ";"-separated
// parameters, each a name alone or "name=value" ("RTP/AVP;unicast;client_port=5000-5001").
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace ZNet {

class TransportSpec {
public:
    TransportSpec() = default;
    explicit TransportSpec(const std::string& text) { parse(text); }

    void parse(const std::string& text);
    std::string text() const;

    const std::string& protocol() const { return mProtocol; }
    const std::string& profile() const { return mProfile; }
    void setProtocol(const std::string& protocol, const std::string& profile);

    void add(const std::string& name) { mParameters.emplace_back(name, std::string()); }
    void add(const std::string& name, const std::string& value) { mParameters.emplace_back(name, value); }
    void add(const std::string& name, int value) { add(name, std::to_string(value)); }
    void addRange(const std::string& name, int low, int high);
    bool has(const std::string& name) const;
    // The value of the first parameter of that name ("" when there is none).
    std::string value(const std::string& name) const;
    // Its leading decimal digits as a number (0 when there are none; at most 65535).
    int integer(const std::string& name) const;
    // "low-high", or "low" alone giving high = low. False without the parameter.
    bool range(const std::string& name, int& low, int& high) const;

private:
    std::string mProtocol;
    std::string mProfile;
    std::vector<std::pair<std::string, std::string>> mParameters;
};

} // namespace ZNet
