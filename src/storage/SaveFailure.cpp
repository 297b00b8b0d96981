/*
 * Sorts the error code behind a failed save into the few classes a player is told about, and gives
 * each class a fixed text name.
 */
#include "storage/SaveFailure.h"

#include <cerrno>

namespace Quillfen {

SaveFailure SaveFailureOf(const std::error_code& error) {
    // A number means an errno only in these two categories; another category's value that happens
    // to equal ENOSPC gives Other, not DiskFull.
    if (error.category() != std::generic_category() && error.category() != std::system_category())
        return SaveFailure::Other;
    switch (error.value()) {
    case ENOSPC:
    case EDQUOT:
        return SaveFailure::DiskFull;
    case EROFS:
    case EACCES:
    case EPERM:
        return SaveFailure::ReadOnly;
    case ENOTDIR:
    case EEXIST:
    case ELOOP:
    case EISDIR:
        return SaveFailure::NotAFolder;
    case ENOTSUP:
    case ENOSYS:
        return SaveFailure::NotKept;
    default:
        return SaveFailure::Other;
    }
}

std::string_view SaveFailureName(SaveFailure failure) {
    switch (failure) {
    case SaveFailure::DiskFull: return "DiskFull";
    case SaveFailure::ReadOnly: return "ReadOnly";
    case SaveFailure::NotAFolder: return "NotAFolder";
    case SaveFailure::NotKept: return "NotKept";
    case SaveFailure::Other: break;
    }
    // Also reached by a value outside the enum.
    return "Other";
}

} // namespace Quillfen
