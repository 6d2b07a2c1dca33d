#pragma once
// File helpers used by everything that persists: atomic writes, files created fresh, whole-file reads.
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/ParseResult.h"

namespace engine::fs {

// Writes `bytes` to a temporary file created fresh (mkstemp: a new name, never an existing file or a
// symlink) in the folder of `path`, flushes it to disk, renames it over `path` and flushes the folder,
// so a write cut short never leaves a broken or half-old file, and no file planted beside the target
// can redirect it. A temporary file left behind by a killed process is never reused. On failure `error`
// says why, `path` is untouched and the temporary file is gone. The new file is readable by its owner
// only (0600).
bool writeFileAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr);
// The same, for a file that must not be there yet: written whole beside it, then put in place only where
// no file (or symlink) has the name, so nothing there is ever replaced; "PATH already exists" otherwise.
bool writeNewFileAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr);

// How many files this process has written whole (writeFileAtomic, writeNewFileAtomic): a platform that
// keeps the data folder
// elsewhere too (a browser's IndexedDB) copies it out when the count moves.
unsigned long long wholeFileWrites();

// Creates `path` as a new, empty file of this process (a temporary file renamed over it, as above) and
// returns it open for writing, or -1 with `error` set. For files written bit by bit, such as a log.
int createFileFresh(const std::string& path, std::string* error = nullptr);

// Writes all of `bytes` to the open descriptor, going on after a signal or a short write; false on an
// error (errno says which).
bool writeAll(int fd, std::string_view bytes);

// Opens `path` for appending, creating it when missing; a symlink or anything but a regular file at
// `path` is refused. Returns the descriptor or -1 with `error` set.
int openForAppend(const std::string& path, std::string* error = nullptr);

// Creates an empty temporary file of this process in `folder` with a name starting with `stem` and
// returns its path, or "" with `error` set. For a program of our own that writes the file by name.
std::string createTemporaryFile(const std::string& folder, const std::string& stem, std::string* error = nullptr);

// Removes the temporary files that writeFileAtomic and createFileFresh leave in `folder` when they are
// killed mid-write (".NAME.tmp.XXXXXX"); only for a folder no other writer uses now (one held by a
// lock). Returns how many were removed.
int removeStaleTemporaryFiles(const std::string& folder);

// Test hook inside writeFileAtomic: called with the temporary file's path once it is written and
// flushed, just before the rename. Returning false makes the write fail there (with the hook's `error`).
using BeforeRenameHook = std::function<bool(const std::string& temporaryPath, std::string* error)>;
void setBeforeRenameHook(BeforeRenameHook hook);

// One rule for every file read from outside: only a regular file is read (a FIFO, a socket, a device or
// a folder is refused, and opening never blocks on one), and only up to a size the caller names for the
// kind of file (a larger one is refused before a byte is read). On failure `error` says why, as "it is
// not a regular file (a FIFO, socket or device)" or "it is 3000000000 bytes, more than the 1048576 it may
// hold".
inline constexpr std::size_t kDefaultReadLimit = 64u << 20;
std::optional<std::string> readFile(const std::string& path, std::size_t maxBytes, std::string* error = nullptr);
std::optional<std::string> readFile(const std::string& path, std::string* error = nullptr);
// The same, for readers that report a ParseError: the file's path and the reason alone.
ParseResult<std::string> readInput(const std::string& path, std::size_t maxBytes);
// The same rule, but a larger file gives its first `maxBytes` (a record that stops where it ends).
std::optional<std::string> readFileFront(const std::string& path, std::size_t maxBytes, std::string* error = nullptr);
bool exists(const std::string& path);
// When the file at `path` last changed, on the system clock (read with stat, so every C++ library the game
// builds with agrees); none when it cannot be told.
std::optional<std::chrono::system_clock::time_point> lastWriteTime(const std::string& path);
bool createDirectories(const std::string& path, std::string* error = nullptr);
std::string join(const std::string& dir, const std::string& name);
// The per-user data folder: $XDG_DATA_HOME/appName when that is an absolute path, else
// HOME/.local/share/appName, with HOME from the environment or else from the password database. Empty
// when the user has no home at all: the caller must then be given a folder or refuse to start (a fixed
// folder in the shared temporary directory could be made first by another user).
std::string defaultDataDir(const std::string& appName);
// The folder of the running executable (empty when the system cannot say).
std::string executableDir();

}  // namespace engine::fs
