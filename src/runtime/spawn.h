#pragma once
// Starting another program of the desktop (the browser, the print command) without a shell in
// between: the program is looked up on PATH and gets its arguments as they are, so no address or
// path is ever read as shell words.
#include <future>
#include <string>
#include <vector>

namespace rt {

// Starts program with args (after its own name) and returns at once. The future holds its exit
// status once it ends, or -1 when it could not start (traced) or did not end by exiting.
std::future<int> spawnProgram(const std::string& program, const std::vector<std::string>& args);

// Whether program names an executable file, itself (with a "/") or on PATH.
bool programExists(const std::string& program);

}  // namespace rt
