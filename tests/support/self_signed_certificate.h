#pragma once
// A certificate for 127.0.0.1 that signs itself, so no system trusts it: made with openssl once per
// test process below its temporary HOME, for a simulator that serves HTTPS with it.
//
//   Simulator untrusted(SelfSignedHttpsSwitches());  // untrusted.base() is https://127.0.0.1:PORT

#include <string>
#include <vector>

namespace testing_support {

// The simulator's switches that serve HTTPS with that certificate.
std::vector<std::string> SelfSignedHttpsSwitches();

// How many TLS handshakes a client ended in the simulator's `log`, refusing its certificate.
int RefusedHandshakes(const std::string& log);

}  // namespace testing_support
