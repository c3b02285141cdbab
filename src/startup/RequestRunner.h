#pragma once

// Carries out the requests that reach the running copy from a later start, and the one that
// came with its own start. A request from a later start is answered at once and carried out on
// the next turn of the event loop after its caller confirmed the answer, so the caller has
// heard it before a dialog opens or the program ends. Once an Exit is under way, no more
// requests are taken: the copy is on its way out. On a desktop without a tray a switch made
// this way is told in a desktop notification, since no icon shows it.

#include "CommandLine.h"
#include "InstanceChannel.h"

#include <QObject>
#include <QString>

#include <functional>
#include <string>

class TfrmMain;

// What the requests do in the program.
struct ProgramCommands {
    std::function<void()> openEditor;
    std::function<void()> openFileWatch;
    std::function<void()> toggle;
    std::function<void()> exit;
    // True while the scheduled tasks are switched on.
    std::function<bool()> tasksEnabled;
    // True while a tray shows the program's icon.
    std::function<bool()> trayShown;
    std::function<void(const QString& summary, const QString& body)> notify;
};

// The commands of the program's tray window, with the desktop's tray and notifications.
ProgramCommands FormCommands(TfrmMain& form);

class RequestRunner : public QObject {
    Q_OBJECT
public:
    explicit RequestRunner(ProgramCommands commands, QObject* parent = nullptr);

    // The answer to a request word from a later start.
    zelk::platform::InstanceChannel::Answer Consider(const std::string& word) const;
    // Carries out a request word that was accepted and confirmed by its caller.
    void CarryOut(const std::string& word);
    // What the channel to later starts does with their requests.
    zelk::platform::InstanceChannel::Handler ChannelHandler();
    // Carries out a request on the next turn of the event loop; None does nothing.
    void RunSoon(Request request);

private:
    void Run(Request request);

    ProgramCommands commands_;
    bool exiting_ = false;
};
