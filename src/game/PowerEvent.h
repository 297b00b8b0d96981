// Published after every change of the power count; subscribers read PowerManager::Instance().Data().
#pragma once

#include "foundation/SharedEvent.h"

namespace Quillfen {

class PowerEvent final : public SharedEvent<PowerEvent> {};

} // namespace Quillfen
