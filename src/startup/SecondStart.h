#pragma once

// A start while another copy runs on the same configuration file: the request goes to that
// copy over its channel, and this one ends without running, launching or writing anything.

#include "CommandLine.h"

#include <string>

// Hands the request (the schedule editor for a plain start) to the copy that holds the lock
// and listens at channelPath; holder is its process id, 0 when unknown. Says on standard error
// what happened and gives the exit code: 0 when the running copy took the request, or when it
// cannot be reached and the request needs no answer; 1 when a switch or an Exit did not get
// there.
int HandOver(Request request, const std::string& channelPath, const std::string& configFile,
             long long holder);

// A request that only a running copy can carry out (switch, Exit) when none runs: says so and
// gives the exit code 1.
int NothingRuns(Request request, const std::string& configFile);

// True for requests that make no sense without a running copy.
bool NeedsRunningCopy(Request request);
