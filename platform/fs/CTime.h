#pragma once

// CTime: the framework's point in time, whole seconds since 1970 (UTC). The calendar parts
// are read in local time, as the framework reads them.

#include "platform/base/Export.h"

#include <compare>
#include <cstdint>

class PLATFORM_API CTime {
public:
    CTime() = default;
    CTime(std::int64_t time) : m_time(time) {}

    std::int64_t GetTime() const { return m_time; }
    int GetYear() const;
    int GetMonth() const; // 1..12
    int GetDay() const;   // 1..31
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;

    friend auto operator<=>(const CTime&, const CTime&) = default;
    friend bool operator==(const CTime&, const CTime&) = default;

private:
    std::int64_t m_time = 0;
};
