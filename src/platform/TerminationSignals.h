#pragma once

// The signals that end a program on a Linux desktop (SIGTERM from the session or the system,
// SIGINT from a terminal, SIGHUP when the terminal goes away), delivered as a Qt signal on the
// main thread. The handler itself only writes the signal's number into a pipe; the event loop
// reads it from there, so no work happens inside the handler.

#include <QObject>

class QSocketNotifier;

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
    void ReadPending();

    QSocketNotifier* notifier_ = nullptr;
};

} // namespace zelk::platform
