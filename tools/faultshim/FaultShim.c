/* libjetpurr_faultshim.so: a preloaded library that makes file operations on files under
 * one folder fail as a sick disk would, so that the game's handling of them can be seen
 * with the real program and real files.
 *
 *   JETPURR_FAULT_DIR=/path/to/profile-folder   only files under this folder are touched
 *   JETPURR_FAULT=enospc      write, pwrite, ftruncate and fallocate fail with ENOSPC (a full disk)
 *   JETPURR_FAULT=eio-write   write and pwrite fail with EIO
 *   JETPURR_FAULT=eio-fsync   fsync and fdatasync fail with EIO
 *   JETPURR_FAULT=readonly    opening for writing or creating fails with EROFS, and so do
 *                             unlink, rename and mkdir (a read-only folder, even for root)
 *   JETPURR_FAULT_AFTER=N     the first N operations that would fail go through (default 0)
 *   JETPURR_FAULT_COUNT=N     only N operations fail, the later ones go through again (a
 *                             fault of the moment); without it every later one fails
 *
 * At exit it prints to stderr how many operations passed and how many it made fail.
 *
 * Without JETPURR_FAULT_DIR and JETPURR_FAULT the library changes nothing. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdarg.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

enum fault { FAULT_NONE, FAULT_ENOSPC, FAULT_EIO_WRITE, FAULT_EIO_FSYNC, FAULT_READONLY };

#define MAX_TRACKED_FD 4096

static enum fault fault_kind = FAULT_NONE;
static char fault_dir[PATH_MAX];
static size_t fault_dir_length;
static atomic_long passes_left;
static atomic_long passed;
static atomic_long injected;
static long fault_count = -1;
/* Descriptors opened on files under the folder. */
static atomic_bool tracked[MAX_TRACKED_FD];

__attribute__((constructor)) static void fault_init(void) {
    const char* dir = getenv("JETPURR_FAULT_DIR");
    const char* kind = getenv("JETPURR_FAULT");
    const char* after = getenv("JETPURR_FAULT_AFTER");
    if (!dir || !kind || !realpath(dir, fault_dir)) return;
    fault_dir_length = strlen(fault_dir);
    if (strcmp(kind, "enospc") == 0) fault_kind = FAULT_ENOSPC;
    else if (strcmp(kind, "eio-write") == 0) fault_kind = FAULT_EIO_WRITE;
    else if (strcmp(kind, "eio-fsync") == 0) fault_kind = FAULT_EIO_FSYNC;
    else if (strcmp(kind, "readonly") == 0) fault_kind = FAULT_READONLY;
    else fprintf(stderr, "faultshim: unknown JETPURR_FAULT \"%s\"; injecting nothing\n", kind);
    atomic_store(&passes_left, after ? atol(after) : 0);
    const char* count = getenv("JETPURR_FAULT_COUNT");
    if (count) fault_count = atol(count);
}

__attribute__((destructor)) static void fault_report(void) {
    if (fault_kind != FAULT_NONE) {
        fprintf(stderr, "faultshim: %ld operations passed, injected %ld faults\n", atomic_load(&passed),
                atomic_load(&injected));
    }
}

/* True when `path` (relative to `dirfd`) names something under the folder. */
static int under_folder(int dirfd, const char* path) {
    if (fault_kind == FAULT_NONE || !path) return 0;
    char absolute[PATH_MAX * 2];
    if (path[0] == '/') {
        snprintf(absolute, sizeof absolute, "%s", path);
    } else {
        char base[PATH_MAX];
        if (dirfd == AT_FDCWD) {
            if (!getcwd(base, sizeof base)) return 0;
        } else {
            char link[64];
            snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
            const ssize_t n = readlink(link, base, sizeof base - 1);
            if (n < 0) return 0;
            base[n] = '\0';
        }
        snprintf(absolute, sizeof absolute, "%s/%s", base, path);
    }
    return strncmp(absolute, fault_dir, fault_dir_length) == 0 &&
           (absolute[fault_dir_length] == '/' || absolute[fault_dir_length] == '\0');
}

static int is_tracked(int fd) { return fd >= 0 && fd < MAX_TRACKED_FD && atomic_load(&tracked[fd]); }

/* Whether this operation fails now: the first JETPURR_FAULT_AFTER ones pass. */
static int take_fault(void) {
    if (atomic_fetch_sub(&passes_left, 1) > 0) {
        atomic_fetch_add(&passed, 1);
        return 0;
    }
    if (fault_count >= 0 && atomic_fetch_add(&injected, 1) >= fault_count) {
        atomic_fetch_sub(&injected, 1);
        atomic_fetch_add(&passed, 1);
        return 0;
    }
    if (fault_count < 0) atomic_fetch_add(&injected, 1);
    return 1;
}

#define NEXT(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

static int writes_to(int flags) { return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0; }

