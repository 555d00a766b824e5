#pragma once

// The host program's look into the stores it shares with the library: the registry
// ("reg query", "reg export") and the security stand-in's configuration ("security show").
// A secret (a value whose name holds "Password") is never printed: reports show it masked.

#include "tools/pendrake-host/Commands.h"

#include <iosfwd>
#include <string>
#include <string_view>

namespace pendrake::host {

// reg query KEY [VALUE]   the key's values (or one value) as a JSON report
// reg export [KEY]        the key and the keys below it (default: both roots) in the
//                         "Windows Registry Editor Version 5.00" format
// KEY is ROOT\Path with ROOT one of HKEY_LOCAL_MACHINE, HKLM, HKEY_CURRENT_USER, HKCU.
int RunRegCommand(const GlobalOptions& options, const Arguments& args, std::ostream& out,
                  std::ostream& err);

// security show   the security settings in force and what the library's enquiries answer,
//                 as a JSON report
int RunSecurityCommand(const GlobalOptions& options, const Arguments& args, std::ostream& out,
                       std::ostream& err);

namespace store {

// True for a registry value that holds a secret and is shown masked.
bool IsSecretValueName(std::string_view name);

} // namespace store

} // namespace pendrake::host
