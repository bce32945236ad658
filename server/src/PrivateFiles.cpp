/*
 * Sets up the database's folder and files with owner-only permissions, meant to run before SQLite
 * opens them. Any failure ends in an exception.
 */
#include "PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace rv::server {
namespace {

// Reads errno, so call it directly after the failed system call.
std::runtime_error Failure(const std::string& what, const std::string& path) {
    return std::runtime_error(what + " " + path + ": " + std::strerror(errno));
}

void MakeFolders(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> missing;
    // Walks upwards to the first existing folder; the root is its own parent, hence the break.
    for (std::filesystem::path p = folder; !p.empty() && !std::filesystem::exists(p); p = p.parent_path()) {
        missing.push_back(p);
        if (p == p.parent_path())
            break;
    }
    // Reversed to create parents first: "a" before "a/b". EEXIST is accepted in case another
    // process created the folder meanwhile.
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST)
            throw Failure("cannot create folder", it->string());
    }
}

}  // namespace

void PrivateFiles::Prepare(const std::string& databasePath) {
    const std::filesystem::path path(databasePath);
    if (path.has_parent_path())
        MakeFolders(path.parent_path());
    // Created here first, because SQLite gives its -wal and -shm files the main file's mode.
    const int fd = ::open(databasePath.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        throw Failure("cannot create database", databasePath);
    ::close(fd);
    // The mode given to open applies only to a new file, so existing ones are tightened here.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const std::string file = databasePath + suffix;
        if (::chmod(file.c_str(), 0600) != 0 && errno != ENOENT)
            throw Failure("cannot make private", file);
    }
}

}  // namespace rv::server
