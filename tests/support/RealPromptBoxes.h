#pragma once

// The real message boxes and input box for one scope: the prompt layer leaves its test mode and shows
// them (a test answers them through util::modals handlers), and at the end of the scope goes back to
// test mode without a handler, whatever happened in between.

#include "util/Prompt.h"
#include "windows/PromptDialogs.h"

namespace callnote::tests {

class RealPromptBoxes {
public:
    RealPromptBoxes() {
        util::InstallPromptDialogs();
        util::prompts::SetTestMode(false);
    }
    ~RealPromptBoxes() {
        util::prompts::SetTestMode(true);
        util::SetPromptHandler(nullptr);
    }
    RealPromptBoxes(const RealPromptBoxes&) = delete;
    RealPromptBoxes& operator=(const RealPromptBoxes&) = delete;
};

} // namespace callnote::tests
