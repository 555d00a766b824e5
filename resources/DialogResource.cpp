// Registering the library's dialog templates as resources of its module.

#include "resources/DialogResource.h"

#include "platform/module/AfxModule.h"
#include "platform/module/Resources.h"

namespace pendrake::resources {

bool RegisterDialogTemplate(int id, const DialogTemplate& dialogTemplate) {
    const ResourceEntry entry{RT_DIALOG, MAKEINTRESOURCE(static_cast<unsigned>(id)),
                              &dialogTemplate, sizeof dialogTemplate};
    AfxRegisterModuleResources(AfxGetStaticModuleHandle(), &entry, 1);
    return true;
}

} // namespace pendrake::resources
