#pragma once

// A launcher that starts nothing: it notes every text it is asked to open and answers as
// told, or fails the way a broken desktop would.

#include "ShellLauncher.h"

#include <stdexcept>
#include <string>
#include <vector>

class RecordingLauncher : public ShellLauncher {
public:
    enum class Answer { Opened, Refused, Throws };

    bool OpenWithShell(const std::string& text) override {
        opened.push_back(text);
        if (answer == Answer::Throws)
            throw std::runtime_error("no handler for " + text);
        return answer == Answer::Opened;
    }

    Answer answer = Answer::Opened;
    std::vector<std::string> opened;
};
