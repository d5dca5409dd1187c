/*
 * Runs a small TLS server on a background thread and lets a test script its answer to each
 * connection. The constructor makes the certificates, writes the test CA to a file for the client
 * to trust, builds one TLS context per certificate and binds a loopback port before the thread
 * starts. The thread takes connections one after another: it asks the script for a Reply by
 * connection index, does the handshake, reads one request, then answers or holds. Tests read
 * counters through atomics and the request texts under a mutex.
 */
#pragma once
// A scripted HTTPS server on 127.0.0.1 for the update check's tests, with
// certificates made fresh for each run: a test CA, a server certificate for
// IP 127.0.0.1 signed by it, a self-signed ("rogue") one, one signed by an
// unknown CA and one whose only name is DNS:example.test.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace tlstest {

// Plain owning pointers: a copy shares the same key and certificate, so freeCert must be called on
// one holder only.
struct KeyAndCert {
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
};

inline void addExt(X509* cert, X509V3_CTX* ctx, int nid, const char* value) {
    X509_EXTENSION* e = X509V3_EXT_conf_nid(nullptr, ctx, nid, value);
    if (!e) throw std::runtime_error("certificate extension");
    // X509_add_ext stores its own copy at the end of the list, so the extension built here still
    // has to be freed.
    X509_add_ext(cert, e, -1);
    X509_EXTENSION_free(e);
}

// A certificate for `cn`; self-signed when `issuer` is null.
inline KeyAndCert makeCert(const char* cn, const KeyAndCert* issuer, bool ca, const char* san, long serial) {
    KeyAndCert out;
    out.key = EVP_EC_gen("P-256");
    X509* x = X509_new();
    // The version field counts from zero: 2 means X.509 v3, the version that may carry extensions.
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), serial);
    // Valid from an hour ago until a day from now, so a certificate made this moment is not
    // refused as not yet valid.
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), 86400);
    X509_set_pubkey(x, out.key);
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn), -1, -1, 0);
    X509_set_issuer_name(x, issuer ? X509_get_subject_name(issuer->cert) : name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The context tells the textual extension values where to look: "hash" uses the public key of
    // x, set above, and "keyid" copies the issuer's subject key identifier, which is why the CAs
    // get one too.
    X509V3_set_ctx(&ctx, issuer ? issuer->cert : x, x, nullptr, nullptr, 0);
    addExt(x, &ctx, NID_basic_constraints, ca ? "critical,CA:TRUE" : "CA:FALSE");
    addExt(x, &ctx, NID_subject_key_identifier, "hash");
    if (ca) {
        addExt(x, &ctx, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        addExt(x, &ctx, NID_key_usage, "critical,digitalSignature");
        addExt(x, &ctx, NID_ext_key_usage, "serverAuth");
    }
    if (issuer) addExt(x, &ctx, NID_authority_key_identifier, "keyid");
    if (san) addExt(x, &ctx, NID_subject_alt_name, san);
    // Signing comes last because the signature covers all the fields and extensions set above.
    // Without an issuer the certificate's own key signs.
    X509_sign(x, issuer ? issuer->key : out.key, EVP_sha256());
    out.cert = x;
    return out;
}

inline void freeCert(KeyAndCert& c) {
    X509_free(c.cert);
    EVP_PKEY_free(c.key);
    // Back to null pointers, so a second call has nothing to free.
    c = {};
}

inline void writePem(const std::string& path, X509* cert) {
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) throw std::runtime_error("cannot write " + path);
    PEM_write_X509(f, cert);
    std::fclose(f);
}

// What the server does with one connection.
struct Reply {
    // Must be a name in the server's contexts_ map; at() in serve throws for another one.
    std::string cert = "good";  // good, rogue, unknownCa, wrongName
    bool hang = false;          // read the request, then never answer
    std::string raw;            // the whole HTTP response
};

