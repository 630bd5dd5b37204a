#pragma once
// Every file the client saves goes through here: written to a temporary file
// beside the target, flushed, then renamed over it, so a crash or a full disk
// never leaves a half-written file behind. A symbolic link is written
// through: its target takes the new text and the link stays.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// Returns false (and fills `error` when given) when the file could not be
// written whole; the old file is then left untouched. A file already there
// keeps its mode; one whose owner may not write it is refused, so a file the
// player made read-only stays as it is.
bool writeFileAtomic(const std::filesystem::path& path, std::string_view contents, std::string* error = nullptr);

// Where a save of `path` lands: its links followed to their end (a dangling
// one too) and every folder on the way resolved.
std::filesystem::path saveLandingPath(const std::filesystem::path& path);
// Whether a save of `path` lands inside `folder` (resolved the same way):
// a link anywhere on the way may lead it out.
bool saveLandsInside(const std::filesystem::path& path, const std::filesystem::path& folder);

// Removes the temporary files that saves cut off (a kill, a crash) left in
// `folder`: only names "<file>.tmp<process>_<number>" whose process is gone.
// With `file` given, only that file's; a save sweeps its own before writing.
void removeStaleSaveTemps(const std::filesystem::path& folder, std::string_view file = {});

// The largest file a reader takes unless it names a cap of its own.
inline constexpr std::uintmax_t kReadFileDefaultCap = 64u * 1024u * 1024u;

// A file size limit (ulimit -f) that a write passes stops the process by a
// signal; once this is called the write fails instead, and the save is
// reported as failed like any other.
void failWritesPastTheFileSizeLimit();

// Reads a whole regular file of at most `cap` bytes; false when it cannot be
// opened or read, is not a regular file (a pipe or a device is never waited
// on nor drained) or is larger than the cap. A refusal other than a missing
// file gets a line on the error stream; with `reason` given it takes why
// instead, and the caller says it where it belongs.
bool readFileToString(const std::filesystem::path& path, std::string& out, std::uintmax_t cap = kReadFileDefaultCap,
                      std::string* reason = nullptr);

// The first `limit` bytes of such a file (all of a shorter one), on the same
// terms: for a reader that needs only the file's start.
bool readFileHead(const std::filesystem::path& path, std::string& out, std::uintmax_t limit,
                  std::uintmax_t cap = kReadFileDefaultCap, std::string* reason = nullptr);

// False only for a clean "not found": a path that cannot be inspected counts
// as there, so a file nobody could read is never written over as new.
bool pathMayExist(const std::filesystem::path& path);
