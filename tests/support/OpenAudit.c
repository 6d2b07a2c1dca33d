// Preloaded into a program under test (LD_PRELOAD), notes every open for writing of a path under
// OPEN_AUDIT_ROOT that would follow a symlink planted at that path: one without O_EXCL (with O_CREAT)
// and without O_NOFOLLOW, or an fopen for writing without "x". Each is one line "call flags path" in
// OPEN_AUDIT_LOG. Only the process that loaded it first is audited (a child it starts is its own).
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

// Stays 0 until the constructor has run. No process sees 0 as its own id, so opens made before
// then go unrecorded.
static pid_t audited = 0;

__attribute__((constructor)) static void start(void) {
    const char* pid = getenv("OPEN_AUDIT_PID");
    // The first process leaves its id in the environment. A program it starts inherits that id,
    // finds it differs from its own, and stays silent in note(); an exec without a fork keeps the
    // id and is still audited.
    if (!pid) {
        char text[32];
        snprintf(text, sizeof text, "%d", (int)getpid());
        setenv("OPEN_AUDIT_PID", text, 1);
        audited = getpid();
    } else {
        audited = (pid_t)atoi(pid);
    }
}

static void note(const char* call, const char* path, int flags) {
    const char* root = getenv("OPEN_AUDIT_ROOT");
    const char* log = getenv("OPEN_AUDIT_LOG");
    if (!root || !log || !path || getpid() != audited) return;
    // A plain text prefix test on the path as the caller gave it: nothing is resolved, so a
    // relative path does not match an absolute root.
    if (strncmp(path, root, strlen(root)) != 0) return;
    // O_CREAT or O_TRUNC counts as writing even with read-only access, since either can change the
    // disk.
    const int writes = (flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC));
    if (!writes) return;
    // O_CREAT with O_EXCL fails if the name exists at all, even as a symlink, so there is nothing
    // to report.
    if ((flags & O_CREAT) && (flags & O_EXCL)) return;
    if (flags & O_NOFOLLOW) return;
    static int (*real_open)(const char*, int, ...) = 0;
    // RTLD_NEXT finds the library's open behind the one defined here. Calling open by name would
    // come back into note().
    if (!real_open) real_open = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, "open");
    const int fd = real_open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return;
    char line[4200];
    const int n = snprintf(line, sizeof line, "%s %#o %s\n", call, flags, path);
    // snprintf returns the length it wanted, so a long path is clamped to the 4199 characters the
    // buffer holds. One write on an O_APPEND descriptor keeps lines from different threads whole.
    if (n > 0) (void)!write(fd, line, (size_t)(n < (int)sizeof line ? n : (int)sizeof line - 1));
    close(fd);
}

// Translates an fopen mode for note() only; the real fopen still gets the string. "wx" gains
// O_EXCL and is passed over, while "r+" becomes plain O_RDWR and is recorded.
static int fopenFlags(const char* mode) {
    int flags = 0;
    if (strchr(mode, 'w')) flags |= O_WRONLY | O_CREAT | O_TRUNC;
    if (strchr(mode, 'a')) flags |= O_WRONLY | O_CREAT | O_APPEND;
    // Must follow the 'w' and 'a' tests, because it replaces the access mode they set and keeps
    // their other flags.
    if (strchr(mode, '+')) flags = (flags & ~O_ACCMODE) | O_RDWR;
    if (strchr(mode, 'x')) flags |= O_EXCL;
    return flags;
}

// Declares mode in the calling function and reads the variable argument only when the flags say
// one was passed; otherwise it stays 0.
#define MODE_ARG(flags, mode)                \
    mode_t mode = 0;                         \
    if ((flags) & (O_CREAT | O_TMPFILE)) {   \
        va_list args;                        \
        va_start(args, flags);               \
        mode = (mode_t)va_arg(args, int);    \
        va_end(args);                        \
    }

// The wrappers note first and open second, so an attempt is logged even if the real call fails.
// The real function is looked up once and kept.
int open(const char* path, int flags, ...) {
    MODE_ARG(flags, mode)
    static int (*real)(const char*, int, ...) = 0;
    if (!real) real = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, "open");
    note("open", path, flags);
    return real(path, flags, mode);
}

// Programs built for large files call the 64-bit names, so each needs its own wrapper.
int open64(const char* path, int flags, ...) {
    MODE_ARG(flags, mode)
    static int (*real)(const char*, int, ...) = 0;
    if (!real) real = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, "open64");
    note("open64", path, flags);
    return real(path, flags, mode);
}

// Only path reaches note(); the folder behind dir is not looked up.
int openat(int dir, const char* path, int flags, ...) {
    MODE_ARG(flags, mode)
    static int (*real)(int, const char*, int, ...) = 0;
    if (!real) real = (int (*)(int, const char*, int, ...))dlsym(RTLD_NEXT, "openat");
    note("openat", path, flags);
    return real(dir, path, flags, mode);
}

int openat64(int dir, const char* path, int flags, ...) {
    MODE_ARG(flags, mode)
    static int (*real)(int, const char*, int, ...) = 0;
    if (!real) real = (int (*)(int, const char*, int, ...))dlsym(RTLD_NEXT, "openat64");
    note("openat64", path, flags);
    return real(dir, path, flags, mode);
}

// creat has no flags argument, so note() gets the open flags it is defined to equal.
int creat(const char* path, mode_t mode) {
    note("creat", path, O_WRONLY | O_CREAT | O_TRUNC);
    static int (*real)(const char*, mode_t) = 0;
    if (!real) real = (int (*)(const char*, mode_t))dlsym(RTLD_NEXT, "creat");
    return real(path, mode);
}

// The C library opens the file internally, without passing through the open wrapper above, so
// fopen has to be caught by itself.
FILE* fopen(const char* path, const char* mode) {
    note("fopen", path, fopenFlags(mode));
    static FILE* (*real)(const char*, const char*) = 0;
    if (!real) real = (FILE * (*)(const char*, const char*)) dlsym(RTLD_NEXT, "fopen");
    return real(path, mode);
}

FILE* fopen64(const char* path, const char* mode) {
    note("fopen64", path, fopenFlags(mode));
    static FILE* (*real)(const char*, const char*) = 0;
    if (!real) real = (FILE * (*)(const char*, const char*)) dlsym(RTLD_NEXT, "fopen64");
    return real(path, mode);
}
