#include "TerminationSignals.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace zelk::platform {

namespace {

constexpr std::array kCaught{SIGTERM, SIGINT, SIGHUP};

// Shared with the handler, which may run on any thread at any moment: plain integers only.
volatile std::sig_atomic_t pipeWriteEnd = -1;
int pipeReadEnd = -1;
std::array<struct sigaction, kCaught.size()> previous{};

extern "C" void writeSignalNumber(int signalNumber) {
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds more than enough to end the program: the byte may be lost.
    [[maybe_unused]] const auto written = ::write(pipeWriteEnd, &byte, 1);
    errno = savedErrno;
}

} // namespace

struct TerminationSignals::Listener {
    QSocketNotifier notifier{pipeReadEnd, QSocketNotifier::Read};
};

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    if (pipeReadEnd != -1)
        throw std::logic_error("termination signals are caught by one object at a time");
    int ends[2];
    // Non-blocking at both ends: the handler never waits, and reading stops at an empty pipe.
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe2");
    pipeReadEnd = ends[0];
    pipeWriteEnd = ends[1];

    struct sigaction action {};
    action.sa_handler = writeSignalNumber;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t index = 0; index < kCaught.size(); ++index)
        ::sigaction(kCaught[index], &action, &previous[index]);
}

TerminationSignals::~TerminationSignals() {
    for (std::size_t index = 0; index < kCaught.size(); ++index)
        ::sigaction(kCaught[index], &previous[index], nullptr);
    listener_.reset();
    ::close(pipeReadEnd);
    ::close(pipeWriteEnd);
    pipeReadEnd = -1;
    pipeWriteEnd = -1;
}

void TerminationSignals::Deliver() {
    if (listener_)
        return;
    listener_ = std::make_unique<Listener>();
    connect(&listener_->notifier, &QSocketNotifier::activated, this, [this] {
        unsigned char byte = 0;
        while (::read(pipeReadEnd, &byte, 1) == 1)
            emit Received(byte);
    });
}

} // namespace zelk::platform
