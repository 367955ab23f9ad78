/*
 * Builds the linked string stack a host would own, hands its top pointer to an export and drains
 * what the export leaves. Entries come from the same allocator the export side uses, so either
 * side can free the other's. Texts pushed before a call lie below its arguments and come back in
 * the results if the export leaves them.
 */
#include "zsetuphost/InstallerHarness.h"

namespace ZSetupTest {

InstallerHarness::InstallerHarness(int stringSize, void* parentWindow)
    : stringSize_(stringSize), parentWindow_(parentWindow)
{}

InstallerHarness::~InstallerHarness()
{
    while (top_) {
        ZSetupStackNode* next = top_->next;
        ZSetup::freeNode(top_);
        top_ = next;
    }
}

void InstallerHarness::push(const std::string& text)
{
    // Needs a string size of at least one, as the copy limit below is that size minus one.
    ZSetupStackNode* node = ZSetup::allocateNode(stringSize_);
    text.copy(node->text, static_cast<size_t>(stringSize_) - 1);
    node->next = top_;
    top_ = node;
}

std::vector<std::string> InstallerHarness::call(ZSetupInstallerExport function,
                                                const std::vector<std::string>& arguments)
{
    for (auto it = arguments.rbegin(); it != arguments.rend(); ++it)
        push(*it);
    // The export gets the address of top_, so its pops and pushes move the harness's own top.
    function(parentWindow_, stringSize_, variables_, &top_);
    std::vector<std::string> results;
    while (top_) {
        results.emplace_back(top_->text);
        ZSetupStackNode* next = top_->next;
        ZSetup::freeNode(top_);
        top_ = next;
    }
    return results;
}

} // namespace ZSetupTest
