// Password records: Argon2id (libsodium, interactive limits) over a 16-byte
// random salt, written "$" + salt hex + "$" + digest hex in upper case.
#include <sodium.h>

#include <cctype>

#include "platform/platform.h"

namespace plat {

namespace {

// Makes and checks password records. Making one draws a fresh salt, hashes the text with it and
// writes both as hex; checking reads the salt back out of the record, hashes the given text the
// same way and compares the digests. Both go through digest(), so its settings must stay the same
// for old records to match.
constexpr size_t kSaltBytes = 16;
constexpr size_t kDigestBytes = 32;
// crypto_pwhash takes the salt as a bare pointer and reads its own fixed length from it, so the
// sizes must agree.
static_assert(crypto_pwhash_SALTBYTES == kSaltBytes);

bool ensureSodium() {
    // The static runs sodium_init once and keeps its result, so a failure is not retried. It
    // returns 1 when already initialised, hence the test for >= 0.
    static int state = sodium_init();
    return state >= 0;
}

std::string toHex(const unsigned char* bytes, size_t n) {
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    s.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        s.push_back(digits[bytes[i] >> 4]);
        s.push_back(digits[bytes[i] & 15]);
    }
    return s;
}

bool fromHex(const std::string& hex, unsigned char* out, size_t n) {
    // The exact length keeps the indexing below in range. On a bad digit out may be partly
    // written.
    if (hex.size() != n * 2) return false;
    auto value = [](char ch) -> int {
        if (ch >= '0' && ch <= '9') return ch - '0';
        if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
        return -1;   // lower case is not the record's form
    };
    for (size_t i = 0; i < n; ++i) {
        int hi = value(hex[2 * i]), lo = value(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        out[i] = static_cast<unsigned char>(hi * 16 + lo);
    }
    return true;
}

bool digest(const std::string& text, const unsigned char* salt, unsigned char* out) {
    if (!ensureSodium()) return false;
    // The limits are not stored in the record: changing them makes existing records stop matching.
    return crypto_pwhash(out, kDigestBytes, text.data(), text.size(), salt, crypto_pwhash_OPSLIMIT_INTERACTIVE,
                         crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) == 0;
}

}  // namespace

void secureRandom(void* out, size_t n) {
    if (!ensureSodium()) runtimeError("the system's random source cannot be used");
    randombytes_buf(out, n);
}

std::string makePasswordRecord(const std::string& text) {
    unsigned char salt[kSaltBytes];
    unsigned char hash[kDigestBytes];
    secureRandom(salt, sizeof salt);
    if (!digest(text, salt, hash)) runtimeError("password hashing failed (out of memory)");
    return "$" + toHex(salt, sizeof salt) + "$" + toHex(hash, sizeof hash);
}

bool passwordMatches(const std::string& record, const std::string& text) {
    // 1 + 32 + 1 + 64 = 98 characters, checked first so that the second "$" at index 33 and both
    // substr calls stay in range.
    if (record.size() != 1 + 2 * kSaltBytes + 1 + 2 * kDigestBytes) return false;
    if (record[0] != '$' || record[1 + 2 * kSaltBytes] != '$') return false;
    unsigned char salt[kSaltBytes];
    unsigned char stored[kDigestBytes];
    if (!fromHex(record.substr(1, 2 * kSaltBytes), salt, kSaltBytes)) return false;
    if (!fromHex(record.substr(2 + 2 * kSaltBytes), stored, kDigestBytes)) return false;
    unsigned char fresh[kDigestBytes];
    if (!digest(text, salt, fresh)) return false;
    // Takes the same time wherever the digests differ, which memcmp does not promise.
    return sodium_memcmp(fresh, stored, kDigestBytes) == 0;
}

}  // namespace plat
