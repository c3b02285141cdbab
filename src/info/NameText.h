#pragma once

// The user's and the computer's names for the about box's details page.

#include <cstdint>
#include <functional>
#include <string>

// The login name of the user running the program; empty when it cannot be read.
std::string UserNameText();

// The computer's name; empty when it cannot be read.
std::string ComputerNameText();

// A name call in the shape of the system's (SystemNames.h): fills the buffer of `*size`
// bytes, or fails and says in `*size` how many bytes the name needs.
using NameCall = std::function<bool(char* buffer, std::uint32_t* size)>;

// The whole name that `call` gives, however long: a buffer of `firstSize` bytes is tried
// first and replaced by one of the size the call asks for as long as the name grows.
std::string WholeName(const NameCall& call, std::uint32_t firstSize);
