// A scratch folder under the system temp folder, removed with everything in it when the object goes.
#pragma once

#include <filesystem>
#include <string>

namespace rv::server {

class TempDir {
public:
    explicit TempDir(const std::string& prefix = "ravenous-server");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path; }
    std::string File(const std::string& name) const { return (path / name).string(); }

private:
    std::filesystem::path path;
};

}  // namespace rv::server
