// Player file benchmark: loading and saving "play.cfg" with many players, and
// the cost of one password record (made and checked), which blocks a frame.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_timing.h"
#include "frame/app.h"
#include "frame/prefs.h"
#include "frontend/players.h"
#include "platform/platform.h"

namespace {

using bench::medianMs;

// Replaces the shared player list. Names stay distinct up to 10000 players, then repeat.
void fillPlayers(int count, const std::string& record) {
    players.clear();
    for (int i = 0; i < count; ++i) {
        auto player = newPlayerRecord();
        player->name = "PLAYER" + std::to_string(i % 10000);
        // Odd-numbered players share one ready-made record, so filling the list doesn't pay for
        // making a record each time.
        player->password = i % 2 ? record : "";
        player->lastPlayed = "07 MAR 2025";
        players.push_back(player);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const auto folder = std::filesystem::temp_directory_path() / "wordhive-players-bench";
    // The folder's name is fixed, so files left by a run that ended early are cleared first.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // Must come before the data folder is looked up below, so that the benchmark's saves land in
    // the temporary folder.
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    plat::platformStart(argc, argv);
    dataFolderBase = getSpecialFolderPath(35);
    dataFolder = dataFolderBase + "Pinemoor\\Zunda's Wordhive\\";
    ensureDataFolder();
    prefs->lastPlayerIndex = -1;

    std::string record;
    // The record from the last of the five runs is kept; the check below and fillPlayers both use
    // it.
    const double make = medianMs(5, [&] { record = makePasswordRecord("HONEYBEE42"); });
    const double check = medianMs(5, [&] { plat::passwordMatches(record, "HONEYBEE42"); });
    std::printf("password record: made in %.1f ms, checked in %.1f ms\n", make, check);

    for (int count : {10, 100, 1000}) {
        fillPlayers(count, record);
        // Saving comes first because the size and the load both need this count's file; file_size
        // throws if it isn't there. With five runs the median is the third smallest time.
        const double save = medianMs(5, [] { savePlayers(); });
        const auto bytes = std::filesystem::file_size(folder / "Pinemoor/Zunda's Wordhive/play.cfg");
        const double load = medianMs(5, [] { loadPlayers(); });
        std::printf("%5d players (%7ju bytes): save %.2f ms, load %.2f ms\n", count, static_cast<uintmax_t>(bytes),
                    save, load);
    }
    std::filesystem::remove_all(folder);
    return 0;
}
