// Plays the installer host: pushes an export's arguments in reverse order, calls it
// through the installer's convention and pops what it pushed (last pushed first).
#pragma once

#include <string>
#include <vector>

#include "InstallerStack.h"

namespace ZSpecTest {

class InstallerHarness {
public:
    explicit InstallerHarness(int stringSize = 1024) : stringSize_(stringSize) {}
    ~InstallerHarness()
    {
        while (top_) {
            ZSpecStackNode* next = top_->next;
            ZSpec::freeNode(top_);
            top_ = next;
        }
    }

    void push(const std::string& text)
    {
        ZSpecStackNode* node = ZSpec::allocateNode(stringSize_);
        text.copy(node->text, static_cast<size_t>(stringSize_) - 1);
        node->next = top_;
        top_ = node;
    }

    // Calls the export with `arguments` in the order the export pops them; returns
    // every text left on the stack, the last pushed first.
    std::vector<std::string> call(ZSpecInstallerExport function, const std::vector<std::string>& arguments)
    {
        for (auto it = arguments.rbegin(); it != arguments.rend(); ++it)
            push(*it);
        function(nullptr, stringSize_, variables_, &top_);
        std::vector<std::string> results;
        while (top_) {
            results.emplace_back(top_->text);
            ZSpecStackNode* next = top_->next;
            ZSpec::freeNode(top_);
            top_ = next;
        }
        return results;
    }

private:
    int stringSize_;
    char variables_[16] = {};
    ZSpecStackNode* top_ = nullptr;
};

} // namespace ZSpecTest
