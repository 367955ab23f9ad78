// The words of the console extensions of the profile language: each extension answers
// to its word written with dashes ("wii-texture") and with underscores ("wii_texture").
// A word taken already stays with the extension that took it first.
#pragma once

#include <algorithm>
#include <string>

#include "zrendertools/ProfileCompiler.h"
#include "zutils/Implement.h"

namespace ZRender {

// The word with its dashes made underscores.
inline std::string underscoredWord(const char* dashed)
{
    std::string word = dashed;
    std::replace(word.begin(), word.end(), '-', '_');
    return word;
}

inline void registerWords(ProfileCompilerExtensions* extensions, const char* dashed, ProfileCompilerCommand* command)
{
    extensions->registerCommand(dashed, command);
    extensions->registerCommand(underscoredWord(dashed).c_str(), command);
}

inline void registerWords(ProfileCompilerExtensions* extensions, const char* dashed, ProfileCompilerShaderClass* entry)
{
    extensions->registerShaderClassEntry(dashed, entry);
    extensions->registerShaderClassEntry(underscoredWord(dashed).c_str(), entry);
}

// A console extension (a ProfileCompilerCommand or a ProfileCompilerShaderClass) whose
// install registers its word; one that installs more calls this install first.
template <class Extension>
class WordExtension : public ZUtils::Implement<Extension> {
public:
    ZUtils::Result install(ProfileCompilerExtensions* extensions) override
    {
        registerWords(extensions, mWord, this);
        return ZUtils::kSuccess;
    }

protected:
    explicit WordExtension(const char* dashed) : mWord(dashed) {}

private:
    const char* mWord;
};

} // namespace ZRender
