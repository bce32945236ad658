/*
 * Builds the certificates in three openssl calls whose order matters: a self-signed CA, then the
 * server's key and signing request, then the server certificate signed by that CA. Each step reads
 * files written before it.
 */
#include "TestCertificate.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace rv::server {
namespace {

// The tool's output is discarded, so the exception carries the command to run by hand.
void Run(const std::string& command) {
    if (std::system((command + " >/dev/null 2>&1").c_str()) != 0) {
        throw std::runtime_error("command failed: " + command);
    }
}

}  // namespace

TestCertificate::TestCertificate(const std::string& folder)
    : caFile(folder + "/ca.pem"), certFile(folder + "/server.pem"), keyFile(folder + "/server.key") {
    const std::string caKey = folder + "/ca.key";
    const std::string csr = folder + "/server.csr";
    const std::string ext = folder + "/server.ext";
    std::ofstream(ext) << "subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n"
                          "keyUsage=digitalSignature\nextendedKeyUsage=serverAuth\n";
    // -nodes leaves the keys without a passphrase, so nothing stops to prompt for one.
    const std::string ec = "-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
    Run("openssl req -x509 " + ec + " -keyout '" + caKey + "' -out '" + caFile +
        "' -days 2 -subj '/CN=Ravenous test CA'");
    Run("openssl req " + ec + " -keyout '" + keyFile + "' -out '" + csr + "' -subj '/CN=127.0.0.1'");
    Run("openssl x509 -req -in '" + csr + "' -CA '" + caFile + "' -CAkey '" + caKey +
        "' -CAcreateserial -out '" + certFile + "' -days 2 -extfile '" + ext + "'");
}

}  // namespace rv::server
