// The program's data table: typed values (integers, floats, strings) read in
// order through one cursor from a named start point. The sections live beside
// the code that reads them: the Buzzword bonuses (game/buzzword_bonus_data.cpp),
// the menu rows (frontend/menu_rows_data.cpp) and the hint records
// (game/hint_records_data.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct DataValue {
    enum class Kind { Int, Float, String };
    Kind kind;
    int32_t i = 0;
    double f = 0;
    const char* s = "";
    constexpr DataValue(int v) : kind(Kind::Int), i(v) {}
    constexpr DataValue(double v) : kind(Kind::Float), f(v) {}
    constexpr DataValue(const char* v) : kind(Kind::String), s(v) {}
};

enum class DataLabel { BuzzwordBonuses, FrontEndMenuRows, InGameMenuRows, HintRecords };

// Sets the cursor to the first value of a section. The sections follow one
// another, so reading past a section's end goes on into the next one.
void restoreData(DataLabel label);
// Each read takes the next value, converted to the asked type; past the end
// of the table an integer or float reads 0 and a string "".
int32_t readDataInt();
float readDataFloat();
std::string readDataString();

// The sections, in table order.
extern const DataValue buzzwordBonusData[];
extern const size_t buzzwordBonusDataCount;
extern const DataValue frontEndMenuRowsData[];
extern const size_t frontEndMenuRowsDataCount;
extern const DataValue inGameMenuRowsData[];
extern const size_t inGameMenuRowsDataCount;
extern const DataValue hintRecordsData[];
extern const size_t hintRecordsDataCount;
