#pragma once

// The stored form of the QC e-mail password, as the host's e-mail sender reads it back: each
// byte shifted by the text's length times a byte of the key (the account name), modulo 256.
// It keeps the password out of plain sight in the store; it is no protection against a reader
// of the store file, which is why that file is kept private to its owner.

#include "platform/base/CString.h"

namespace pendrake::run {

// Byte i becomes (text[i] + L * key[i mod key length]) mod 256, L the text's length; an empty
// key counts as one zero byte. The result is as long as the text and may hold zero bytes.
CString EncodePassword(const CString& text, const CString& key);
// The same walk with subtraction; L is the length of the text being decoded.
CString DecodePassword(const CString& text, const CString& key);

} // namespace pendrake::run
