#pragma once

// CCmdTarget: the framework's base of the objects that receive commands (windows, the
// application). Here it is the class's place in the hierarchy, so that IsKindOf answers as on
// Windows; the message maps themselves live in CWnd.

#include "platform/base/Object.h"

class PLATFORM_API CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)

public:
    CCmdTarget() = default;
    ~CCmdTarget() override;
};
