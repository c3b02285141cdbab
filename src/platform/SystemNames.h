#pragma once

// The names of the user running the program and of the computer, in the shape of the 8-bit
// Windows calls: the name is copied with its terminating zero into `buffer`, which holds
// `*size` bytes. On success `*size` becomes the bytes copied, zero included. When the buffer
// is too small the call fails and sets `*size` to the bytes the name needs; when the name
// cannot be read at all it fails and sets `*size` to 0.

#include <cstdint>

namespace zelk::platform {

// The login name of the program's effective user, from the user database.
bool GetUserNameA(char* buffer, std::uint32_t* size);

// The computer's host name.
bool GetComputerNameA(char* buffer, std::uint32_t* size);

} // namespace zelk::platform
