#include "net/update_check.h"

#include <curl/curl.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <thread>
#include <vector>
#include <nlohmann/json.hpp>

#include "data/bounded_json.h"
#include "data/sha256.h"
#include "data/text_chars.h"
#include "services/settings.h"
#include "ov_version.h"

#ifndef ORINVALE_UPDATE_KEY_HEX
#error "ORINVALE_UPDATE_KEY_HEX must be defined by the build"
#endif
#ifndef ORINVALE_UPDATE_BASE
#define ORINVALE_UPDATE_BASE ""
#endif
#ifndef ORINVALE_DID_PREFIX
#error "ORINVALE_DID_PREFIX must be defined by the build"
#endif
#ifndef ORINVALE_BUILD_ID
#define ORINVALE_BUILD_ID "00000000000000-0000000"
#endif

namespace update {

namespace {

constexpr const char* kHex = "0123456789abcdef";
constexpr const char* kCurrentVersionText = ORINVALE_VERSION;

std::string toHex(const std::uint8_t* bytes, std::size_t n) {
    std::string out;
    out.reserve(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        out.push_back(kHex[bytes[i] >> 4]);
        out.push_back(kHex[bytes[i] & 0x0F]);
    }
    return out;
}

std::string envText(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// Removes every control character (line feeds too), for one-line texts.
std::string stripAllControls(const std::string& text) {
    std::string out;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) continue;
        out.push_back(c);
    }
    return out;
}

bool hasControls(const std::string& text) {
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) return true;
    }
    return false;
}

nlohmann::json parseReply(const std::string& body) {
    // A flat object of a few members; a reply nested deeper is not one.
    nlohmann::json j;
    if (!core::parseBoundedJson(body, core::JsonLimits{1u << 20, 4}, "update reply", j, nullptr) || !j.is_object())
        return nlohmann::json::object();
    return j;
}

// A part's digits without leading zeros.
std::string partDigits(const std::string& part) {
    std::string d;
    for (char c : part)
        if (c >= '0' && c <= '9' && !(d.empty() && c == '0')) d.push_back(c);
    return d;
}

std::vector<std::string> versionParts(const std::string& v) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : v) {
        if (c == '.') {
            parts.push_back(partDigits(cur));
            cur.clear();
        } else {
            cur.push_back(c);
        }
    }
    parts.push_back(partDigits(cur));
    return parts;
}

struct Transfer {
    std::string body;
    bool tooLarge = false;
    const std::atomic<bool>* cancel = nullptr;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->body.size() + n > kMaxReplyBytes) {
        t->tooLarge = true;
        return 0;  // aborts the transfer
    }
    t->body.append(data, n);
    return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    return t->cancel && t->cancel->load() ? 1 : 0;
}

std::string transportError(CURLcode code) {
    switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return "地址不合法";
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
        return "连接失败";
    default:
        return "发送或响应失败";
    }
}

std::int64_t systemSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Waits between attempts; a cancelled check stops waiting at once.
void pause(long ms, const std::atomic<bool>* cancel) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
        if (cancel && cancel->load()) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// A formatted line, whole, then cut on a character boundary.
__attribute__((format(printf, 1, 0))) std::string formatLogLine(const char* format, va_list args) {
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, format, args);
    std::string line;
    if (n > 0) {
        line.resize(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(line.data(), line.size(), format, again);
        line.resize(static_cast<std::size_t>(n));
    }
    va_end(again);
    return core::utf8PrefixBytes(line, kMaxLogLineBytes);
}

}  // namespace

// The key is kept hex-encoded in the build so that any printable character
// survives the compiler's command line.
std::string signingKey() {
    const std::string hex = ORINVALE_UPDATE_KEY_HEX;
    std::string key;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        key.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return key;
}

