// The in-memory registry: keys with ordered subkeys and values.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "zregistry/Registry.h"

namespace ZRegistry {

// Names compare by their ASCII lower-case form.
std::string foldName(std::string_view name);

struct RegistryValue {
    std::string name;
    ValueType type = ValueType::String;
    uint32_t dword = 0;
    std::string text;
};

struct RegistryNode {
    std::string name;
    std::map<std::string, std::unique_ptr<RegistryNode>> children; // by folded name
    std::vector<RegistryValue> values;                             // in creation order

    RegistryNode* child(std::string_view name) const;
    RegistryNode& addChild(std::string_view name);
    RegistryValue* value(std::string_view name);
    RegistryValue& setValue(std::string_view name);
    bool removeValue(std::string_view name);
};

// Splits a key path at "\" (one trailing "\" allowed). False for an empty component
// or one longer than maxKeyNameLength characters.
bool splitKeyPath(std::string_view path, std::vector<std::string_view>& components);

// Joins a key path and a relative path as stored paths are joined.
std::string joinKeyPath(std::string_view base, std::string_view relative);

bool validValueName(std::string_view name);

} // namespace ZRegistry
