/*
 * Creates a uniquely named folder with mkdtemp and deletes the whole tree on destruction.
 */
#include "TempDir.h"

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace rv::server {

TempDir::TempDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    // mkdtemp replaces the X characters in place, so it needs a writable, null-terminated copy.
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data()))
        throw std::runtime_error("cannot create a temp folder");
    path = buffer.data();
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The error_code form does not throw on file system errors, which would end the program from a
    // destructor.
    std::filesystem::remove_all(path, ignored);
}

}  // namespace rv::server
