// The pool of particle effects; nothing beyond CustomGOPool.
#pragma once

#include "foundation/CustomGOPool.h"
#include "foundation/ParticleVfxPO.h"

namespace Quillfen {

class ParticleVfxPool final : public CustomGOPool<ParticleVfxPO> {};

} // namespace Quillfen
