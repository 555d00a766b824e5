#pragma once

// The library's application object. It adds nothing to the framework's: the profile functions
// work on the INI file its m_pszProfileName names, which each resource scope points at
// CORVANTA.INI in the host's working directory.

#include "platform/module/AfxModule.h"

class CPendrakeApp : public CWinApp {
public:
    CPendrakeApp();
};

// The one application object of the library.
extern CPendrakeApp theApp;
