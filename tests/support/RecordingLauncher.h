#pragma once

// A launcher for in-process tests: it starts nothing and keeps every text it was asked to
// open, in order, so a test knows exactly what was launched without waiting for processes.
// It answers as told, or fails the way a broken desktop would.

#include "ShellLauncher.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

class RecordingLauncher : public ShellLauncher {
public:
    enum class Answer { Opened, Refused, Throws };

    bool OpenWithShell(const std::string& text) override {
        opened.push_back(text);
        if (onOpen)
            onOpen(text);
        if (answer == Answer::Throws)
            throw std::runtime_error("no handler for " + text);
        return answer == Answer::Opened && !text.empty();
    }

    std::vector<std::string> opened;
    // Called after each launch is recorded, for tests that act while a list is under way.
    std::function<void(const std::string& text)> onOpen;
    Answer answer = Answer::Opened;
};
