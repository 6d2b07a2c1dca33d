#pragma once
// A folder that files are written into by relative names which may not leave it: no absolute name, no
// ".." part, and no symlink anywhere below the folder (each subfolder is opened with O_NOFOLLOW from the
// one above it, so a symlink planted in place of a subfolder, or swapped in while the write runs, is
// refused rather than followed). Subfolders that are missing are made. The folder itself is taken as the
// caller names it (and made when missing): it is the caller's choice, not outside input.
//
// Writes are atomic as engine::fs::writeFileAtomic's: a temporary file made fresh (O_EXCL, O_NOFOLLOW) in
// the target's folder, flushed, renamed over the name (a symlink at the name is replaced, not followed)
// and the folder flushed.
#include <string>
#include <string_view>

namespace engine {

class SafeFolder {
public:
    // "" when `name` is a relative name that stays inside a folder; otherwise why not.
    static std::string checkName(std::string_view name);

    // Writes `bytes` as `name` inside `folder`; false with the reason in `error`. New files are
    // readable by all (pictures are meant to be shared), less the process's umask.
    static bool writeFileAtomic(const std::string& folder, std::string_view name, std::string_view bytes,
                                std::string* error = nullptr);
};

}  // namespace engine
