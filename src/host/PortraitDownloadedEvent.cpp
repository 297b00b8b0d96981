/*
 * Thin wrappers that take an event from the shared pool and hand the same object back to it.
 */
#include "host/PortraitDownloadedEvent.h"

#include "foundation/GenericPool.h"

namespace Quillfen {

PortraitDownloadedEvent* PortraitDownloadedEvent::GetInstance() { return GenericPool<PortraitDownloadedEvent>::Get(); }

void PortraitDownloadedEvent::Release() { GenericPool<PortraitDownloadedEvent>::Release(this); }

} // namespace Quillfen
