// The update check against a scripted HTTPS server on the loopback: what is
// sent, how replies and failures are read, and what reaches the settings.
#include <gtest/gtest.h>
#include <openssl/hmac.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "net/update_check.h"
#include "net/update_state.h"
#include "services/settings.h"
#include "support/temp_env.h"
#include "support/tls_test_server.h"

namespace updatecheck_test {

using tlstest::httpResponse;
using tlstest::Reply;
using tlstest::Server;

// The scripted clock returns this value, so the ts field and the signed text are predictable and
// can be compared exactly.
constexpr std::int64_t kNow = 1765843200;

// Writes two lower-case digits per byte, high half first: 0x4f gives '4' from the shift and 'f'
// from the mask. The expected MACs are lower case too, so plain string comparison works.
std::string hex(const unsigned char* d, std::size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (std::size_t i = 0; i < n; ++i) {
        s.push_back(digits[d[i] >> 4]);
        s.push_back(digits[d[i] & 15]);
    }
    return s;
}

// HMAC-SHA-256 by OpenSSL, independent of the program's own.
std::string opensslHmac(const std::string& key, const std::string& msg) {
    // SHA-256 yields 32 bytes, so the buffer fits exactly; HMAC stores the length it wrote in len,
    // and hex reads just that many.
    unsigned char out[32];
    unsigned int len = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(msg.data()),
         msg.size(), out, &len);
    return hex(out, len);
}

// Headers end at the first blank line, so the body starts four bytes after the position found.
// Without a blank line the result is empty, which a JSON parse in the caller then rejects.
std::string bodyOf(const std::string& request) {
    const std::size_t p = request.find("\r\n\r\n");
    return p == std::string::npos ? std::string() : request.substr(p + 4);
}

// Supplies a scratch directory and a ready CheckInput to the tests that call runCheck directly.
// caFile is initialised from dir, so dir has to stay declared first.
struct UpdateCheckTest : testing::Test {
    testutil::TempDir dir{"ov_update"};
    std::string caFile = dir / "ca.pem";

    // Builds an input with the scripted server as base address. The stored sequence number is 5,
    // so a request is expected to carry 6; uid is left unset, so the body has no uid member. The
    // 10 ms retry delay keeps tests with three attempts short.
    update::CheckInput input(const Server& server, long timeoutMs = 4000) const {
        update::CheckInput in;
        in.did = "0123456789abcdef0123456789abcdef";
        in.language = "zh";
        in.hbSeq = 5;
        in.base = server.base();
        in.transport.timeoutMs = timeoutMs;
        // The same path is handed to the Server constructor, which ties the client's extra CA to
        // the certificates the test server presents.
        in.transport.extraCaFile = caFile;
        in.retryDelayMs = 10;
        in.clock = [] { return kNow; };
        return in;
    }
};

// Repeats a whole piece rather than a char, because a character such as 新 takes three bytes in
// UTF-8 and std::string(n, c) cannot repeat it.
std::string repeatedText(const std::string& piece, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) out += piece;
    return out;
}

// Every connection gets the same reply.
Server::Script always(Reply r) {
    // The reply is captured by value, so the script stays usable after the argument is gone. The
    // int argument is ignored, which makes first attempts and retries look alike.
    return [r](int) { return r; };
}

