#pragma once

// A launcher that starts nothing: it records what it was asked to open, and lets a test make
// something happen while a launch is under way.

#include "ShellLauncher.h"

#include <functional>
#include <string>
#include <vector>

class RecordingLauncher : public ShellLauncher {
public:
    bool OpenWithShell(const std::string& text) override {
        launched.push_back(text);
        if (duringLaunch)
            duringLaunch(text);
        return !text.empty();
    }

    std::vector<std::string> launched;
    std::function<void(const std::string&)> duringLaunch;
};
