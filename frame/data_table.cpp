/*
 * Keeps one read position, a section number and an index within it, over four separate constant
 * arrays, so that they read as one list. restoreData places that position; the three typed reads
 * all fetch and advance through nextValue, then convert by the stored kind. The position starts at
 * the first value, so reading works before any restoreData.
 */
#include "frame/data_table.h"

#include <cstdlib>
#include <vector>

namespace {

struct Section {
    const DataValue* values;
    size_t count;
};

// Table order: the labels' order.
Section section(size_t index) {
    switch (index) {
        case 0: return {buzzwordBonusData, buzzwordBonusDataCount};
        case 1: return {frontEndMenuRowsData, frontEndMenuRowsDataCount};
        case 2: return {inGameMenuRowsData, inGameMenuRowsDataCount};
        case 3: return {hintRecordsData, hintRecordsDataCount};
        default: return {nullptr, 0};
    }
}
constexpr size_t sectionCount = 4;

size_t cursorSection = 0;
size_t cursorIndex = 0;

const DataValue* nextValue() {
    // A loop, so that an empty section is stepped over. Once past the last section, reads keep
    // returning null until restoreData.
    while (cursorSection < sectionCount) {
        Section s = section(cursorSection);
        if (cursorIndex < s.count) return &s.values[cursorIndex++];
        ++cursorSection;
        cursorIndex = 0;
    }
    return nullptr;
}

}  // namespace

void restoreData(DataLabel label) {
    // The label's number is the section index, so the enum, the cases in section and sectionCount
    // must change together.
    cursorSection = static_cast<size_t>(label);
    cursorIndex = 0;
}

int32_t readDataInt() {
    const DataValue* v = nextValue();
    if (!v) return 0;
    switch (v->kind) {
        case DataValue::Kind::Int: return v->i;
        // Drops the fraction: 2.9 reads as 2.
        case DataValue::Kind::Float: return static_cast<int32_t>(v->f);
        case DataValue::Kind::String: return static_cast<int32_t>(std::strtol(v->s, nullptr, 10));
    }
    return 0;
}

float readDataFloat() {
    const DataValue* v = nextValue();
    if (!v) return 0;
    switch (v->kind) {
        case DataValue::Kind::Int: return static_cast<float>(v->i);
        case DataValue::Kind::Float: return static_cast<float>(v->f);
        case DataValue::Kind::String: return std::strtof(v->s, nullptr);
    }
    return 0;
}

std::string readDataString() {
    const DataValue* v = nextValue();
    if (!v) return "";
    switch (v->kind) {
        case DataValue::Kind::Int: return std::to_string(v->i);
        case DataValue::Kind::Float: return std::to_string(v->f);
        case DataValue::Kind::String: return v->s;
    }
    return "";
}
