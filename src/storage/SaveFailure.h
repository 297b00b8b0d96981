// Why a save did not reach the disk, in the classes the player is told about: a full disk, a
// folder that may not be written, a data folder (or Save/, or a player's folder) that is not a
// real folder, a place that keeps no files at all (a browser without IndexedDB), and anything else. The screens own the words; the storage only names the class.
#pragma once

#include <string_view>
#include <system_error>

namespace Quillfen {

enum class SaveFailure { DiskFull = 0, ReadOnly = 1, NotAFolder = 2, Other = 3, NotKept = 4 };

// ENOSPC/EDQUOT, EROFS/EACCES/EPERM, ENOTDIR/EEXIST/ELOOP/EISDIR, ENOTSUP/ENOSYS, everything else.
SaveFailure SaveFailureOf(const std::error_code& error);
std::string_view SaveFailureName(SaveFailure failure);   // "DiskFull", "ReadOnly", "NotAFolder", "NotKept", "Other"

} // namespace Quillfen
