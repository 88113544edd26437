#include "shell/PaneFactory.h"

QWidget* CreateChartPane(int code, CNwDoc& doc, CChartSettings& settings, QWidget* parent)
{
    return new QWidget(parent);
}
