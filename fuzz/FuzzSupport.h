#pragma once
// What every fuzz target shares: a property check that stops the run like a crash, and a
// private scratch directory for the readers that take files.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// For a target's own model of a rule: its comparisons tell the fuzzer nothing about the
// input, and tracing them cost most of the time of the targets that draw.
#define FUZZ_MODEL __attribute__((no_sanitize("coverage")))

// A broken property ends the run as a fault, with the condition and where it stands.
#define FUZZ_CHECK(cond) ((cond) ? (void)0 : ::kh::fuzz::Failed(#cond, __FILE__, __LINE__))

namespace kh::fuzz {

[[noreturn]] void Failed(const char* what, const char* file, int line);

// Makes a directory of its own on a memory file system where there is one (a save syncs the
// disk) and works in it from then on; it is removed when the run ends normally.
void WorkInScratchDirectory();

void WriteFile(const std::string& name, std::span<const std::uint8_t> bytes);
std::string ReadFile(const std::string& name);

}  // namespace kh::fuzz
