/*
 * Writes a text to a path and returns the failure reason, empty on success. SaveFile resolves
 * links, fills a temporary file beside the target and renames it over; an existing target that is
 * neither folder nor regular file goes through WriteInPlace. Both send their bytes through
 * WriteAll.
 */
#include "areafile/save_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tirnel {

namespace {

std::string Reason() { return std::strerror(errno); }

// One write may take only part of the bytes, so the loop drops what went out and sends the rest; a
// signal's EINTR just repeats the call.
bool WriteAll(int fd, std::string_view content)
{
    while (!content.empty()) {
        const ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string WriteInPlace(const std::string& path, std::string_view content)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        return Reason();
    std::string error;
    if (!WriteAll(fd, content))
        error = Reason();
    if (::close(fd) != 0 && error.empty())
        error = Reason();
    return error;
}

}  // namespace

std::string SaveFile(const std::string& requested, std::string_view content)
{
    // Save through a symbolic link into the file it names, keeping the link.
    std::string path = requested;
    struct stat st{};
    bool exists = ::stat(requested.c_str(), &st) == 0;
    if (exists) {
        if (S_ISDIR(st.st_mode))
            return std::strerror(EISDIR);
        if (!S_ISREG(st.st_mode))
            return WriteInPlace(requested, content);
        if (char* real = ::realpath(requested.c_str(), nullptr)) {
            path = real;
            std::free(real);
        }
    }

    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    // It must share the target's folder, as rename cannot cross file systems: "a/x.are" gives
    // "a/.x.are.tirnel-XXXXXX", whose X's mkstemp replaces.
    std::string temp = (slash == std::string::npos ? std::string() : folder) + "." + base + ".tirnel-XXXXXX";

    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return Reason();
    std::string error;
    // The new file gets the old one's permissions, or the usual ones for a new file.
    mode_t mode = 0;
    if (exists)
        mode = st.st_mode & 07777;
    else {
        // The mask can be read only by setting it, so it is put back at once; 022 gives 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    // Flushing must precede the rename, or a crash could leave the target's name on incomplete
    // content.
    if (::fchmod(fd, mode) != 0 || !WriteAll(fd, content) || ::fsync(fd) != 0)
        error = Reason();
    if (::close(fd) != 0 && error.empty())
        error = Reason();
    if (error.empty() && ::rename(temp.c_str(), path.c_str()) != 0)
        error = Reason();
    if (!error.empty())
        ::unlink(temp.c_str());
    return error;
}

}  // namespace tirnel
