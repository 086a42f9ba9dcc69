// Data-table section: filled by the code that reads it.
#include "frame/data_table.h"

const DataValue hintRecordsData[] = {0};
const size_t hintRecordsDataCount = 0;
