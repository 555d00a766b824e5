/*
 * Gives the dialog's code and its template one set of numbers for the same controls, as
 * compile-time constants. A number changed here has to change in the template too, or a lookup by
 * id misses its control.
 */
#pragma once

// Resource ids of the "Email Configuration" dialog (template 9025).

#include "platform/base/WinTypes.h"

namespace pendrake::run::email {

inline constexpr UINT IDD_SENTREL_EMAIL_SETUP = 9025;
inline constexpr UINT IDC_EMAIL_SERVER = 9037;
inline constexpr UINT IDC_EMAIL_DOMAIN = 9038;
inline constexpr UINT IDC_EMAIL_ADDRESSES = 9039;
inline constexpr UINT IDC_EMAIL_SYSTEM_NAME = 9040;
inline constexpr UINT IDC_EMAIL_ALLOW_ADDRESS_EDIT = 9041;
inline constexpr UINT IDC_EMAIL_ACCOUNT = 9042;
inline constexpr UINT IDC_EMAIL_PASSWORD = 9043;
inline constexpr UINT IDC_EMAIL_LOGIN_REQUIRED = 9046;
inline constexpr UINT IDC_EMAIL_RECIPIENTS_LABEL = 9047;
inline constexpr UINT IDC_EMAIL_FROM_LABEL = 9048;
inline constexpr UINT IDC_EMAIL_FROM_ADDRESS = 9049;

} // namespace pendrake::run::email
