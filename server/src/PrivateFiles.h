// The database's folder and files are readable by the server's account only: they hold every player's
// scores, language and token hashes.
#pragma once

#include <string>

namespace rv::server {

class PrivateFiles {
public:
    // Creates missing folders of `databasePath` as 0700, creates the file itself as 0600 when missing and
    // sets 0600 on it and its -wal, -shm and -journal files when they exist. Throws std::runtime_error.
    static void Prepare(const std::string& databasePath);
};

}  // namespace rv::server
