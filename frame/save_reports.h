// Message boxes for failed saves of the stored files: one per failure streak
// of each file, so a folder that refuses every write costs a single box.
#pragma once

#include <string>

// Shows failureMessage when a save of the file at path failed and its last
// save had not already failed; a successful save ends the streak.
void reportSave(const std::string& path, bool saved, const std::string& failureMessage);
// Forgets every streak (a fresh start).
void resetSaveReports();
