// Data-table section: the Buzzword bonuses, read from the very start of the
// table. One row per Buzzword length, in the order the lists are walked; the
// 10-letter Buzzwords are all worth 100,000 and are not in the table.
#include "frame/data_table.h"

const DataValue buzzwordBonusData[] = {
    500, 750, 1000,                                                     // 3 letters
    1500, 2000, 2500, 3000,                                             // 4 letters
    4000, 5000, 6000, 7000, 8000,                                       // 5 letters
    8000, 12000, 14000, 16000, 18000, 20000,                            // 6 letters
    22000, 25000, 28000, 30000, 32000, 35000, 38000,                    // 7 letters
    40000, 42000, 45000, 48000, 50000, 52000, 55000, 58000,             // 8 letters
    60000, 65000, 70000, 75000, 80000, 85000, 90000, 95000, 100000,     // 9 letters
};
const size_t buzzwordBonusDataCount = sizeof(buzzwordBonusData) / sizeof(buzzwordBonusData[0]);
