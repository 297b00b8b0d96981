// The installed IRecordStore. Using it before one is installed is a wiring fault of ours and
// raises InvalidOperationError.
#pragma once

#include "foundation/IRecordStore.h"

#include <memory>

namespace Quillfen {

class RecordStore {
public:
    RecordStore() = delete;

    static void Install(std::shared_ptr<IRecordStore> store);   // null uninstalls
    static bool IsInstalled();
    static IRecordStore& Current();
    static void ResetForTest();

private:
    static std::shared_ptr<IRecordStore>& Slot();
};

} // namespace Quillfen
