// Registers the template component types of src/screens (screens and their items) under their
// class names. The boot calls RegisterAll once, before the first screen template is read.
#pragma once

namespace Quillfen {

class ScreenTypes {
public:
    ScreenTypes() = delete;
    static void RegisterAll();
};

} // namespace Quillfen