// Follows one successful check from both ends: first the outcome read from the reply, then the
// request the server recorded. The signature is recomputed with OpenSSL over the values found in
// the body.
TEST_F(UpdateCheckTest, AGoodReplyIsSignedAndRead) {
    Server server(caFile, always({"good", false,
                                  httpResponse(200, R"({"ok":true,"latest":"1.4.0","url":"https://example.org/dl",)"
                                                    R"("notes":"新版\n说明","uid":"player_12345","notice":"公告"})")}));
    testing::internal::CaptureStderr();
    const update::CheckOutcome o = update::runCheck(input(server));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(o.state, update::UpdateAvailable);
    EXPECT_TRUE(o.success);
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(o.latest, "1.4.0");
    EXPECT_EQ(o.url, "https://example.org/dl");
    // The reply is a raw string, so its \n travels as a JSON escape of two characters; here it
    // must have become a real line break.
    EXPECT_EQ(o.notes, "新版\n说明");
    EXPECT_EQ(o.acceptedUid, "player_12345");
    EXPECT_EQ(o.notice, "公告");
    // The outcome reports the number that was sent, one above the stored 5, so that the caller can
    // save it.
    EXPECT_EQ(o.seq, 6);
    EXPECT_EQ(o.ts, kNow);
    // The log prints the state as a number; 3 is the value of UpdateAvailable.
    EXPECT_NE(log.find("[check] ok state=3 latest=1.4.0 uid=player_12345"), std::string::npos) << log;

    // Asserted rather than expected, because the next line indexes the first request.
    ASSERT_EQ(server.requests().size(), 1u);
    const std::string req = server.requests()[0];
    // rfind with position 0 can match at the very start only, so this is a prefix test for the
    // request line.
    EXPECT_EQ(req.rfind("POST /v1/version.php HTTP/1.1\r\n", 0), 0u) << req;
    EXPECT_NE(req.find("User-Agent: Orinvale/1.3\r\n"), std::string::npos);
    EXPECT_NE(req.find("Content-Type: application/json; charset=utf-8\r\n"), std::string::npos);
    EXPECT_NE(req.find("Accept: application/json\r\n"), std::string::npos);
    // ordered_json keeps members in the order they were sent; the plain json type would sort them
    // and make the key list below meaningless.
    const auto body = nlohmann::ordered_json::parse(bodyOf(req));
    std::vector<std::string> keys;
    for (auto it = body.begin(); it != body.end(); ++it) keys.push_back(it.key());
    // There is no "uid" here because the input has none. With one set, the body has a tenth
    // member.
    EXPECT_EQ(keys, (std::vector<std::string>{"did", "ver", "build", "plat", "abi", "lang", "seq", "ts", "sig"}));
    EXPECT_EQ(body["ver"], "1.3.1");
    EXPECT_EQ(body["plat"], "pc");
    EXPECT_EQ(body["abi"], "x64");
    // The setting "zh" is sent as the fuller tag "zh-CN".
    EXPECT_EQ(body["lang"], "zh-CN");
    EXPECT_EQ(body["seq"], 6);
    EXPECT_EQ(body["ts"], kNow);
    const std::string build = body["build"];
    EXPECT_EQ(build, update::buildId());
    // The layout is fourteen characters, a dash and seven more, 14 + 1 + 7 = 22. The length is
    // asserted first so that index 14 exists.
    ASSERT_EQ(build.size(), 22u);
    EXPECT_EQ(build[14], '-');
    // Signed fields in order: did, ver, build, plat, seq, ts, joined with '|'. abi and lang are
    // sent but are not part of the signed text, so changing this list or its order changes every
    // signature.
    const std::string message = "0123456789abcdef0123456789abcdef|1.3.1|" + build + "|pc|6|" + std::to_string(kNow);
    EXPECT_EQ(body["sig"], opensslHmac(update::signingKey(), message));
}

// Each certificate differs from "good" in one way, and each must end the connection before the
// request is written. The scripted reply would count as a success if it were read, so Failed also
// shows that it was not.
TEST_F(UpdateCheckTest, UntrustedCertificatesGetNoRequest) {
    for (const char* cert : {"rogue", "unknownCa", "wrongName"}) {
        SCOPED_TRACE(cert);
        Server server(caFile, always({cert, false, httpResponse(200, R"({"ok":true})")}));
        testing::internal::CaptureStderr();
        const update::CheckOutcome o = update::runCheck(input(server));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(o.state, update::Failed);
        EXPECT_EQ(o.error, "发送或响应失败");
        EXPECT_FALSE(o.success);
        // One first attempt plus two retries. A certificate failure is retried like other
        // transport failures.
        EXPECT_EQ(server.connections(), 3);
        // A wrong chain fails inside the handshake; a wrong name right after
        // it, before the request. Either way no HTTP byte arrives.
        if (std::string(cert) != "wrongName") { EXPECT_EQ(server.handshakes(), 0); }
        // Counts request bytes after TLS, so it stays 0 even for the wrong name, where the
        // handshake itself may complete.
        EXPECT_EQ(server.requestBytes(), 0u);
        EXPECT_NE(log.find("[check] 第 2 次重试：发送或响应失败"), std::string::npos) << log;
        EXPECT_NE(log.find("[check] 失败：发送或响应失败\n"), std::string::npos) << log;
    }
}

