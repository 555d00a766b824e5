// CTime: the framework's point in time in whole seconds, and its calendar parts.

#include "platform/fs/CTime.h"

#include <ctime>

namespace {

// Breaks a time into local calendar parts, afresh for each getter. If localtime_r fails, the parts
// are all zero, which the getters turn into year 1900, month 1 and day 0.
std::tm LocalParts(std::int64_t time) {
    std::tm parts{};
    const auto seconds = static_cast<std::time_t>(time);
    if (!localtime_r(&seconds, &parts))
        parts = std::tm{};
    return parts;
}

} // namespace

int CTime::GetYear() const {
    return LocalParts(m_time).tm_year + 1900;
}
// tm_mon counts from 0, so December's 11 becomes 12.
int CTime::GetMonth() const {
    return LocalParts(m_time).tm_mon + 1;
}
int CTime::GetDay() const {
    return LocalParts(m_time).tm_mday;
}
int CTime::GetHour() const {
    return LocalParts(m_time).tm_hour;
}
int CTime::GetMinute() const {
    return LocalParts(m_time).tm_min;
}
int CTime::GetSecond() const {
    return LocalParts(m_time).tm_sec;
}
