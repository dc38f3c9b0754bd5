/*
 * Makes a P-256 key and a self-signed certificate, writes both as PEM files to a temporary folder
 * and starts an httplib TLS server from them. The files must exist before the base class is built,
 * so the public constructor makes them first and delegates to the private one. Any failure while
 * making them throws.
 */
#include "tests/support/TlsLoopbackServer.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <stdexcept>

namespace quillow::testing {

// The folder must stay the first member, since the two paths are initialised from it.
struct TlsLoopbackServer::Files {
  TempFolder folder;
  std::filesystem::path certificate = folder.Path() / "cert.pem";
  std::filesystem::path key = folder.Path() / "key.pem";
};

namespace {

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

}  // namespace

std::shared_ptr<TlsLoopbackServer::Files> TlsLoopbackServer::MakeCertificate() {
  auto files = std::make_shared<TlsLoopbackServer::Files>();
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
  Check(key != nullptr, "key");
  std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), &X509_free);
  Check(cert != nullptr, "certificate");
  // The version field counts from zero, so 2 means X.509 v3, which the extensions below need.
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
  // Valid from an hour ago, which tolerates small clock differences, until 3600 * 24 = 86400
  // seconds (one day) from now.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600L * 24);
  X509_set_pubkey(cert.get(), key.get());
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  X509_set_issuer_name(cert.get(), name);
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, cert.get(), cert.get(), nullptr, nullptr, 0);
  // Clients check an IP address against the subject alternative name, and CA:TRUE lets the
  // certificate act as its own trust anchor.
  for (auto [nid, value] :
       {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    Check(ext != nullptr, "extension");
    // X509_add_ext() stores a copy, so the extension is still ours to free.
    X509_add_ext(cert.get(), ext, -1);
    X509_EXTENSION_free(ext);
  }
  // Signing comes last because the signature covers all the fields set above.
  Check(X509_sign(cert.get(), key.get(), EVP_sha256()) > 0, "signature");

  FILE* certFile = std::fopen(files->certificate.c_str(), "wb");
  FILE* keyFile = std::fopen(files->key.c_str(), "wb");
  const bool written = certFile && keyFile && PEM_write_X509(certFile, cert.get()) &&
                       PEM_write_PrivateKey(keyFile, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
  if (certFile) std::fclose(certFile);
  if (keyFile) std::fclose(keyFile);
  Check(written, "files");
  return files;
}

TlsLoopbackServer::TlsLoopbackServer() : TlsLoopbackServer(MakeCertificate()) {}

// The base is initialised before files_, so the paths are read before the pointer is moved from.
TlsLoopbackServer::TlsLoopbackServer(std::shared_ptr<Files> files)
    : LoopbackServer(std::make_unique<httplib::SSLServer>(files->certificate.c_str(), files->key.c_str()), "https"),
      files_(std::move(files)) {}

std::filesystem::path TlsLoopbackServer::CertificateFile() const { return files_->certificate; }

}  // namespace quillow::testing
