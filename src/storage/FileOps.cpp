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
const char s_resetKey = 0;
} // namespace

FileOps& FileOps::Current() { return *Installed(); }

void FileOps::Install(std::shared_ptr<FileOps> ops) {
    StorageWriter::Drain();   // the writer uses the calls in force
    Installed() = ops ? std::move(ops) : std::make_shared<PosixFileOps>();
    Engine::ResetRegistry::Add(&s_resetKey, [] {
        StorageWriter::Drain();
        Installed() = std::make_shared<PosixFileOps>();
    });
}

} // namespace Quillfen
