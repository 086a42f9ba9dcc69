// Dictionary benchmark: how long the full dictionary takes to load, beside the
// cost of reading the same embedded file into memory (the floor), and how long
// a lookup takes over a large mixed set of words and non-words.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_timing.h"
#include "frame/app.h"
#include "game/dictionary.h"
#include "platform/platform.h"

namespace {

using bench::Clock;
using bench::medianMs;
using bench::msSince;

// Every byte of the file, in one read.
size_t readWholeFile(const std::string& path) {
    plat::FileRef file = plat::openRead(path);
    std::vector<char> bytes(static_cast<size_t>(plat::fileSize(file)));
    size_t n = plat::readBytes(file, bytes.data(), bytes.size());
    plat::closeFile(file);
    return n;
}

// The file in one read, cut into one string per line: the words in memory,
// with nothing done to them.
size_t splitIntoLines(const std::string& path) {
    plat::FileRef file = plat::openRead(path);
    std::string text(static_cast<size_t>(plat::fileSize(file)), '\0');
    plat::readBytes(file, text.data(), text.size());
    plat::closeFile(file);
    std::vector<std::string> lines;
    for (size_t begin = 0; begin < text.size();) {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        lines.emplace_back(text, begin, end - begin);
        begin = end + 1;
    }
    return lines.size();
}

// Every line of the file, through the platform's line reader.
size_t readAllLines(const std::string& path) {
    plat::FileRef file = plat::openRead(path);
    size_t lines = 0;
    do {
        lines += plat::readLine(file).size() > 0;
    } while (!plat::eof(file));
    plat::closeFile(file);
    return lines;
}

}  // namespace

int main(int argc, char** argv) {
    registerEmbeddedFiles();
    plat::platformStart(argc, argv);
    assetPrefix = plat::embeddedPrefix();
    const std::string path = assetPrefix + dictionaryFile;
    if (!plat::openRead(path)) {
        std::fprintf(stderr, "the dictionary is not embedded\n");
        return 1;
    }

    const int runs = 7;
    double bytesMs = medianMs(runs, [&] { readWholeFile(path); });
    double splitMs = medianMs(runs, [&] { splitIntoLines(path); });
    double linesMs = medianMs(runs, [&] { readAllLines(path); });
    double loadMs = medianMs(runs, [] { loadDictionary(3, maxWordLength); });

    size_t words = 0, biggest = 0;
    std::vector<std::string> probes;
    for (const auto& row : dictionaryBuckets)
        for (const auto& bucket : row) {
            words += bucket.size();
            biggest = std::max(biggest, bucket.size());
            for (size_t i = 0; i < bucket.size(); i += 7) {
                probes.push_back(bucket[i].word);                       // a word
                std::string miss = bucket[i].word;
                miss.back() = miss.back() == 'Z' ? 'A' : static_cast<char>(miss.back() + 1);
                probes.push_back(miss);                                 // most often not a word
                probes.push_back(bucket[i].word + "XQ");                // never a word
            }
        }

    const int rounds = 5;
    size_t found = 0;
    auto start = Clock::now();
    for (int round = 0; round < rounds; ++round)
        for (const auto& probe : probes) found += static_cast<size_t>(isWord(probe));
    double lookupNs = msSince(start) * 1e6 / (static_cast<double>(probes.size()) * rounds);

    std::printf("dictionary: %zu words in 676 buckets, largest bucket %zu\n", words, biggest);
    std::printf("floor, whole file in one read:   %8.2f ms\n", bytesMs);
    std::printf("floor, one read cut into lines:  %8.2f ms\n", splitMs);
    std::printf("the platform's line reader:      %8.2f ms\n", linesMs);
    std::printf("loadDictionary(3, 15):           %8.2f ms  (%.2fx the lines floor)\n", loadMs, loadMs / splitMs);
    std::printf("isWord over %zu mixed probes:  %8.1f ns per lookup (%zu found per round)\n", probes.size(),
                lookupNs, found / rounds);
    return 0;
}
