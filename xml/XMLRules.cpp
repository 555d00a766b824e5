// The command documents' shared rules: flags and texts to and from attributes.

#include "xml/XMLRules.h"

namespace Tarn {

bool FlagTextIsTrue(const char* text) {
    if (!text)
        return false;
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    // Only the value matters, so digits past any number that could still be 1 just end it.
    long long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        if (value > 1)
            return false;
    }
    return !negative && value == 1;
}

bool ReadFlagAttribute(CXMLParserT& parser, const char* name) {
    CString text;
    return ReadFlagAttribute(parser, name, text);
}

bool ReadFlagAttribute(CXMLParserT& parser, const char* name, CString& text) {
    if (!parser.GetAttribute(name, text))
        return false;
    return FlagTextIsTrue(text);
}

bool AddFlagAttribute(CXMLBuilderBaseT& builder, const char* name, bool value) {
    return builder.AddAttribute(name, value ? 1L : 0L);
}

CString ReadTextAttribute(CXMLParserT& parser, const char* name) {
    CString text;
    ReadTextAttribute(parser, name, text);
    return text;
}

const CString& ReadTextAttribute(CXMLParserT& parser, const char* name, CString& text) {
    parser.GetAttribute(name, text);
    return text;
}

} // namespace Tarn