// Covers replies that arrive but cannot be used. Each one costs three connections, and the outcome
// must carry the error of the failure without any field from the reply.
TEST_F(UpdateCheckTest, FailedAttemptsAreRetriedTwice) {
    // Well-formed JSON with "ok":true and 100 KiB of padding, so size is the sole reason to refuse
    // it.
    const std::string big = R"({"ok":true,"pad":")" + std::string(100 * 1024, 'x') + "\"}";
    struct Case {
        const char* name;
        Reply reply;
        std::string error;
        // Kept apart from error because the two texts differ: an empty 500 is logged as an empty
        // response on retry, while the final error names the status.
        std::string retryText;
        std::string lastLine;
    };
    // The redirect points to another port. Following it would end in a different error than "HTTP
    // 302", so that row also shows redirects are not followed.
    const std::vector<Case> cases = {
        {"500", {"good", false, httpResponse(500, "")}, "HTTP 500", "空响应", "[check] 失败：HTTP 500 status=500"},
        {"empty 200", {"good", false, httpResponse(200, "")}, "HTTP 200", "空响应",
         "[check] 失败：HTTP 200 status=200"},
        {"redirect", {"good", false, httpResponse(302, "", "Location: http://127.0.0.1:1/v1/version.php\r\n")},
         "HTTP 302", "空响应", "[check] 失败：HTTP 302 status=302"},
        {"too large", {"good", false, httpResponse(200, big)}, "响应过大", "响应过大", "[check] 失败：响应过大"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Server server(caFile, always(c.reply));
        testing::internal::CaptureStderr();
        const update::CheckOutcome o = update::runCheck(input(server));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(o.state, update::Failed);
        EXPECT_EQ(o.error, c.error);
        EXPECT_EQ(server.connections(), 3);
        EXPECT_NE(log.find("[check] 第 1 次重试：" + c.retryText), std::string::npos) << log;
        EXPECT_NE(log.find("[check] 第 2 次重试：" + c.retryText), std::string::npos) << log;
        // Guards the upper bound: the log numbers retries from 1, and a third one would mean a
        // fourth attempt.
        EXPECT_EQ(log.find("第 3 次"), std::string::npos) << log;
        EXPECT_NE(log.find(c.lastLine), std::string::npos) << log;
        EXPECT_TRUE(o.latest.empty() && o.notice.empty() && o.acceptedUid.empty());
    }
}

// The server takes the request and then stays quiet, so each attempt ends by its own timeout. With
// 300 ms, three attempts take about a second; the fixture's usual 4000 ms would take about twelve.
TEST_F(UpdateCheckTest, ASilentServerCostsOneTimeoutPerAttempt) {
    Server server(caFile, always({"good", true, ""}));
    const update::CheckOutcome o = update::runCheck(input(server, 300));
    EXPECT_EQ(o.state, update::Failed);
    EXPECT_EQ(o.error, "发送或响应失败");
    EXPECT_EQ(server.connections(), 3);
    // Unlike a refused certificate, a timeout comes after sending, so the server has seen the
    // request three times.
    EXPECT_EQ(server.requests().size(), 3u);
}

// The address is checked before any attempt: plain http, a missing host, another scheme and an
// empty text all give the same error. Retrying could not change the result, so the log must not
// mention a retry.
TEST_F(UpdateCheckTest, AnInvalidAddressSendsNothing) {
    for (const char* base : {"", "http://127.0.0.1:1", "https://", "ftp://example.org"}) {
        SCOPED_TRACE(base);
        update::CheckInput in;
        in.base = base;
        in.clock = [] { return kNow; };
        testing::internal::CaptureStderr();
        const update::CheckOutcome o = update::runCheck(in);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(o.state, update::Failed);
        EXPECT_EQ(o.error, "地址不合法");
        EXPECT_EQ(log.find("重试"), std::string::npos) << log;
    }
}

// One reply, read; `check` looks at the outcome and the log.
struct ReplyCase {
    // Shown through SCOPED_TRACE, which is how a failure inside a shared lambda can be traced back
    // to its row.
    std::string name;
    std::string body;
    std::function<void(const update::CheckOutcome&, const std::string& log)> check;
};

