#pragma once
#include <string>

// Starts a program of the machine (Wine starts Unix programs as it starts
// its own, but cannot wait for them).
bool startUnixCommand(std::string commandLine);

// The Unix path Wine keeps a Windows path at, or "".
std::string unixPathOf(const std::string& path);
