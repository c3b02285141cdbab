#include "SecondStart.h"

#include "InstanceChannel.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

using zelk::platform::InstanceChannel;
using Delivery = InstanceChannel::Delivery;

// The running copy opens its channel right after its own start-up: a start that comes during
// that time waits for it this long.
constexpr auto kListenerGrace = std::chrono::seconds(5);
constexpr auto kRetryEvery = std::chrono::milliseconds(100);
constexpr int kAnswerTimeoutMs = 5000;

Delivery deliver(const std::string& channelPath, const std::string& word) {
    const auto deadline = std::chrono::steady_clock::now() + kListenerGrace;
    for (;;) {
        const Delivery delivery = InstanceChannel::Send(channelPath, word, kAnswerTimeoutMs);
        if (delivery != Delivery::NoListener || std::chrono::steady_clock::now() >= deadline)
            return delivery;
        std::this_thread::sleep_for(kRetryEvery);
    }
}

} // namespace

bool NeedsRunningCopy(Request request) {
    return request == Request::Toggle || request == Request::Exit;
}

int NothingRuns(Request request, const std::string& configFile) {
    std::fprintf(stderr, "zelkTask is not running with %s; nothing to %s.\n", configFile.c_str(),
                 request == Request::Toggle ? "switch" : "end");
    return 1;
}

int HandOver(Request request, const std::string& channelPath, const std::string& configFile,
             long long holder) {
    const Request asked = request == Request::None ? Request::Editor : request;
    const std::string word(RequestWord(asked));
    const Delivery delivery =
        channelPath.empty() ? Delivery::Unavailable : deliver(channelPath, word);
    if (delivery == Delivery::Delivered) {
        std::fprintf(stderr,
                     "zelkTask is already running with %s (process %lld); the request '%s' went "
                     "to that copy.\n",
                     configFile.c_str(), holder, word.c_str());
        return 0;
    }
    const char* why =
        delivery == Delivery::Refused ? "it refused the request" : "it cannot be reached";
    std::fprintf(stderr,
                 "zelkTask is already running with %s (process %lld), but %s; this copy ends.\n",
                 configFile.c_str(), holder, why);
    return NeedsRunningCopy(asked) ? 1 : 0;
}