// Each row sends one body with status 200 to a fresh server and lets its lambda judge the result.
// The rows cover three areas: which values count as members of the top-level object, how long
// texts are cut, and which uid and url values are dropped.
TEST_F(UpdateCheckTest, RepliesAreReadByTypeAtTheTopLevel) {
    // The longest accepted uid. One row sends it unchanged and expects it back; another appends a
    // 'b' to make 65 and expects it to be dropped.
    const std::string uid64(64, 'a');
    // 20 + 3000 = 3020 characters. It must come back whole, as a web address is not shortened the
    // way notes and latest are.
    const std::string longUrl = "https://example.org/" + std::string(3000, 'p');
    // For bodies that hold no usable answer. The state is Failed while error stays empty, which
    // separates "the service said nothing useful" from "the service was not reached".
    auto failedNoUpdate = [](const update::CheckOutcome& o, const std::string&) {
        EXPECT_EQ(o.state, update::Failed);
        EXPECT_EQ(o.error, "");  // a reply arrived: no transport error
        EXPECT_FALSE(o.success);
    };
    // A bad uid costs just the uid. The check itself still succeeds and the drop is logged.
    auto uidDropped = [](const update::CheckOutcome& o, const std::string& log) {
        EXPECT_EQ(o.state, update::UpToDate);
        EXPECT_EQ(o.acceptedUid, "");
        EXPECT_NE(log.find("[check] 服务端 uid 非法，已丢弃"), std::string::npos) << log;
    };
    // A refused address leaves the update announced with an empty url, so code that uses url has
    // to cope with an empty one.
    auto noUrl = [](const update::CheckOutcome& o, const std::string&) {
        EXPECT_EQ(o.state, update::UpdateAvailable);
        EXPECT_EQ(o.url, "");
    };
    const std::vector<ReplyCase> cases = {
        {"nested ok", R"({"data":{"ok":true}})", failedNoUpdate},
        {"ok as text", R"({"ok":"true"})", failedNoUpdate},
        {"array", R"([true,{"ok":true}])", failedNoUpdate},
        {"html", "<html><body>\"ok\":true</body></html>", failedNoUpdate},
        {"notice cannot flip the outcome", R"({"ok":false,"notice":"\"ok\":true,\"latest\":\"9.9\""})",
         failedNoUpdate},
        {"update named without ok", R"({"ok":false,"latest":"2.0"})",
         [](const update::CheckOutcome& o, const std::string&) {
             // "2.0" is newer than the program's 1.3.1, and a newer version counts as a success
             // even though ok is false.
             EXPECT_EQ(o.state, update::UpdateAvailable);
             EXPECT_TRUE(o.success);
         }},
        {"space before the colon", R"({"ok" :true})",
         [](const update::CheckOutcome& o, const std::string&) { EXPECT_EQ(o.state, update::UpToDate); }},
        {"escaped quote in the notes", R"({"ok":true,"notes":"say \"hi\" twice"})",
         [](const update::CheckOutcome& o, const std::string&) { EXPECT_EQ(o.notes, "say \"hi\" twice"); }},
        {"60,000 characters of notes", R"({"ok":true,"notes":"说)" + std::string(60000, 'n') + "\"}",
         [](const update::CheckOutcome& o, const std::string&) {
             // The limit counts characters, not bytes: 说 uses one place despite its three bytes,
             // leaving kMaxNotesChars - 1 for the letters.
             EXPECT_EQ(o.notes, "说" + std::string(update::kMaxNotesChars - 1, 'n'));
         }},
        {"notes cut on a character", R"({"ok":true,"notes":")" + repeatedText("新", 21000) + "\"}",
         [](const update::CheckOutcome& o, const std::string&) {
             // Every character here is three bytes long, so a cut by bytes would give a different
             // length or a broken last character.
             EXPECT_EQ(o.notes, repeatedText("新", update::kMaxNotesChars));
         }},
        {"uid injection", R"({"ok":true,"uid":"abc\",\"ok\":true"})", uidDropped},
        {"uid with a dot", R"({"ok":true,"uid":"abc.defgh"})", uidDropped},
        {"uid of 7", R"({"ok":true,"uid":"abcdefg"})", uidDropped},
        {"uid of 65", R"({"ok":true,"uid":")" + uid64 + "b\"}", uidDropped},
        {"uid of 64", R"({"ok":true,"uid":")" + uid64 + "\"}",
         [uid64](const update::CheckOutcome& o, const std::string& log) {
             // Equality at 64 together with the dropped 65 pins the upper limit from both sides.
             EXPECT_EQ(o.acceptedUid, uid64);
             EXPECT_EQ(log.find("uid 非法"), std::string::npos);
         }},
        {"javascript url", R"x({"ok":true,"latest":"2.0","url":"javascript:alert(1)"})x", noUrl},
        {"file url", R"({"ok":true,"latest":"2.0","url":"file:///etc/passwd"})", noUrl},
        {"capital scheme", R"({"ok":true,"latest":"2.0","url":"HTTPS://EXAMPLE.ORG/"})", noUrl},
        {"url with a newline", R"({"ok":true,"latest":"2.0","url":"https://example.org/\nrm -rf"})", noUrl},
        {"3000 characters of no url", R"({"ok":true,"latest":"2.0","url":")" + std::string(3000, 'u') + "\"}",
         noUrl},
        {"a long web address is kept", R"({"ok":true,"latest":"2.0","url":")" + longUrl + "\"}",
         [longUrl](const update::CheckOutcome& o, const std::string&) { EXPECT_EQ(o.url, longUrl); }},
        {"format text as latest", R"({"ok":true,"latest":"%s%n"})",
         [](const update::CheckOutcome& o, const std::string& log) {
             // Text without a version number does not count as newer. It is still stored as sent.
             EXPECT_EQ(o.state, update::UpToDate);
             EXPECT_EQ(o.latest, "%s%n");
             // The server's text must reach the log as an argument. Used as a format string, %s
             // and %n would make the print function read and write through arguments that do not
             // exist.
             EXPECT_NE(log.find("latest=%s%n"), std::string::npos) << log;
         }},
        // A long "latest" would crowd the popup's question off the canvas.
        {"60,000 letters of latest", R"({"ok":true,"url":"https://example.org/","latest":"2.)" +
                                         std::string(60000, 'a') + "\"}",
         [](const update::CheckOutcome& o, const std::string& log) {
             EXPECT_EQ(update::kMaxLatestChars, 16u);
             // "2." takes two of the 16 places, so 14 letters remain. The first part, 2, still
             // makes it newer than 1.3.1, and the log line below shows the shortened text.
             EXPECT_EQ(o.latest, "2." + std::string(14, 'a'));
             EXPECT_EQ(o.state, update::UpdateAvailable);
             EXPECT_NE(log.find("[check] ok state=3 latest=2." + std::string(14, 'a') + " uid=-\n"),
                       std::string::npos) << log;
         }},
        {"latest cut on a character", R"({"ok":true,"latest":"2.0)" + repeatedText("新", 20000) + "\"}",
         [](const update::CheckOutcome& o, const std::string&) {
             // Again 16 characters: "2.0" plus 13, which is 3 + 39 = 42 bytes.
             EXPECT_EQ(o.latest, "2.0" + repeatedText("新", 13));
         }},
        {"huge version part", R"({"ok":true,"latest":"1.3.99999999999999999999"})",
         [](const update::CheckOutcome& o, const std::string&) { EXPECT_EQ(o.state, update::UpdateAvailable); }},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        Server server(caFile, always({"good", false, httpResponse(200, c.body)}));
        testing::internal::CaptureStderr();
        const update::CheckOutcome o = update::runCheck(input(server));
        const std::string log = testing::internal::GetCapturedStderr();
        // A 200 with a body is final, even when that body is HTML or an array; retries are for
        // transport failures, other statuses, and empty or oversized bodies.
        EXPECT_EQ(server.connections(), 1);
        c.check(o, log);
        // Both possible arguments are addresses openUrl refuses, one for its scheme and one for
        // its capital letters, so no row starts a browser.
        EXPECT_FALSE(update::openUrl(o.url.empty() ? "javascript:alert(1)" : "HTTPS://EXAMPLE.ORG/"));
    }
}

