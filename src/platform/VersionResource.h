#pragma once

// The program's version resource: a version block (VersionBlock.h) that the build puts into
// the program file: on Windows as its version resource, which these three calls read through
// the system's own; elsewhere in the section ".zelk_version" of the executable, which they read
// in the shape of the 8-bit Windows calls. The code above them is the same on every system.
//
// Text: the block stores its strings as UTF-16; the program's 8-bit text is UTF-8. Like the
// Windows calls, the buffer that GetFileVersionInfoA fills is larger than the block: behind
// the block's copy lies a text area, and VerQueryValueA writes the UTF-8 form of a string
// there (each string in a place of its own) and answers with its address. A string's address
// therefore stays valid, and its text unchanged, as long as the buffer lives.

#include <cstdint>

namespace zelk::platform {

inline constexpr char kVersionSectionName[] = ".zelk_version";

// The fixed part of a version block: thirteen 32-bit numbers, in the byte order of the
// machine that reads them.
struct VS_FIXEDFILEINFO {
    std::uint32_t dwSignature;
    std::uint32_t dwStrucVersion;
    std::uint32_t dwFileVersionMS;
    std::uint32_t dwFileVersionLS;
    std::uint32_t dwProductVersionMS;
    std::uint32_t dwProductVersionLS;
    std::uint32_t dwFileFlagsMask;
    std::uint32_t dwFileFlags;
    std::uint32_t dwFileOS;
    std::uint32_t dwFileType;
    std::uint32_t dwFileSubtype;
    std::uint32_t dwFileDateMS;
    std::uint32_t dwFileDateLS;
};
static_assert(sizeof(VS_FIXEDFILEINFO) == 52);

inline constexpr std::uint32_t kFixedInfoSignature = 0xFEEF04BD;

// Bytes needed to hold the version block of `fileName` (zero-terminated UTF-8) with its text
// area; 0 when the file is missing, unreadable, no program file of the system, or has no
// well-formed block.
// `handle` is set to 0.
std::uint32_t GetFileVersionInfoSizeA(const char* fileName, std::uint32_t* handle);

// Copies the version block of `fileName` into `data`, which holds `size` bytes, and clears
// its text area. False when the file has no block (any more) or it does not fit.
bool GetFileVersionInfoA(const char* fileName, std::uint32_t handle, std::uint32_t size,
                         void* data);

// Finds `subBlock` in a buffer filled by GetFileVersionInfoA. True with the value's address
// inside the buffer and its length: bytes for a binary value (the fixed part under "\", the
// translation table under "\VarFileInfo\Translation"); for a string, the address of its
// zero-terminated UTF-8 text and the bytes of that text with its zero. False when the path
// names nothing, or a binary entry that holds no value.
bool VerQueryValueA(void* block, const char* subBlock, void** buffer, std::uint32_t* length);

} // namespace zelk::platform
