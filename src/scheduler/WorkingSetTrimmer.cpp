#include "WorkingSetTrimmer.h"

#include "WorkingSet.h"

#include <chrono>

namespace {

// Long enough for the tray host to dock and paint the icon after start-up.
constexpr std::chrono::seconds kQuietSpan{5};

} // namespace

WorkingSetTrimmer::WorkingSetTrimmer(QObject* parent) : QObject(parent) {
    quiet_.setSingleShot(true);
    quiet_.setInterval(kQuietSpan);
    connect(&quiet_, &QTimer::timeout, this, [] { zelk::platform::TrimWorkingSet(); });
}

void WorkingSetTrimmer::Settle() {
    quiet_.start();
}
