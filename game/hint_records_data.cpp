// Data-table section: the gameplay hints, one per round. Each row: the modes
// it is for (1 TIME TRIAL, 2 CLASSIC, 4 FREE PLAY), the first cell of its
// picture in "graphics\gamehints.png", the number of cells, six cell
// durations in ms, and five text lines. A first cell of -1 ends the list.
#include "frame/data_table.h"

const DataValue hintRecordsData[] = {
    7, 0, 2, 1000, 100, 0, 0, 0, 0, "Using your LEFT MOUSE BUTTON, click on adjoining", "letters to form words.  Each word must contain at", "least three letters.  Click TWICE on the last letter", "to submit your word, or RIGHT CLICK to clear your", "selection and start again!",
    7, 6, 2, 500, 1500, 0, 0, 0, 0, "Each time you make a word, bees will fly into", "the hive, and the Honey Meter will increase.", "", "Fill up the Honey Meter to complete each level.", "",
    7, 8, 2, 200, 200, 0, 0, 0, 0, "Some letters have blue widgets below them.", "", "The more widgets that are below a letter, the", "more points you can score by using that letter!", "",
    7, 0, 2, 1000, 100, 0, 0, 0, 0, "You can click your LEFT MOUSE BUTTON on an already", "selected letter.  You can then remake your word", "from the point where you clicked.", "", "",
    7, 2, 4, 1000, 1000, 100, 500, 0, 0, "Clicking and hold your RIGHT MOUSE BUTTON to", "enter Marker Mode.  You can then can click your", "LEFT MOUSE BUTTON to mark important letters.", "", "Release your RIGHT MOUSE BUTTON to exit Marker Mode.",
    7, 2, 4, 1000, 1000, 100, 500, 0, 0, "To unmark a single letter, enter Marker Mode, then", "click your LEFT MOUSE BUTTON on a marked letter.", "", "", "",
    7, 2, 3, 1000, 1000, 1000, 500, 0, 0, "To clear all marked letters, enter Marker Mode,", "and hold down your LEFT MOUSE BUTTON for one second.", "", "", "",
    0, -1, 0, 0, 0, 0, 0, 0, 0, "", "", "", "", "",
};
const size_t hintRecordsDataCount = sizeof(hintRecordsData) / sizeof(hintRecordsData[0]);