// A diagnostic line is cut to 255 bytes, never inside a character.
TEST(UpdateCheckUnits, LogLinesAreCutOnACharacter) {
    // "[check] " is 8 bytes and the three wide characters take 9. That leaves 255 - 17 = 238 bytes
    // for the value.
    const std::string head = "[check] 失败：";  // 17 bytes
    struct Case {
        const char* what;
        std::string value;
        std::string shown;
    };
    // Worked limits: 79 characters of 新 take 237 bytes, giving 254 in total, and an 80th would
    // reach 257, so the line stops one byte short. With a leading "x" the same 79 fill it to
    // exactly 255.
    const Case cases[] = {
        {"short", "连接失败", head + "连接失败"},
        {"exactly 255 bytes", std::string(238, 'x'), head + std::string(238, 'x')},
        {"one byte over", std::string(239, 'x'), head + std::string(238, 'x')},
        {"the limit inside a character", repeatedText("新", 100), head + repeatedText("新", 79)},
        {"the limit after a character", "x" + repeatedText("新", 100), head + "x" + repeatedText("新", 79)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::internal::CaptureStderr();
        update::logLine("[check] 失败：%s", c.value.c_str());
        // The line break is added after the cut and does not count towards the 255 bytes.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.shown + "\n");
        EXPECT_EQ(update::logLineText("[check] 失败：%s", c.value.c_str()), c.shown);
        // Checks the table itself against the program's constant, so a lowered limit shows up here
        // as well.
        EXPECT_LE(c.shown.size(), update::kMaxLogLineBytes);
    }
}

// Compares with published results first, then checks the text that gets signed, then the plain
// hash. A failure in the first part points to the HMAC and one in the second to how the fields are
// joined.
TEST(UpdateCheckUnits, HmacMatchesTheRfcVectors) {
    struct Case {
        std::string key, message, mac;
    };
    // The keys are shorter and longer than SHA-256's 64-byte block. The 131-byte key must be
    // hashed before use, which is a separate branch of the algorithm.
    const std::vector<Case> cases = {
        {std::string(20, '\x0b'), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"Jefe", "what do ya want for nothing?", "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
    };
    for (const Case& c : cases) {
        const auto mac = update::hmacSha256(c.key, c.message);
        EXPECT_EQ(hex(mac.data(), mac.size()), c.mac);
    }
    // Passes its own key and values, so the joined text can be written out in full; numbers appear
    // in plain decimal.
    EXPECT_EQ(update::signRequestWith("test-key-of-twenty-five!!", "d1d2", "1.3.1", "20261216120000-abcdef0", "pc", 7,
                                      1765843200),
              opensslHmac("test-key-of-twenty-five!!", "d1d2|1.3.1|20261216120000-abcdef0|pc|7|1765843200"));
    EXPECT_EQ(update::sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

// Texts with quotes, backslashes and control characters must survive building and parsing the body
// unchanged. The parse throws on malformed JSON, which also fails the test.
TEST(UpdateCheckUnits, TheBodyCarriesHostileTextsExactly) {
    update::CheckInput in;
    in.did = "a\"b\\c\x01";
    // Written without escaping, this would close the object early and look like an extra "ok"
    // member; the member count and the contains check below would notice.
    in.uid = "u\"}, \"ok\":true";
    in.language = "zh_tw";
    const std::string body = update::requestBody(in, "build\"\\\n", 3, 4, "sig");
    const auto j = nlohmann::ordered_json::parse(body);
    // The nine fixed members plus uid.
    EXPECT_EQ(j.size(), 10u);
    EXPECT_EQ(j["did"], in.did);
    EXPECT_EQ(j["uid"], in.uid);
    EXPECT_EQ(j["build"], "build\"\\\n");
    EXPECT_EQ(j["lang"], "zh-TW");
    EXPECT_FALSE(j.contains("ok"));

    // An empty uid must leave out the member altogether rather than send an empty string.
    in.uid.clear();
    in.language = "en";
    const std::string noUid = update::requestBody(in, "b", 1, 2, "s");
    // Matches the compact form, with no spaces: "ver" comes straight after the closing quote of
    // the preceding string value.
    EXPECT_NE(noUid.find("\",\"ver\":\"1.3.1\""), std::string::npos) << noUid;
    EXPECT_EQ(noUid.find("\"uid\""), std::string::npos);
    EXPECT_EQ(nlohmann::json::parse(noUid)["lang"], "en");
}

TEST(UpdateCheckUnits, VersionsCompareAsDigitStrings) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {
        {"1.3.10", "1.3.1", 1},   {"1.3.1", "1.3.1.0", 0}, {"1.2.9", "1.3", -1},
        {"1.3.1", "1.3", 1},      {"1.10", "1.9", 1},      {"v1.3.1", "1.3.1", 0},
        {"1.3.007", "1.3.7", 0},  {"1.3.99999999999999999999", "1.3.99999999999999999998", 1},
        {"1.3.100000000000000000000", "1.3.99999999999999999999", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(update::compareVersions(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        // Swapping the arguments must flip the sign, so each row tests both directions and equal
        // versions stay 0.
        EXPECT_EQ(update::compareVersions(c.b, c.a), -c.expected) << c.b << " vs " << c.a;
    }
}

// A reply nested far deeper than the flat object the service sends is no
// reply: its members are not read.
TEST(UpdateCheckUnits, AReplyNestedTooDeepIsNotRead) {
    // The brackets balance, so the text is valid JSON, and ok and latest stand before the deep
    // part. A reader that stops at the first match would return them. At 150000 levels, recursing
    // once per level could also exhaust the stack.
    const std::string deep = R"({"ok": true, "latest": "9.9.9", "x": )" + std::string(150000, '[') +
                             std::string(150000, ']') + "}";
    EXPECT_FALSE(update::jsonBool(deep, "ok", false));
    EXPECT_EQ(update::jsonString(deep, "latest"), "");
    // The control case: it shows that the false above comes from the nesting and not from jsonBool
    // failing to find ok.
    EXPECT_TRUE(update::jsonBool(R"({"ok": true})", "ok", false));
}

// Starts each row from the same stored values and applies one outcome. Sequence number and time of
// the last try move in every row; the rest depends on success.
TEST(UpdateCheckUnits, OutcomesUpdateTheHeartbeatFields) {
    const update::HeartbeatFields stored{"old_uid_1", 100, 5, 200, 300, 2, "old notice"};
    struct Case {
        const char* name;
        update::CheckOutcome outcome;
        update::HeartbeatFields expected;
    };
    // Uses sequence 6 and time 1000, different from the stored 5, 200 and 300, so each updated
    // field shows where its value came from.
    auto outcome = [](bool success, const char* uid, const char* notice) {
        update::CheckOutcome o;
        o.success = success;
        o.state = success ? 2 : 4;
        o.seq = 6;
        o.ts = 1000;
        o.acceptedUid = uid;
        o.notice = notice;
        return o;
    };
    // On success the failure count returns to 0 and the notice is replaced, even by an empty one.
    // uidAt moves to 1000 only when the uid really changes; an empty or equal uid keeps 100. A
    // failure leaves uid, notice and the last success time alone and raises the count from 2 to 3.
    const std::vector<Case> cases = {
        {"success without a uid", outcome(true, "", "n"), {"old_uid_1", 100, 6, 1000, 1000, 0, "n"}},
        {"success with a new uid", outcome(true, "new_uid_2", ""), {"new_uid_2", 1000, 6, 1000, 1000, 0, ""}},
        {"success with the same uid", outcome(true, "old_uid_1", "x"), {"old_uid_1", 100, 6, 1000, 1000, 0, "x"}},
        {"failure", outcome(false, "", ""), {"old_uid_1", 100, 6, 200, 1000, 3, "old notice"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        update::HeartbeatFields f = stored;
        update::applyOutcome(f, c.outcome);
        EXPECT_EQ(f.uid, c.expected.uid);
        EXPECT_EQ(f.uidAt, c.expected.uidAt);
        EXPECT_EQ(f.hbSeq, c.expected.hbSeq);
        EXPECT_EQ(f.hbLastTs, c.expected.hbLastTs);
        EXPECT_EQ(f.hbTryTs, c.expected.hbTryTs);
        EXPECT_EQ(f.hbFail, c.expected.hbFail);
        EXPECT_EQ(f.notice, c.expected.notice);
    }
    update::HeartbeatFields full = stored;
    // The count stops at 64: a further failure leaves it there.
    full.hbFail = 64;
    update::applyOutcome(full, outcome(false, "", ""));
    EXPECT_EQ(full.hbFail, 64);
}

// The whole path through startCheck: environment, settings snapshot, the
// worker, and the settings applied on the calling (UI) thread.
struct UpdateFlowTest : UpdateCheckTest {
    // Waits for a leftover worker before touching shared state, since that worker could otherwise
    // publish its result after the reset. A null body makes startCheck run the real check, and the
    // settings are reset because they are global to the test program.
    void SetUp() override {
        { std::ofstream(dir / "app.json") << "{}"; }
        while (update::checkRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        update::setCheckBody(nullptr);
        update::setCheckTiming(4000, 10);
        update::resetState();
        ui::settings() = ui::Settings{};
    }
    void TearDown() override {
        // Stops the worker first, so nothing can write the state that the next lines reset. Timing
        // is global too and is set to 6000 and 800 for later tests.
        update::stopCheck();
        update::setCheckTiming(6000, 800);
        update::resetState();
        ui::settings() = ui::Settings{};
    }
    update::UpdateStatus waitForResult() {
        for (;;) {
            update::UpdateStatus s = update::snapshot();
            // Both conditions are needed: a result may be visible while the thread is still
            // finishing, and a check that counts as running would make the next startCheck do
            // nothing.
            if (s.state > update::Checking && !update::checkRunning()) return s;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // Reads the saved file as raw text. A missing file gives an empty string, which json::accept
    // refuses, so a save that did not happen also fails the test.
    std::string settingsText() {
        std::ifstream in(dir / "settings.json");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(UpdateFlowTest, AGoodCheckIsAppliedOnceOnTheUiThread) {
    // JSON text: q\"b\\s\u0000e\u001b and 10 KiB.
    const std::string notice = "q\\\"b\\\\s\\u0000e\\u001b" + std::string(10 * 1024, 'n');
    Server server(caFile, always({"good", false,
                                  httpResponse(200, R"({"ok":true,"latest":"1.4.0","url":"https://example.org/dl",)"
                                                    R"("uid":"player_12345","notice":")" +
                                                        notice + "\"}")}));
    // The environment has to be in place before startCheck, which takes the service address and CA
    // file from it.
    testutil::ScopedEnv data("ORINVALE_DATA", dir.str());
    testutil::ScopedEnv base("OV_HB_BASE", server.base());
    testutil::ScopedEnv ca("OV_HB_CAFILE", caFile);
    // This old uid is what the request carries; the reply brings a different one, which lets the
    // test tell sending and storing apart.
    ui::settings().uid = "old_uid_1";
    ui::settings().language = "en";
    testing::internal::CaptureStderr();
    update::startCheck();
    update::startCheck();  // one thread
    const update::UpdateStatus s = waitForResult();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(s.state, update::UpdateAvailable);
    EXPECT_EQ(s.url, "https://example.org/dl");
    EXPECT_EQ(server.connections(), 1);
    // Nothing reached the settings yet: the worker does not write them.
    EXPECT_EQ(ui::settings().uid, "old_uid_1");
    EXPECT_EQ(ui::settings().did.size(), 32u);  // made on the UI thread
    // The first call takes the waiting outcome and saves it. The second finds none and returns
    // false, so calling it repeatedly from a UI loop does not apply a result twice.
    EXPECT_TRUE(update::applyPendingOutcome());
    EXPECT_FALSE(update::applyPendingOutcome());
    // Loads the settings again instead of looking at the ones in memory, so the values below must
    // really have been saved.
    const ui::Settings reloaded = ui::loadSettings();
    EXPECT_EQ(reloaded.uid, "player_12345");
    EXPECT_EQ(reloaded.hbSeq, 1);
    EXPECT_EQ(reloaded.hbFail, 0);
    // A new uid and a success are stamped with the same outcome time.
    EXPECT_EQ(reloaded.uidAt, reloaded.hbLastTs);
    // The NUL and the escape character are dropped, so s and e become neighbours, while quote and
    // backslash stay. Comparing inside EXPECT_TRUE and printing 40 characters keeps 10 KiB out of
    // a failure message.
    EXPECT_TRUE(reloaded.notice == "q\"b\\se" + std::string(10 * 1024, 'n')) << reloaded.notice.substr(0, 40);
    EXPECT_TRUE(nlohmann::json::accept(settingsText()));
    const auto body = nlohmann::json::parse(bodyOf(server.requests().at(0)));
    // The request was built from the settings as they were at startCheck, before the new uid was
    // applied.
    EXPECT_EQ(body["uid"], "old_uid_1");
    EXPECT_EQ(body["lang"], "en");
    EXPECT_EQ(body["did"], reloaded.did);
}

// The certificate is refused, so the uid in the scripted reply must not appear anywhere. Stored
// values other than zero make it visible whether a field was kept or cleared.
TEST_F(UpdateFlowTest, AFailedCheckKeepsTheIdsAndCountsTheFailure) {
    Server server(caFile, always({"rogue", false, httpResponse(200, R"({"ok":true,"uid":"other_uid_9"})")}));
    testutil::ScopedEnv data("ORINVALE_DATA", dir.str());
    testutil::ScopedEnv base("OV_HB_BASE", server.base());
    testutil::ScopedEnv ca("OV_HB_CAFILE", caFile);
    ui::settings().uid = "old_uid_1";
    ui::settings().notice = "kept";
    ui::settings().hbLastTs = 77;
    ui::settings().hbSeq = 9;
    testing::internal::CaptureStderr();
    update::startCheck();
    const update::UpdateStatus s = waitForResult();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(s.state, update::Failed);
    EXPECT_EQ(s.error, "发送或响应失败");
    EXPECT_TRUE(update::applyPendingOutcome());
    const ui::Settings reloaded = ui::loadSettings();
    EXPECT_EQ(reloaded.uid, "old_uid_1");
    EXPECT_EQ(reloaded.notice, "kept");
    EXPECT_EQ(reloaded.hbLastTs, 77);
    // The number advances from 9 to 10 although the check failed, so the next request does not
    // reuse it.
    EXPECT_EQ(reloaded.hbSeq, 10);
    EXPECT_EQ(reloaded.hbFail, 1);
    // startCheck uses the real clock here, so the exact time is unknown; it is enough that a try
    // was recorded.
    EXPECT_GT(reloaded.hbTryTs, 0);
}

TEST_F(UpdateFlowTest, TheStatusIsReadableWhileTheServerStalls) {
    Server server(caFile, always({"good", true, ""}));
    testutil::ScopedEnv data("ORINVALE_DATA", dir.str());
    testutil::ScopedEnv base("OV_HB_BASE", server.base());
    testutil::ScopedEnv ca("OV_HB_CAFILE", caFile);
    // Far longer than the test should take. The transfer is therefore still waiting during the
    // checks below, and stopCheck has to interrupt it rather than wait for the timeout.
    update::setCheckTiming(60000, 10);
    testing::internal::CaptureStderr();
    update::startCheck();
    while (!server.holding()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // The worker is inside the transfer; the UI's calls still answer.
    EXPECT_EQ(update::snapshot().state, update::Checking);
    // Dismissing applies to finished results, so a running check keeps its state.
    update::dismissResult();
    EXPECT_EQ(update::snapshot().state, update::Checking);
    EXPECT_TRUE(update::checkRunning());
    // Shutting down cancels the transfer and joins the worker.
    update::stopCheck();
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(update::checkRunning());
    // A cancelled transfer is reported as a failure, so the state does not stay at Checking.
    EXPECT_EQ(update::snapshot().state, update::Failed);
    // Lets go of the connection the server is still holding, before the server object is
    // destroyed.
    server.release();
}

}  // namespace updatecheck_test