// A plain HTTP response with a body.
inline std::string httpResponse(int status, const std::string& body, const std::string& extraHeaders = "") {
    // Each extra header must bring its own line end, as in "X-Test: 1\r\n", because the blank line
    // that ends the headers follows directly.
    return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

// The script runs on the server thread, so state it shares with the test body needs its own
// synchronisation.
class Server {
public:
    using Script = std::function<Reply(int connection)>;

    Server(const std::string& caFile, Script script) : script_(std::move(script)) {
        ::signal(SIGPIPE, SIG_IGN);
        ca_ = makeCert("Orinvale Test CA", nullptr, true, nullptr, 1);
        // This CA is not written to caFile, so a client trusting just that file cannot build a
        // chain for "unknownCa".
        otherCa_ = makeCert("Unknown Test CA", nullptr, true, nullptr, 2);
        certs_["good"] = makeCert("127.0.0.1", &ca_, false, "IP:127.0.0.1", 3);
        certs_["rogue"] = makeCert("127.0.0.1", nullptr, false, "IP:127.0.0.1", 4);
        certs_["unknownCa"] = makeCert("127.0.0.1", &otherCa_, false, "IP:127.0.0.1", 5);
        // The chain is good here and the name alone is wrong, so a client has to check the host to
        // refuse it.
        certs_["wrongName"] = makeCert("example.test", &ca_, false, "DNS:example.test", 6);
        writePem(caFile, ca_.cert);
        for (auto& [name, kc] : certs_) {
            SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
            SSL_CTX_use_certificate(ctx, kc.cert);
            // The context takes its own references to certificate and key; certs_ keeps its own,
            // and the destructor releases both.
            SSL_CTX_use_PrivateKey(ctx, kc.key);
            contexts_[name] = ctx;
        }
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port; getsockname below reads back which one, for
        // base().
        addr.sin_port = 0;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd_, 8) != 0)
            throw std::runtime_error("listen");
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started last, since the loop uses the socket, the contexts and the script at once.
        thread_ = std::thread([this] { loop(); });
    }

    ~Server() {
        // Stop, then join, then free: the thread may use the socket and contexts until it has
        // ended.
        stop_ = true;
        thread_.join();
        ::close(fd_);
        for (auto& [name, ctx] : contexts_) SSL_CTX_free(ctx);
        for (auto& [name, kc] : certs_) freeCert(kc);
        freeCert(ca_);
        freeCert(otherCa_);
    }

    std::string base() const { return "https://127.0.0.1:" + std::to_string(port_); }
    int connections() const { return connections_.load(); }
    int handshakes() const { return handshakes_.load(); }
    // Bytes of application data received over all connections.
    std::size_t requestBytes() const { return requestBytes_.load(); }
    std::vector<std::string> requests() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }
    // True once a hanging connection holds a complete request.
    bool holding() const { return holding_.load(); }
    // Ends every hanging connection.
    void release() { release_ = true; }

private:
    void loop() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            // The 20 ms limit lets the loop look at stop_ again when no client comes.
            if (::poll(&p, 1, 20) <= 0) continue;
            const int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            // Counted before the handshake, so connections() includes refused ones. The first
            // index is 0.
            const int index = connections_++;
            serve(c, script_(index));
            ::close(c);
        }
    }

    // Waits until the socket is readable or the server stops.
    bool waitReadable(int fd) {
        while (!stop_ && !release_) {
            pollfd p{fd, POLLIN, 0};
            const int r = ::poll(&p, 1, 20);
            if (r > 0) return true;
        }
        return false;
    }

    void serve(int fd, const Reply& reply) {
        SSL* ssl = SSL_new(contexts_.at(reply.cert));
        SSL_set_fd(ssl, fd);
        if (SSL_accept(ssl) != 1) {
            // OpenSSL's error queue belongs to the thread, so what a refused handshake left is
            // cleared before the next connection.
            ERR_clear_error();
            SSL_free(ssl);
            return;
        }
        ++handshakes_;
        std::string req;
        char buf[4096];
        for (;;) {
            const std::size_t headerEnd = req.find("\r\n\r\n");
            if (headerEnd != std::string::npos) {
                std::size_t length = 0;
                const std::size_t cl = req.find("Content-Length: ");
                // The number starts 16 characters on, after "Content-Length: ". With the blank
                // line found at 50 and a length of 20, the request is complete at 50 + 4 + 20 = 74
                // bytes.
                if (cl != std::string::npos && cl < headerEnd) length = std::stoul(req.substr(cl + 16));
                if (req.size() >= headerEnd + 4 + length) break;
            }
            // Bytes OpenSSL has already decrypted no longer make the socket readable, so polling
            // is right only when none are pending.
            if (SSL_pending(ssl) == 0 && !waitReadable(fd)) break;
            const int n = SSL_read(ssl, buf, sizeof buf);
            if (n <= 0) break;
            req.append(buf, static_cast<std::size_t>(n));
            requestBytes_ += static_cast<std::size_t>(n);
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back(req);
        }
        if (reply.hang) {
            holding_ = true;
            // Until the client gives up (its close makes the socket readable)
            // or the test releases it.
            waitReadable(fd);
            holding_ = false;
        } else {
            std::size_t off = 0;
            while (off < reply.raw.size()) {
                // At most 16384 bytes a call, the most one TLS record holds; a short write moves
                // off on by what was sent.
                const int n = SSL_write(ssl, reply.raw.data() + off,
                                        static_cast<int>(std::min<std::size_t>(16384, reply.raw.size() - off)));
                if (n <= 0) break;
                off += static_cast<std::size_t>(n);
            }
            SSL_shutdown(ssl);
        }
        ERR_clear_error();
        SSL_free(ssl);
    }

    Script script_;
    KeyAndCert ca_, otherCa_;
    std::map<std::string, KeyAndCert> certs_;
    std::map<std::string, SSL_CTX*> contexts_;
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false}, release_{false}, holding_{false};
    std::atomic<int> connections_{0}, handshakes_{0};
    std::atomic<std::size_t> requestBytes_{0};
    // Guards requests_; mutable so that the const requests() can lock it.
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
};

}  // namespace tlstest
