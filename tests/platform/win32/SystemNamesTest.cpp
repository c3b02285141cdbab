// The user and computer names in the shape of the 8-bit calls: whole, however long, and the
// size protocol for a buffer that is too small.

#include "SystemNames.h"

#include "Win32Files.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using NameCall = std::function<bool(char*, std::uint32_t*)>;

// Each NameSource pairs an 8-bit name call with a function that gets the same name from the wide
// Windows call as UTF-8. The one parameterised test asks first with a buffer that is too small,
// then with the size it was told, and compares the result with the wide name. User and computer
// names thus go through the same steps.
struct NameSource {
    const char* name;
    NameCall call;
    std::function<std::string()> expected; // from the wide calls
};

void PrintTo(const NameSource& source, std::ostream* out) {
    *out << source.name;
}

std::string WideUserName() {
    std::vector<wchar_t> name(1024);
    // The length goes in as the room in characters. If the call fails, the empty result stops the
    // test at its first assertion.
    DWORD length = static_cast<DWORD>(name.size());
    return ::GetUserNameW(name.data(), &length) ? zelk::test::Utf8(name.data()) : std::string();
}

std::string WideComputerName() {
    std::vector<wchar_t> name(1024);
    DWORD length = static_cast<DWORD>(name.size());
    return ::GetComputerNameW(name.data(), &length) ? zelk::test::Utf8(name.data()) : std::string();
}

class SystemName : public ::testing::TestWithParam<NameSource> {};

TEST_P(SystemName, SmallBufferReportsTheSizeThatThenFitsExactly) {
    const std::string expected = GetParam().expected();
    ASSERT_FALSE(expected.empty());

    // Size is the room on the way in and the need on the way out: a name of 3 bytes turns 1 into
    // 4, its closing null included.
    std::uint32_t size = 1;
    char tooSmall[1] = {};
    EXPECT_FALSE(GetParam().call(tooSmall, &size));
    EXPECT_EQ(size, expected.size() + 1);

    // The filling of 'x' means that the null ending the string has to come from the call.
    std::vector<char> buffer(size, 'x');
    EXPECT_TRUE(GetParam().call(buffer.data(), &size));
    EXPECT_EQ(size, expected.size() + 1);
    EXPECT_EQ(std::string(buffer.data()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Names, SystemName,
    ::testing::Values(NameSource{"User", zelk::platform::GetUserNameA, WideUserName},
                      NameSource{"Computer", zelk::platform::GetComputerNameA, WideComputerName}),
    [](const ::testing::TestParamInfo<NameSource>& info) { return std::string(info.param.name); });

} // namespace
