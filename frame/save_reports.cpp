/*
 * Keeps the set of paths whose latest reported save failed; inserting a path already there fails,
 * which is what silences the repeated messages.
 */
#include "frame/save_reports.h"

#include <set>

#include "platform/platform.h"

namespace {

std::set<std::string>& failingFiles() {
    static std::set<std::string> files;
    return files;
}

}  // namespace

void reportSave(const std::string& path, bool saved, const std::string& failureMessage) {
    if (saved) {
        failingFiles().erase(path);
        return;
    }
    if (failingFiles().insert(path).second) plat::messageBox(failureMessage, true);
}

void resetSaveReports() { failingFiles().clear(); }
