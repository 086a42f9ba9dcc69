// Number and time texts shared by the game and the statistics.
#include "frame/formatting.h"

namespace {

// Pads a single digit only, so 100 hours or more keep their full length.
std::string twoDigits(int32_t value) {
    std::string text = std::to_string(value);
    return text.size() == 1 ? "0" + text : text;
}

}  // namespace

std::string formatThousands(int32_t value) {
    const std::string digits = std::to_string(value);
    std::string result;
    int group = 0;
    // Builds the text from the last digit backwards. The test on i stops a comma from leading:
    // 123456 gives "123,456".
    for (size_t i = digits.size(); i-- > 0;) {
        result.insert(result.begin(), digits[i]);
        if (++group == 3 && i != 0) {
            group = 0;
            result.insert(result.begin(), ',');
        }
    }
    return result;
}

std::string formatTime(int32_t seconds, int withHours) {
    // Without hours the minutes run past 59: 3725 seconds gives "62:05", and with hours
    // "01:02:05".
    if (withHours == 0) {
        const int32_t m = seconds / 60;
        const int32_t s = seconds - 60 * m;
        return std::to_string(m) + ":" + twoDigits(s);
    }
    const int32_t h = (seconds / 60) / 60;
    const int32_t m = (seconds - 3600 * h) / 60;
    const int32_t s = seconds - 60 * m - 3600 * h;
    return twoDigits(h) + ":" + twoDigits(m) + ":" + twoDigits(s);
}
