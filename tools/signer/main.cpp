// veltrisk-sign: signs builds, so that a launcher takes updates only from its own signer.
//
//   veltrisk-sign keygen PRIVATE PUBLIC   makes an Ed25519 key pair (PEM; the private file 0600)
//   veltrisk-sign sign PRIVATE FILE       signs FILE in place, replacing an earlier signature
//   veltrisk-sign show FILE               prints the signer's public key in hex, or "unsigned";
//                                         exit status 0 only for a valid signature
//   veltrisk-sign public-hex PUBLIC       prints a public key (PEM, as keygen writes it) in hex,
//                                         as a build names the next signing key
//
// Resources are edited with veltrisk-res before signing: the signature covers every byte.

#include <cstdlib>
#include <iostream>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <string>
#include <sys/stat.h>

#include "platform/files.h"
#include "update/build_signature.h"
#include "platform/lower_hex.h"

namespace {

using KeyPointer = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using BioPointer = std::unique_ptr<BIO, decltype(&BIO_free)>;

// Exit status 2 keeps a failure to do the work apart from the 1 that Show returns for a file
// without a valid signature.
[[noreturn]] void Fail(const std::string& message) {
  std::cerr << "veltrisk-sign: " << message << "\n";
  std::exit(2);
}

std::string ReadOrFail(const std::string& path) {
  std::string content;
  if (!platform::ReadWholeFile(path, content)) Fail("cannot read " + path);
  return content;
}

// The two platform helpers report differently: this one gives 0 on success, ReadWholeFile gives
// true.
void WriteOrFail(const std::string& path, std::string_view content, mode_t mode) {
  if (platform::WriteFileAtomically(path, content, mode) != 0) Fail("cannot write " + path);
}

// The size goes along explicitly because a raw key may contain zero bytes. The 32 bytes of an
// Ed25519 key give 64 digits.
std::string KeyHex(const SignerKey& key) {
  return platform::LowerHex({reinterpret_cast<const char*>(key.data()), key.size()});
}

// The BIO keeps ownership of the memory that `data` points to, and the text has no terminating
// zero, so it is copied by length while the BIO is still alive.
std::string BioText(BIO* bio) {
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio, &data);
  return std::string(data, static_cast<std::size_t>(size));
}

// Both PEM texts are complete in memory before the first file is written, so a failed key
// generation touches neither path.
int KeyGen(const std::string& privatePath, const std::string& publicPath) {
  KeyPointer key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), EVP_PKEY_free);
  BioPointer privatePem(BIO_new(BIO_s_mem()), BIO_free);
  BioPointer publicPem(BIO_new(BIO_s_mem()), BIO_free);
  // The null checks come first, so the PEM writers never get a null pointer. No cipher or
  // passphrase is passed: the private key is stored unencrypted, and its file mode is what
  // restricts access to it.
  if (!key || !privatePem || !publicPem ||
      PEM_write_bio_PrivateKey(privatePem.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1 ||
      PEM_write_bio_PUBKEY(publicPem.get(), key.get()) != 1) {
    Fail("cannot make a key pair");
  }
  WriteOrFail(privatePath, BioText(privatePem.get()), 0600);
  WriteOrFail(publicPath, BioText(publicPem.get()), 0644);
  return 0;
}

KeyPointer ReadPrivateKey(const std::string& path) {
  const std::string pem = ReadOrFail(path);
  // The BIO reads straight from `pem` without copying, so `pem` has to outlive it.
  BioPointer bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), BIO_free);
  KeyPointer key(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr,
                 EVP_PKEY_free);
  // The PEM reader accepts other key types too, such as RSA, which the signing below is not set up
  // for.
  if (!key || EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519) Fail(path + " is no Ed25519 private key");
  return key;
}

int PublicHex(const std::string& publicPath) {
  const std::string pem = ReadOrFail(publicPath);
  BioPointer bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), BIO_free);
  KeyPointer key(bio ? PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr) : nullptr, EVP_PKEY_free);
  SignerKey raw{};
  // Goes in as the room in `raw` and comes back as the number of bytes written.
  std::size_t rawSize = raw.size();
  if (!key || EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519 ||
      EVP_PKEY_get_raw_public_key(key.get(), raw.data(), &rawSize) != 1) {
    Fail(publicPath + " is no Ed25519 public key");
  }
  std::cout << KeyHex(raw) << "\n";
  return 0;
}

int Sign(const std::string& privatePath, const std::string& path) {
  const KeyPointer key = ReadPrivateKey(privatePath);
  const std::string content = ReadOrFail(path);
  // `message` is a view into `content`, which must stay alive and unchanged until the file has
  // been written.
  const std::string_view message = SignedPart(content);

  SignerKey signer{};
  std::size_t signerSize = signer.size();
  Signature signature{};
  std::size_t signatureSize = signature.size();
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  // Ed25519 hashes internally, so the digest is null and the whole message goes through a single
  // EVP_DigestSign call; OpenSSL offers no piecewise update for it.
  if (EVP_PKEY_get_raw_public_key(key.get(), signer.data(), &signerSize) != 1 || !context ||
      EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
      EVP_DigestSign(context.get(), signature.data(), &signatureSize,
                     reinterpret_cast<const unsigned char*>(message.data()), message.size()) != 1) {
    Fail("cannot sign " + path);
  }

  struct stat info {};
  // The mask drops the file type bits, so 0100755 becomes 0755 and a signed executable stays
  // executable.
  const mode_t mode = ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0755;
  WriteOrFail(path, std::string(message) + MakeSignatureBlock(signer, signature), mode);
  return 0;
}

int Show(const std::string& path) {
  struct stat info {};
  // Checked first so that a missing file ends with status 2 instead of being reported as a
  // signature state.
  if (::stat(path.c_str(), &info) != 0) Fail("cannot read " + path);
  const SignatureCheck check = CheckFileSignature(path);
  switch (check.state) {
    case SignatureState::kUnsigned:
      std::cout << "unsigned\n";
      return 1;
    case SignatureState::kInvalid:
      // The key is printed even though the signature fails, so callers must go by the exit status,
      // not by the presence of a key.
      std::cout << KeyHex(check.signer)
                << " (signature does not hold)\n";
      return 1;
    case SignatureState::kValid:
      std::cout << KeyHex(check.signer)
                << "\n";
      return 0;
  }
  // Reached only for a state outside the three above, which counts as not valid.
  return 1;
}

}  // namespace

// argc includes the program name and the command, so two paths make 4. A wrong count falls through
// to the usage text.
int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "keygen" && argc == 4) return KeyGen(argv[2], argv[3]);
  if (command == "sign" && argc == 4) return Sign(argv[2], argv[3]);
  if (command == "show" && argc == 3) return Show(argv[2]);
  if (command == "public-hex" && argc == 3) return PublicHex(argv[2]);
  std::cerr << "usage: veltrisk-sign keygen PRIVATE PUBLIC | sign PRIVATE FILE | show FILE | public-hex PUBLIC\n";
  return 2;
}
