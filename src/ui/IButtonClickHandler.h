// What a template's buttons call: the nearest component above a button (its own object included)
// that implements this receives the button's integer `arg`. Screens and button components do.
#pragma once

namespace Quillfen {

class IButtonClickHandler {
public:
    virtual ~IButtonClickHandler() = default;
    virtual void OnButtonClickEvent(int arg) = 0;
};

} // namespace Quillfen
