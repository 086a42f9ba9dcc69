// Number and time texts: "1,234,567", "1:05", "01:02:05".
#pragma once

#include <cstdint>
#include <string>

std::string formatThousands(int32_t value);
std::string formatTime(int32_t seconds, int withHours);
