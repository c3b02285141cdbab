// The user's and the computer's names: whole however long, empty when they cannot be read.

#include "NameText.h"
#include "SystemNames.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include <pwd.h>
#include <unistd.h>

namespace {

// A name call that behaves as the system's: it fills a buffer that is large enough, and
// otherwise fails and asks for the size the name needs. It counts its calls.
struct NameSource {
    std::string name;
    int calls = 0;

    NameCall Call() {
        return [this](char* buffer, std::uint32_t* size) {
            ++calls;
            const std::uint32_t needed = static_cast<std::uint32_t>(name.size() + 1);
            if (*size < needed) {
                *size = needed;
                return false;
            }
            std::memcpy(buffer, name.c_str(), needed);
            *size = needed;
            return true;
        };
    }
};

} // namespace

class WholeNameTest : public ::testing::TestWithParam<std::size_t> {};

// A first buffer of 21 bytes holds a name of 20 characters; longer names take a second call.
TEST_P(WholeNameTest, ReturnsTheWholeNameHoweverLong) {
    NameSource source{std::string(GetParam(), 'u')};
    EXPECT_EQ(WholeName(source.Call(), 21), source.name);
    EXPECT_EQ(source.calls, GetParam() <= 20 ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(Lengths, WholeNameTest, ::testing::Values(0, 1, 20, 21, 22, 64, 300));

TEST(WholeNameTest, ANameThatCannotBeReadIsEmpty) {
    // Fails without asking for more room.
    int calls = 0;
    EXPECT_EQ(WholeName(
                  [&calls](char*, std::uint32_t* size) {
                      ++calls;
                      *size = 0;
                      return false;
                  },
                  16),
              "");
    EXPECT_EQ(calls, 1);
    // Asks for no more than it had, or for an absurd size: not tried again.
    for (const std::uint32_t asked : {std::uint32_t{16}, std::uint32_t{8}, std::uint32_t{1} << 30})
        EXPECT_EQ(WholeName(
                      [asked](char*, std::uint32_t* size) {
                          *size = asked;
                          return false;
                      },
                      16),
                  "")
            << asked;
}

TEST(WholeNameTest, ANameThatGrowsBetweenCallsIsFollowed) {
    NameSource source{std::string(30, 'a')};
    NameCall growing = [&source, call = source.Call()](char* buffer, std::uint32_t* size) {
        const bool done = call(buffer, size);
        if (!done && source.calls == 1)
            source.name += std::string(40, 'b'); // longer by the time of the next call
        return done;
    };
    EXPECT_EQ(WholeName(growing, 16), std::string(30, 'a') + std::string(40, 'b'));
    EXPECT_EQ(source.calls, 3);
}

TEST(NameTextTest, TheUserAndComputerNamesAreTheSystemsOnes) {
    const passwd* user = ::getpwuid(::geteuid());
    ASSERT_NE(user, nullptr) << "this test needs a user database entry for its user";
    EXPECT_EQ(UserNameText(), user->pw_name);
    char host[HOST_NAME_MAX + 1] = {};
    ASSERT_EQ(::gethostname(host, sizeof host), 0);
    EXPECT_EQ(ComputerNameText(), host);
}

TEST(NameTextTest, TheSystemCallsAskForTheRoomTheNameNeeds) {
    for (const auto call : {zelk::platform::GetUserNameA, zelk::platform::GetComputerNameA}) {
        char small[1] = {'x'};
        std::uint32_t size = sizeof small;
        ASSERT_FALSE(call(small, &size));
        ASSERT_GT(size, 1u);
        std::string buffer(size, '\0');
        std::uint32_t enough = size;
        ASSERT_TRUE(call(buffer.data(), &enough));
        EXPECT_EQ(enough, size);
        EXPECT_EQ(std::strlen(buffer.c_str()) + 1, size);
    }
}
