// The top layer that click effects play on. It has no behaviour of its own; it only has to exist.
#pragma once

#include "ui/UIBase.h"

namespace Quillfen {

class GlobalClickEffectUI : public UIBase {};

} // namespace Quillfen
