#include "storage/FileOps.h"

#include "engine/ResetRegistry.h"
#include "storage/PosixFileOps.h"
#include "storage/StorageWriter.h"

#include <utility>

namespace Quillfen {

namespace {
std::shared_ptr<FileOps>& Installed() {
    static std::shared_ptr<FileOps> ops = std::make_shared<PosixFileOps>();
    return ops;
}
// The POSIX calls again, once the writer is through with the ones installed.
void ResetForTest() {
    StorageWriter::Drain();
    Installed() = std::make_shared<PosixFileOps>();
}
} // namespace

FileOps& FileOps::Current() { return *Installed(); }

void FileOps::Install(std::shared_ptr<FileOps> ops) {
    StorageWriter::Drain();   // the writer uses the calls in force
    Installed() = ops ? std::move(ops) : std::make_shared<PosixFileOps>();
    static const Engine::ResetRegistry::Entry reset(&ResetForTest);
}

} // namespace Quillfen
