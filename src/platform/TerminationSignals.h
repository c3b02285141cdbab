#pragma once

// The system's requests to end the program, delivered as a Qt signal on the main thread.
// On Linux these are the signals that end a program on a desktop (SIGTERM from the session or
// the system, SIGINT from a terminal, SIGHUP when the terminal goes away); the handler only
// writes the signal's number into a pipe, and the event loop reads it from there, so no work
// happens inside the handler. On Windows it is the end of the session (WM_ENDSESSION to a
// hidden window), reported as SIGTERM; it is reported at once, because the system may end the
// process as soon as the message is answered.

#include <QObject>

#include <memory>

namespace zelk::platform {

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // Catches the signals from now on; one that arrives is held until Deliver() is called.
    // One object at a time in the process.
    explicit TerminationSignals(QObject* parent = nullptr);
    // Puts back the handling that was there before.
    ~TerminationSignals() override;

    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // From the next turn of the event loop on, every caught signal is reported as Received,
    // including those that arrived before this call.
    void Deliver();

signals:
    void Received(int signalNumber);

private:
    // What hears the system: each system's source defines it.
    struct Listener;
    std::unique_ptr<Listener> listener_;
};

} // namespace zelk::platform
