// Password records: the "$salt$digest" form in upper-case hex, salted,
// checked in constant time, damaged records never match.
#include <gtest/gtest.h>

#include <cstring>
#include <regex>

#include "platform/platform.h"

using namespace plat;

// Checks that password records are salted and match only their own text, then that secure random
// bytes differ between calls. Near misses, damaged copies and empty text go through the same
// matcher.
TEST(Passwords, RecordFormSaltAndCheck) {
    std::string a = makePasswordRecord("BOB 42");
    std::string b = makePasswordRecord("BOB 42");
    EXPECT_TRUE(std::regex_match(a, std::regex("^\\$[0-9A-F]{32}\\$[0-9A-F]{64}$"))) << a;
    EXPECT_NE(a, b);   // a new salt each time
    EXPECT_TRUE(passwordMatches(a, "BOB 42"));
    EXPECT_TRUE(passwordMatches(b, "BOB 42"));
    EXPECT_FALSE(passwordMatches(a, "BOB 42X"));
    EXPECT_FALSE(passwordMatches(a, "bob 42"));
    EXPECT_FALSE(passwordMatches(a, ""));
    std::string lower = a;
    for (char& c : lower) c = static_cast<char>(std::tolower(c));
    // A record is 98 characters: a dollar, 32 salt digits, a dollar at index 33, then 64 digest
    // digits. The last entry replaces only that second dollar.
    const std::string damaged[] = {"", "$", a.substr(0, a.size() - 1), a + "0", lower, "BOB 42",
                                   "$" + a.substr(1, 32) + "#" + a.substr(34)};
    for (const auto& d : damaged) EXPECT_FALSE(passwordMatches(d, "BOB 42")) << d;
}

TEST(Passwords, EmptyTextStillHashes) {
    std::string r = makePasswordRecord("");
    EXPECT_TRUE(passwordMatches(r, ""));
    EXPECT_FALSE(passwordMatches(r, " "));
}

TEST(Passwords, SecureRandomFillsTheBuffer) {
    uint8_t a[32] = {}, b[32] = {};
    secureRandom(a, sizeof a);
    secureRandom(b, sizeof b);
    // Both buffers start zeroed, so calls that wrote nothing would leave them equal and fail here.
    EXPECT_NE(std::memcmp(a, b, sizeof a), 0);
}
