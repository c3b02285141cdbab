#pragma once

// A launcher for in-process tests: it starts nothing and keeps every text it was asked to
// open, in order, so a test knows exactly what was launched without waiting for processes.

#include "ShellLauncher.h"

#include <functional>
#include <string>
#include <vector>

class RecordingLauncher : public ShellLauncher {
public:
    bool OpenWithShell(const std::string& text) override {
        opened.push_back(text);
        if (onOpen)
            onOpen(text);
        return !text.empty();
    }

    std::vector<std::string> opened;
    // Called after each launch is recorded, for tests that act while a list is under way.
    std::function<void(const std::string& text)> onOpen;
};
