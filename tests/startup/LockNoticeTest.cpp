// What a start that runs without its one-copy lock, or beside a copy on another computer, tells
// the user: each folder with why it could not be used, and the other computers.

#include "LockNotice.h"

#include <gtest/gtest.h>

namespace {

using zelk::platform::LockPlace;
using Reason = LockPlace::Reason;

TEST(LockNotice, NamesEachFolderWithItsReason) {
    const std::vector<LockPlace> unusable = {
        {"/home/someone/.local/state/zelktask", Reason::ReadOnly},
        {"/run/user/1000/zelktask", Reason::OpenToOthers, 0755},
        {"/srv/a", Reason::NoSpace},
        {"/srv/b", Reason::SymbolicLink},
        {"/srv/c", Reason::Other, 0, "Input/output error"},
    };
    const LockNotice::Message message =
        LockNotice::Compose("/home/someone/.config/Zelk/Zelk.cfg", false, unusable, {});
    EXPECT_FALSE(message.summary.isEmpty());
    for (const char* part : {"/home/someone/.config/Zelk/Zelk.cfg",
                             "/home/someone/.local/state/zelktask: read-only file system",
                             "/run/user/1000/zelktask: open to other users (mode 0755)",
                             "/srv/a: no space left on device", "/srv/b: a symbolic link",
                             "/srv/c: Input/output error"})
        EXPECT_TRUE(message.body.contains(QString::fromUtf8(part)))
            << part << " in " << message.body.toStdString();
}

TEST(LockNotice, NamesTheOtherComputersAndIsQuietWhenAllIsWell) {
    const LockNotice::Message other =
        LockNotice::Compose("/home/someone/Zelk.cfg", true, {}, {"laptop", "desk"});
    EXPECT_TRUE(other.body.contains(QStringLiteral("laptop, desk"))) << other.body.toStdString();
    // A place that could not be used beside one that could: the lock holds, nothing to tell.
    const LockNotice::Message fine = LockNotice::Compose("/home/someone/Zelk.cfg", true,
                                                         {{"/run/user/1000", Reason::Missing}}, {});
    EXPECT_TRUE(fine.summary.isEmpty());
}

} // namespace
