/*
 * Runs openssl only while the certificate file does not exist yet in the process's temporary HOME;
 * later calls just return the switches naming the same two files. Refusals are counted from the
 * simulator's log text.
 */
#include "tests/support/self_signed_certificate.h"

#include <stdexcept>

#include "tests/support/child_process.h"
#include "tests/support/temp_home.h"

namespace testing_support {

std::vector<std::string> SelfSignedHttpsSwitches() {
  const std::string certificate = ProcessHome().root() + "/self-signed.pem";
  const std::string key = ProcessHome().root() + "/self-signed.key";
  if (!PathExists(certificate)) {
    std::string output;
    // The name matches the address: only the signer is wrong.
    if (RunToEnd({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                  "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key,
                  "-out", certificate},
                 &output) != 0) {
      throw std::runtime_error("openssl made no certificate: " + output);
    }
  }
  return {"--tls-cert", certificate, "--tls-key", key};
}

int RefusedHandshakes(const std::string& log) {
  int count = 0;
  // Each search resumes one character past the start of the last match, so none is counted twice;
  // an empty log gives 0.
  for (std::size_t at = log.find(" TLS handshake failed: "); at != std::string::npos;
       at = log.find(" TLS handshake failed: ", at + 1)) {
    ++count;
  }
  return count;
}

}  // namespace testing_support
