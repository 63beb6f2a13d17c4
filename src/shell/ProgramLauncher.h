#pragma once

#include <QString>

namespace kolbrix
{

// The programs installed beside ledgerdesk.
inline constexpr const char* kDataFerry = "dataferry";
inline constexpr const char* kMeetingBook = "meetingbook";
inline constexpr const char* kSetSwitcher = "setswitcher";
inline constexpr const char* kMigrator = "migrator";

// The path of a program in the folder of the running executable (or the given folder).
QString siblingProgram(const QString& name, const QString& folder = {});

// Starts the program without arguments and without waiting, only when it exists there.
// Returns whether it was started.
bool startSibling(const QString& name, const QString& folder = {});

} // namespace kolbrix
