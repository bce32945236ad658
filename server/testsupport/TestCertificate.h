// A throw-away certificate authority and a server certificate for 127.0.0.1, made with the openssl tool.
#pragma once

#include <string>

namespace rv::server {

class TestCertificate {
public:
    // Writes ca.pem, server.pem and server.key into `folder`. Throws std::runtime_error on failure.
    explicit TestCertificate(const std::string& folder);

    std::string caFile;
    std::string certFile;
    std::string keyFile;
};

}  // namespace rv::server