bool crackUrl(const std::string& url, ParsedUrl& out) {
    if (url.empty() || hasControls(url)) return false;
    // An authority must follow the scheme ("https:///x" has no host).
    const std::size_t sep = url.find("://");
    if (sep == std::string::npos || sep + 3 >= url.size() || url[sep + 3] == '/') return false;
    CURLU* h = curl_url();
    if (!h) return false;
    bool ok = curl_url_set(h, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    ParsedUrl parsed;
    auto part = [&](CURLUPart which, std::string& into, unsigned flags) {
        char* text = nullptr;
        if (curl_url_get(h, which, &text, flags) != CURLUE_OK) return false;
        into = text;
        curl_free(text);
        return true;
    };
    std::string scheme, port, path, query;
    if (ok) ok = part(CURLUPART_SCHEME, scheme, 0) && part(CURLUPART_HOST, parsed.host, 0);
    if (ok) ok = part(CURLUPART_PORT, port, CURLU_DEFAULT_PORT) && part(CURLUPART_PATH, path, 0);
    if (ok && part(CURLUPART_QUERY, query, 0)) path += "?" + query;
    curl_url_cleanup(h);
    if (!ok || parsed.host.empty()) return false;
    parsed.secure = scheme == "https";
    const long p = std::strtol(port.c_str(), nullptr, 10);
    if (p <= 0 || p > 65535) return false;
    parsed.port = static_cast<std::uint16_t>(p);
    parsed.path = path;
    out = parsed;
    return true;
}

HttpResult postJson(const std::string& url, const std::string& body, const TransportOptions& options) {
    HttpResult result;
    ParsedUrl parsed;
    if (!crackUrl(url, parsed) || !parsed.secure) {
        result.error = "地址不合法";
        return result;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "WinHTTP 初始化失败";
        return result;
    }
    Transfer transfer;
    transfer.cancel = options.cancel;
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Content-Type: application/json; charset=utf-8");
    headers = curl_slist_append(headers, "Accept: application/json");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // The system's CA directory stays trusted; the extra file replaces only
    // the bundle file.
    if (!options.extraCaFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, options.extraCaFile.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Orinvale/1.3");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options.timeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options.timeoutMs);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);

    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);

    if (transfer.tooLarge) {
        result.error = "响应过大";
        return result;
    }
    if (code != CURLE_OK) {
        result.error = transportError(code);
        return result;
    }
    result.status = static_cast<std::uint32_t>(status > 0 ? status : 0);
    result.body = std::move(transfer.body);
    if (result.status == 0) result.error = "无响应";
    return result;
}

std::array<std::uint8_t, 32> hmacSha256(const std::string& key, const std::string& message) {
    std::uint8_t block[64] = {};
    if (key.size() > 64) {
        core::sha256(key.data(), key.size(), block);
    } else {
        for (std::size_t i = 0; i < key.size(); ++i) block[i] = static_cast<std::uint8_t>(key[i]);
    }
    std::uint8_t pad[64];
    std::uint8_t inner[32];
    core::Sha256 ctx;
    for (int i = 0; i < 64; ++i) pad[i] = block[i] ^ 0x36;
    ctx.update(pad, 64);
    ctx.update(message.data(), message.size());
    ctx.final(inner);
    for (int i = 0; i < 64; ++i) pad[i] = block[i] ^ 0x5C;
    ctx.update(pad, 64);
    ctx.update(inner, 32);
    std::array<std::uint8_t, 32> out{};
    ctx.final(out.data());
    return out;
}

std::string sha256Hex(const std::string& text) {
    std::uint8_t d[32];
    core::sha256(text.data(), text.size(), d);
    return toHex(d, 32);
}

std::string signRequestWith(const std::string& key, const std::string& did, const std::string& ver,
                            const std::string& build, const std::string& plat, std::int64_t seq,
                            std::int64_t ts) {
    const std::string message =
        did + "|" + ver + "|" + build + "|" + plat + "|" + std::to_string(seq) + "|" + std::to_string(ts);
    const auto mac = hmacSha256(key, message);
    return toHex(mac.data(), mac.size());
}

std::string signRequest(const std::string& did, const std::string& ver, const std::string& build,
                        const std::string& plat, std::int64_t seq, std::int64_t ts) {
    return signRequestWith(signingKey(), did, ver, build, plat, seq, ts);
}

int compareVersions(const std::string& a, const std::string& b) {
    const auto pa = versionParts(a);
    const auto pb = versionParts(b);
    const std::size_t n = std::max(pa.size(), pb.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::string x = i < pa.size() ? pa[i] : std::string();
        const std::string y = i < pb.size() ? pb[i] : std::string();
        if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

bool jsonBool(const std::string& body, const char* key, bool fallback) {
    const nlohmann::json j = parseReply(body);
    const auto it = j.find(key);
    if (it == j.end() || !it->is_boolean()) return fallback;
    return it->get<bool>();
}

std::string jsonString(const std::string& body, const char* key) {
    const nlohmann::json j = parseReply(body);
    const auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return {};
    return it->get<std::string>();
}

std::string logLineText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = formatLogLine(format, args);
    va_end(args);
    return line;
}

void logLine(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string line = formatLogLine(format, args);
    va_end(args);
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

std::string requestBody(const CheckInput& in, const std::string& build, std::int64_t seq, std::int64_t ts,
                        const std::string& sig) {
    // A JSON writer, so quotes or backslashes in a hand-edited settings file
    // cannot break the body or add members.
    nlohmann::ordered_json j;
    j["did"] = in.did;
    if (!in.uid.empty()) j["uid"] = in.uid;
    j["ver"] = kCurrentVersionText;
    j["build"] = build;
    j["plat"] = "pc";
    j["abi"] = "x64";
    j["lang"] = in.language == "zh_tw" ? "zh-TW" : in.language == "en" ? "en" : "zh-CN";
    j["seq"] = seq;
    j["ts"] = ts;
    j["sig"] = sig;
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

CheckOutcome runCheck(const CheckInput& in) {
    CheckOutcome out;
    out.seq = in.hbSeq + 1;
    out.ts = in.clock ? in.clock() : systemSeconds();
    const std::string build = buildId();
    const std::string sig = signRequest(in.did, kCurrentVersionText, build, "pc", out.seq, out.ts);
    const std::string body = requestBody(in, build, out.seq, out.ts, sig);
    const std::string url = in.base + "/v1/version.php";

    HttpResult r = postJson(url, body, in.transport);
    // An address that cannot be used fails at once: nothing is sent and a
    // retry could not change it.
    if (r.error != "地址不合法") {
        for (int retry = 1; retry <= 2 && (r.status < 200 || r.status > 299 || r.body.empty()); ++retry) {
            if (in.transport.cancel && in.transport.cancel->load()) break;
            logLine("[check] 第 %d 次重试：%s", retry, r.error.empty() ? "空响应" : r.error.c_str());
            pause(in.retryDelayMs, in.transport.cancel);
            r = postJson(url, body, in.transport);
        }
    }

    const bool received = r.status >= 200 && r.status <= 299 && !r.body.empty();
    bool ok = false;
    if (received) {
        ok = jsonBool(r.body, "ok", false);
        const std::string uid = jsonString(r.body, "uid");
        if (!uid.empty()) {
            if (uid.size() >= 8 && ui::isValidUid(uid))
                out.acceptedUid = uid;
            else
                logLine("[check] 服务端 uid 非法，已丢弃");
        }
        out.notice = ui::stripControlChars(jsonString(r.body, "notice"));
        out.notes = core::utf8Prefix(ui::stripControlChars(jsonString(r.body, "notes")), kMaxNotesChars);
        out.latest = core::utf8Prefix(stripAllControls(jsonString(r.body, "latest")), kMaxLatestChars);
        const std::string url2 = jsonString(r.body, "url");
        // Only a plain web address is offered; one carrying control
        // characters is not one.
        if (!hasControls(url2) && (url2.rfind("https://", 0) == 0 || url2.rfind("http://", 0) == 0))
            out.url = url2;
    }
    if (received && !out.latest.empty() && compareVersions(out.latest, kCurrentVersionText) > 0)
        out.state = 3;
    else if (received && ok)
        out.state = 2;
    else
        out.state = 4;
    if (!received) {
        if (!r.error.empty())
            out.error = r.error;
        else if (r.status != 0)
            out.error = "HTTP " + std::to_string(r.status);
        else
            out.error = "无响应";
    }
    out.success = received && out.state != 4;
    if (out.success) {
        const std::string uid = !out.acceptedUid.empty() ? out.acceptedUid : in.uid;
        logLine("[check] ok state=%d latest=%s uid=%s", out.state, out.latest.empty() ? "-" : out.latest.c_str(),
                uid.empty() ? "-" : uid.c_str());
    } else if (r.status != 0) {
        logLine("[check] 失败：%s status=%d", out.error.c_str(), static_cast<int>(r.status));
    } else {
        logLine("[check] 失败：%s", out.error.c_str());
    }
    if (!received) {
        out.latest.clear();
        out.url.clear();
        out.notes.clear();
    }
    return out;
}

void applyOutcome(HeartbeatFields& f, const CheckOutcome& o) {
    f.hbSeq = o.seq;
    f.hbTryTs = o.ts;
    if (o.success) {
        f.hbLastTs = o.ts;
        f.hbFail = 0;
        const std::string uid = !o.acceptedUid.empty() ? o.acceptedUid : f.uid;
        if (!uid.empty() && uid != f.uid) f.uidAt = o.ts;
        f.uid = uid;
        f.notice = o.notice;
    } else if (f.hbFail < 64) {
        ++f.hbFail;
    }
}

const char* buildId() { return ORINVALE_BUILD_ID; }

std::string serviceBase() {
    const std::string env = envText("OV_HB_BASE");
    return env.empty() ? std::string(ORINVALE_UPDATE_BASE) : env;
}

std::string deviceIdFrom(const std::string& source) {
    return sha256Hex(std::string(ORINVALE_DID_PREFIX) + source).substr(0, 32);
}

}  // namespace update
