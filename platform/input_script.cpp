// The input-script reader.
#include "platform/input_script.h"

#include <cstdlib>
#include <set>
#include <sstream>

namespace plat::detail {

namespace {

// Turns a script's text into a list of timed actions, line by line. An optional time key is read
// first and kept for later lines, then the command is looked up and its arguments are collected
// and checked. A line that fails a step adds a message to errors and no action, and reading goes
// on with the next line.
const std::set<std::string> kCommands = {"move", "down", "up",       "key",  "text",
                                         "close", "focus", "minimise", "shot", "abort"};

// text does not ask here: its quoted string is taken whole, on a path of its own.
size_t argCount(const std::string& cmd) {
    if (cmd == "move") return 2;
    if (cmd == "close") return 0;
    return 1;
}

bool isNumber(const std::string& s) {
    if (s.empty()) return false;
    char* end = nullptr;
    // The whole word must be used up: "-5" passes, "12a" does not.
    std::strtoll(s.c_str(), &end, 10);
    return end && *end == '\0';
}

}  // namespace

std::vector<ScriptAction> parseInputScript(const std::string& text, std::vector<std::string>& errors) {
    std::vector<ScriptAction> out;
    std::stringstream in(text);
    std::string line;
    bool byTime = false;
    int64_t at = 0;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::stringstream words(line);
        std::string word;
        if (!(words >> word) || word[0] == '#') continue;
        auto fail = [&](const std::string& why) {
            errors.push_back("line " + std::to_string(number) + ": " + why);
        };
        if (word == "@f" || word == "@ms") {
            std::string when;
            if (!(words >> when) || !isNumber(when)) {
                fail("a time needs a number");
                continue;
            }
            // The key is kept before the action is checked, so after "@f 120 bogus" is refused, a
            // next line without a key still gets 120.
            byTime = word == "@ms";
            at = std::strtoll(when.c_str(), nullptr, 10);
            if (!(words >> word)) {
                fail("no action");
                continue;
            }
        }
        if (!kCommands.count(word)) {
            fail("unknown action \"" + word + "\"");
            continue;
        }
        ScriptAction a;
        a.byTime = byTime;
        a.at = at;
        a.command = word;
        a.line = number;
        if (word == "text") {
            std::string rest;
            std::getline(words, rest);
            // First and last quote, so inner quotes survive: "a "b" c" gives a "b" c. A lone quote
            // makes q1 equal q2 and is refused; an empty pair gives an empty string.
            size_t q1 = rest.find('"'), q2 = rest.rfind('"');
            if (q1 == std::string::npos || q2 == q1) {
                fail("text needs a quoted string");
                continue;
            }
            a.args.push_back(rest.substr(q1 + 1, q2 - q1 - 1));
        } else {
            std::string arg;
            while (words >> arg) a.args.push_back(arg);
            bool ok = a.args.size() == argCount(word);
            if (ok && word != "shot")
                for (const auto& s : a.args) ok = ok && isNumber(s);
            if (!ok) {
                fail("wrong arguments for \"" + word + "\"");
                continue;
            }
        }
        out.push_back(a);
    }
    return out;
}

}  // namespace plat::detail