static int opened(int fd, int dirfd, const char* path) {
    if (fd >= 0 && fd < MAX_TRACKED_FD) atomic_store(&tracked[fd], under_folder(dirfd, path));
    return fd;
}

/* An open for writing under the folder fails as on a read-only file system. */
static int refuse_open(int dirfd, const char* path, int flags) {
    if (fault_kind == FAULT_READONLY && writes_to(flags) && under_folder(dirfd, path) && take_fault()) {
        errno = EROFS;
        return 1;
    }
    return 0;
}

/* The mode argument of the open calls, present only when the flags create a file. */
static mode_t mode_of(int flags, va_list args) { return (flags & (O_CREAT | O_TMPFILE)) ? va_arg(args, mode_t) : 0; }

int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = mode_of(flags, args);
    va_end(args);
    if (refuse_open(AT_FDCWD, path, flags)) return -1;
    return opened(NEXT(open)(path, flags, mode), AT_FDCWD, path);
}

int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = mode_of(flags, args);
    va_end(args);
    if (refuse_open(AT_FDCWD, path, flags)) return -1;
    return opened(NEXT(open64)(path, flags, mode), AT_FDCWD, path);
}

int openat(int dirfd, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = mode_of(flags, args);
    va_end(args);
    if (refuse_open(dirfd, path, flags)) return -1;
    return opened(NEXT(openat)(dirfd, path, flags, mode), dirfd, path);
}

int openat64(int dirfd, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = mode_of(flags, args);
    va_end(args);
    if (refuse_open(dirfd, path, flags)) return -1;
    return opened(NEXT(openat64)(dirfd, path, flags, mode), dirfd, path);
}

int close(int fd) {
    if (fd >= 0 && fd < MAX_TRACKED_FD) atomic_store(&tracked[fd], 0);
    return NEXT(close)(fd);
}

static int write_fails(int fd) {
    return (fault_kind == FAULT_ENOSPC || fault_kind == FAULT_EIO_WRITE) && is_tracked(fd) && take_fault();
}

static int write_errno(void) { return fault_kind == FAULT_ENOSPC ? ENOSPC : EIO; }

ssize_t write(int fd, const void* buffer, size_t count) {
    if (write_fails(fd)) {
        errno = write_errno();
        return -1;
    }
    return NEXT(write)(fd, buffer, count);
}

ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset) {
    if (write_fails(fd)) {
        errno = write_errno();
        return -1;
    }
    return NEXT(pwrite)(fd, buffer, count, offset);
}

ssize_t pwrite64(int fd, const void* buffer, size_t count, off64_t offset) {
    if (write_fails(fd)) {
        errno = write_errno();
        return -1;
    }
    return NEXT(pwrite64)(fd, buffer, count, offset);
}

int ftruncate(int fd, off_t length) {
    if (fault_kind == FAULT_ENOSPC && is_tracked(fd) && take_fault()) {
        errno = ENOSPC;
        return -1;
    }
    return NEXT(ftruncate)(fd, length);
}

int ftruncate64(int fd, off64_t length) {
    if (fault_kind == FAULT_ENOSPC && is_tracked(fd) && take_fault()) {
        errno = ENOSPC;
        return -1;
    }
    return NEXT(ftruncate64)(fd, length);
}

int posix_fallocate(int fd, off_t offset, off_t length) {
    if (fault_kind == FAULT_ENOSPC && is_tracked(fd) && take_fault()) return ENOSPC;
    return NEXT(posix_fallocate)(fd, offset, length);
}

int fsync(int fd) {
    if (fault_kind == FAULT_EIO_FSYNC && is_tracked(fd) && take_fault()) {
        errno = EIO;
        return -1;
    }
    return NEXT(fsync)(fd);
}

int fdatasync(int fd) {
    if (fault_kind == FAULT_EIO_FSYNC && is_tracked(fd) && take_fault()) {
        errno = EIO;
        return -1;
    }
    return NEXT(fdatasync)(fd);
}

static int refuse_change(int dirfd, const char* path) {
    return fault_kind == FAULT_READONLY && under_folder(dirfd, path) && take_fault();
}

int unlink(const char* path) {
    if (refuse_change(AT_FDCWD, path)) {
        errno = EROFS;
        return -1;
    }
    return NEXT(unlink)(path);
}

int unlinkat(int dirfd, const char* path, int flags) {
    if (refuse_change(dirfd, path)) {
        errno = EROFS;
        return -1;
    }
    return NEXT(unlinkat)(dirfd, path, flags);
}

int rename(const char* from, const char* to) {
    if (refuse_change(AT_FDCWD, from) || refuse_change(AT_FDCWD, to)) {
        errno = EROFS;
        return -1;
    }
    return NEXT(rename)(from, to);
}

int mkdir(const char* path, mode_t mode) {
    if (refuse_change(AT_FDCWD, path)) {
        errno = EROFS;
        return -1;
    }
    return NEXT(mkdir)(path, mode);
}
