// Which text the agreement screen shows.
#pragma once

namespace Quillfen {

enum class AgreementTextType : int {
    user = 1,      // the user agreement
    privacy = 2,   // the privacy policy
};

} // namespace Quillfen
