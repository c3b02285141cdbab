#include "NameText.h"

#include "SystemNames.h"

#include <algorithm>
#include <vector>

namespace {

// The sizes the first try uses: room for the usual names in one call.
constexpr std::uint32_t kUserNameBytes = 21;
constexpr std::uint32_t kComputerNameBytes = 16;

// A name never needs more than this; a call asking for more is not believed.
constexpr std::uint32_t kLargestName = 1 << 16;

} // namespace

std::string WholeName(const NameCall& call, std::uint32_t firstSize) {
    std::vector<char> buffer(std::max<std::uint32_t>(firstSize, 1));
    for (;;) {
        std::uint32_t size = static_cast<std::uint32_t>(buffer.size());
        if (call(buffer.data(), &size)) {
            buffer.back() = '\0';
            return buffer.data();
        }
        // Only a call that asks for more room than it had is tried again, so the loop ends.
        if (size <= buffer.size() || size > kLargestName)
            return {};
        buffer.resize(size);
    }
}

std::string UserNameText() {
    return WholeName(zelk::platform::GetUserNameA, kUserNameBytes);
}

std::string ComputerNameText() {
    return WholeName(zelk::platform::GetComputerNameA, kComputerNameBytes);
}
