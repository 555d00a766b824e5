#pragma once

// A dialog template of the library, registered as an RT_DIALOG resource of the library's
// module under its id; each template's file registers its own at load.

#include "platform/window/DialogTemplate.h"

namespace pendrake::resources {

bool RegisterDialogTemplate(int id, const DialogTemplate& dialogTemplate);

} // namespace pendrake::resources
