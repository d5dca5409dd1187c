#pragma once
// One update check: the signed report sent to the update service over
// verified HTTPS, the reply read as JSON, the retries, and the outcome that
// the UI thread later applies to the settings. Nothing here touches
// ui::settings(): the check works on a copy of what it needs.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace update {

inline constexpr std::size_t kMaxReplyBytes = 65536;
// Release notes are a line or two in a popup: a reply's notes are cut to
// this many characters when they are read.
inline constexpr std::size_t kMaxNotesChars = 1000;
// A version is a few digits and dots; the popup asks its question around it,
// so a reply's "latest" is cut to this many characters when it is read.
inline constexpr std::size_t kMaxLatestChars = 16;
// The most bytes of one diagnostic line, cut on a character boundary.
inline constexpr std::size_t kMaxLogLineBytes = 255;

// Result of one POST. status 0 means no HTTP response arrived.
struct HttpResult {
    std::uint32_t status = 0;
    std::string body;   // at most kMaxReplyBytes
    std::string error;  // empty when the exchange worked
};

struct ParsedUrl {
    bool secure = false;
    std::string host;
    std::uint16_t port = 0;
    std::string path;  // path and query
};

// Splits an absolute URL; false for text that is no URL (empty included).
bool crackUrl(const std::string& url, ParsedUrl& out);

// How a transfer runs; tests shorten the times and add a trusted CA.
struct TransportOptions {
    long timeoutMs = 6000;             // connect and whole-transfer limit
    std::string extraCaFile;           // trusted besides the system's CAs
    const std::atomic<bool>* cancel = nullptr;  // set: the transfer aborts
};

// POSTs a JSON body to an https URL; never follows redirects, always checks
// the peer's certificate and host name. Failures are reported in `error`.
HttpResult postJson(const std::string& url, const std::string& body, const TransportOptions& options);

// HMAC-SHA-256 (RFC 2104, 64-byte block).
std::array<std::uint8_t, 32> hmacSha256(const std::string& key, const std::string& message);
// SHA-256 of a text as 64 lower-case hex digits.
std::string sha256Hex(const std::string& text);
// The request's signature under `key`: did|ver|build|plat|seq|ts.
std::string signRequestWith(const std::string& key, const std::string& did, const std::string& ver,
                            const std::string& build, const std::string& plat, std::int64_t seq,
                            std::int64_t ts);
// The build's signing key (for checking signatures in tests; never printed).
std::string signingKey();
// The same under the build's signing key.
std::string signRequest(const std::string& did, const std::string& ver, const std::string& build,
                        const std::string& plat, std::int64_t seq, std::int64_t ts);

// -1, 0 or 1. Parts are separated by "."; a part's digits are compared as a
// digit string (leading zeros ignored, longer is larger), so no part
// overflows; other characters are ignored and a missing part counts 0.
int compareVersions(const std::string& a, const std::string& b);

// Top-level members of a JSON reply. Anything that is not a JSON object, or a
// member of another type, reads as missing.
bool jsonBool(const std::string& body, const char* key, bool fallback);
std::string jsonString(const std::string& body, const char* key);

// One diagnostic line on stderr: logLineText's text and a line feed.
void logLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The text of a diagnostic line, cut to kMaxLogLineBytes bytes without
// splitting a UTF-8 character.
std::string logLineText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// What the check needs, copied from the settings on the UI thread.
struct CheckInput {
    std::string did;
    std::string uid;       // stored uid, may be empty
    std::string language;  // settings language
    std::int32_t hbSeq = 0;
    std::string base;      // service base URL (https)
    TransportOptions transport;
    long retryDelayMs = 800;
    std::function<std::int64_t()> clock;  // seconds since 1970; system clock when empty
};

// The request body, members in the service's order, "uid" left out when empty.
std::string requestBody(const CheckInput& in, const std::string& build, std::int64_t seq, std::int64_t ts,
                        const std::string& sig);

// What a finished check reports: the status texts and the settings changes.
struct CheckOutcome {
    int state = 4;  // update::State
    std::string latest, url, notes, error;
    std::int32_t seq = 0;
    std::int64_t ts = 0;
    bool success = false;      // a reply was received and the state is not Failed
    std::string acceptedUid;   // valid uid from the reply, else empty
    std::string notice;        // filtered notice from the reply
};

// Runs the exchange with its retries and reads the reply. Blocking; meant for
// the check thread.
CheckOutcome runCheck(const CheckInput& in);

// Settings changes of an outcome (hbSeq, hbTryTs and on success hbLastTs,
// hbFail, uid, uidAt and notice); the caller saves.
struct HeartbeatFields {
    std::string uid;
    std::int64_t uidAt = 0;
    std::int32_t hbSeq = 0;
    std::int64_t hbLastTs = 0;
    std::int64_t hbTryTs = 0;
    std::int32_t hbFail = 0;
    std::string notice;
};
void applyOutcome(HeartbeatFields& fields, const CheckOutcome& outcome);

// The build's identifier: "YYYYMMDDhhmmss-" and seven hex digits of the commit.
const char* buildId();
// The service base URL: OV_HB_BASE when set and not empty, else the build's.
std::string serviceBase();
// A device id from a source text: 32 hex digits of sha256(prefix + source).
std::string deviceIdFrom(const std::string& source);

}  // namespace update
