#pragma once
// Command ids of the main window, numbered by menu: 1xx File, 2xx Work,
// 3xx Range, 4xx Options, 5xx Methods, 6xx Setup, 7xx Help. The push buttons
// carry the ids of the commands they run; status cells are 901 to 905.

enum CommandId : int {
    CM_NEW = 101,
    CM_OPEN = 102,
    CM_SAVE = 103,
    CM_SAVE_AS = 104,
    CM_PAGE_SETUP = 105,
    CM_PRINT = 106,
    CM_CONFIG_WRITE = 107,
    CM_EXIT = 108,

    CM_RUN = 201,
    CM_PAUSE = 202,
    CM_STOP = 203,
    CM_MEASURING_INFO = 204,
    CM_DESCRIPTION = 205,

    CM_X_AXIS = 301,
    CM_Y_AXIS = 302,
    CM_DAMPING = 303,
    CM_PERIOD = 304,

    CM_ELECTRODES_2 = 401,
    CM_ELECTRODES_3 = 402,
    CM_ELECTRODES_4 = 403,
    CM_STOP_AT_MAX_TIME = 404,
    CM_SLOPE_ANALYSIS = 405,

    CM_INSERT_METHOD = 501,
    CM_DELETE_METHOD = 502,
    CM_FIRST_METHOD_ITEM = 510,  // method 9
    CM_LAST_METHOD_ITEM = 519,   // method 0

    CM_CALIBRATION = 601,
    CM_VIRO_MODULE = 602,
    CM_GRAPH_SETUP = 603,

    CM_HELP_INDEX = 701,
    CM_MODULE_INFO = 702,
    CM_ABOUT = 703,

    // Commands beyond the original menus take ids from 1001 up, in blocks of
    // ten per feature, above every id of the original menus and status cells.

    // 1001-1010: the instrument.
    CM_INSTRUMENT = 1001,

    // Data beyond the window (File menu): 1011..1020.
    CM_EXPORT_CSV = 1011,
    // 1021..1030: the report and the graph without a printer.
    CM_EXPORT_PDF = 1021,
    CM_EXPORT_GRAPH_PICTURE = 1022,
    CM_PRINT_PREVIEW = 1023,
    CM_COPY_GRAPH = 1024,

    // Long runs (Options menu): 1031..1040.
    CM_FOLLOW_RUN = 1031,
    CM_STOP_WHEN_STABLE = 1032,
    CM_ASK_BEFORE_STOP = 1033,
};

enum StatusCellId : int {
    ID_STATUS_STATE = 901,
    ID_STATUS_TIME = 902,
    ID_STATUS_POTENTIAL = 903,
    ID_STATUS_COUNT = 904,
    ID_STATUS_INFO = 905,
};
