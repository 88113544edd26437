#include "watch/WatchDlg.h"
