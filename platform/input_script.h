// Timed input for whole-program runs (WORDHIVE_INPUT_SCRIPT): one action a
// line, keyed by present count ("@f 120 move 400 300") or by milliseconds
// since start ("@ms 5000 abort 3"). A line without a key shares the previous
// line's. Blank lines and lines starting with "#" are skipped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plat::detail {

struct ScriptAction {
    bool byTime = false;
    int64_t at = 0;                 // present count, or ms since start
    std::string command;            // move down up key text close focus minimise shot abort
    std::vector<std::string> args;  // text keeps its blanks (quotes removed)
    int line = 0;
};

// Parses a script; unknown commands and malformed lines are reported in
// errors (with their line numbers) and skipped.
std::vector<ScriptAction> parseInputScript(const std::string& text, std::vector<std::string>& errors);

}  // namespace plat::detail
