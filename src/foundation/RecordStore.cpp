/*
 * Keeps the installed store in a function-local static that is made on first use, so static
 * initialisation order does not matter; the first Install also registers ResetForTest, which
 * empties the slot again.
 */
#include "foundation/RecordStore.h"

#include "engine/ResetRegistry.h"
#include "foundation/InvalidOperationError.h"

namespace Quillfen {

std::shared_ptr<IRecordStore>& RecordStore::Slot() {
    static std::shared_ptr<IRecordStore> s_store;
    return s_store;
}

void RecordStore::Install(std::shared_ptr<IRecordStore> store) {
    static const Engine::ResetRegistry::Entry reset(&RecordStore::ResetForTest);
    Slot() = std::move(store);
}

bool RecordStore::IsInstalled() { return Slot() != nullptr; }

IRecordStore& RecordStore::Current() {
    if (!Slot()) throw InvalidOperationError("no record store: call RecordStore::Install first (the boot does)");
    return *Slot();
}

void RecordStore::ResetForTest() { Slot() = nullptr; }

} // namespace Quillfen
