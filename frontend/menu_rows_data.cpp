// Data-table section: filled by the code that reads it.
#include "frame/data_table.h"

const DataValue frontEndMenuRowsData[] = {0};
const size_t frontEndMenuRowsDataCount = 0;

const DataValue inGameMenuRowsData[] = {0};
const size_t inGameMenuRowsDataCount = 0;
