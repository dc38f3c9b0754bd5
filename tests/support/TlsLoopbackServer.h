#pragma once
// The loopback server over TLS, with a self-signed certificate for 127.0.0.1 made fresh for each
// server; CertificateFile() is the PEM a client must trust to talk to it.
#include <filesystem>
#include <memory>

#include "tests/support/LoopbackServer.h"
#include "tests/support/TempFolder.h"

namespace quillow::testing {

class TlsLoopbackServer : public LoopbackServer {
 public:
  TlsLoopbackServer();
  std::filesystem::path CertificateFile() const;

 private:
  struct Files;
  static std::shared_ptr<Files> MakeCertificate();
  explicit TlsLoopbackServer(std::shared_ptr<Files> files);
  std::shared_ptr<Files> files_;
};

}  // namespace quillow::testing
